// One note of a song, mapped to the instrument sample that sounds it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::songs {

/// As a sample name or path: there is no sample.
inline constexpr std::string_view kEmptySound = "empty_sound";

struct NoteData {
  /// Sets `volume` from `OldVolume` and the song's factor for the instrument. The cap leaves room for chords.
  void ScaleVolume(float factor) { volume = std::clamp(OldVolume * factor, 0.0f, 0.9f); }

  float timeAppear = 0;  ///< Seconds from the start of the song.
  int nodeID = 0;        ///< The sample number, or the MIDI key where no instrument maps it.
  float duration = 0;    ///< Seconds.
  int durationInTick = 0;
  int tickAppear = 0;
  float volume = 0;  ///< 0 to 0.9.
  /// These three are set only by levels written as score strings.
  int duetNode = 0;
  int indexId = 0;
  bool isEndLine = false;
  std::string instrumentName;
  std::string soundName;
  std::string soundFolder;  ///< The sample's path without its extension.
  int OldNodeId = 0;        ///< The MIDI key as read.
  float OldVolume = 0;      ///< The velocity as a volume, before the song's factor for the instrument.
};

/// Notes are shared: a level and its tiles hold the same objects, and later steps change them in place.
using NoteList = std::vector<std::shared_ptr<NoteData>>;

/// The samples that a level needs, each name once, in order of first use.
struct Sample {
  std::string name;
  std::string path;  ///< Without extension; kEmptySound for a sample that is not to be loaded.

  bool operator==(const Sample&) const = default;
};
using SampleList = std::vector<Sample>;

SampleList SamplesOf(const NoteList& notes);

/// Keeps the order of notes that start together.
void SortByTime(NoteList& notes);

}  // namespace tessaly::songs
