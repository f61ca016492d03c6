// One song of the catalog: its files, its unlock rules and the numbers that turn its MIDI file into a level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum.h"

namespace tessaly {
template <class T>
class Type;
}

namespace tessaly::songs {

NAMED_ENUM(SongItemType, Normal, Hot, New);
/// Its name is the cover of a song that names none.
NAMED_ENUM(Category, Band, Piano, Guitar, Microphone);

/// The song table's readers of the two columns: a number, whose fraction is dropped, is taken as the member without a
/// range check; a member's name is read too.
namespace SongItemTypeConverter {
SongItemType StringToField(std::string_view text);
}
namespace CategoryTypeConverter {
Category StringToField(std::string_view text);
}
/// Found by the table reader next to the enumerations.
inline void ParseInto(SongItemType& value, std::string_view text) {
  value = SongItemTypeConverter::StringToField(text);
}
inline void ParseInto(Category& value, std::string_view text) { value = CategoryTypeConverter::StringToField(text); }

struct SongDataModel {
  /// The fields are the 34 columns of the song table.
  static void Reflect(Type<SongDataModel>& type);

  /// The speed table: when each segment begins (seconds), and its speed factor. Both are parsed on the first read and
  /// kept, as they stand: the run's speed table decides what a short or empty list means.
  const std::vector<float>& SongTrackClipList() const;
  const std::vector<float>& SongTrackSpeedList() const;
  /// Numbers between "," or ";". Parts that are empty or hold a space are skipped; other bad ones are logged too.
  static std::vector<float> GetListFloatFromString(std::string_view text);

  std::vector<std::string> GetInstrumentVols() const;
  /// A part that is no number counts as 1.
  std::vector<float> GetInstrumentVolValues() const;
  /// What the two lists say of one instrument; 1 when they say nothing.
  float InstrumentVolume(std::string_view instrument) const;

  bool HasBackgroundMusic() const { return !audioURL.empty(); }
  int MidiType() const { return midiType; }
  std::vector<std::string> GetContentIds() const;
  bool CanViewGlobalLeaderboard() const { return true; }
  bool GlobalLeaderboardEligibility() const { return false; }

  // The content service's ids; empty for a song of the table.
  std::string LumoId;
  std::string slotId_Mp3;
  std::string slotId_Midi;

  int ID = 0;
  std::string name;
  std::string priority;  ///< The catalog lists that hold the song, joined by ";".
  std::string author;
  std::string audioURL;  ///< The backing MP3; empty when there is none.
  std::string songURL;   ///< The MIDI file.
  std::string storeID;
  int version = 0;  ///< Part of the names of the cached files.
  int levelUnlock = 0;
  int coinUnlock = 0;
  int diamondUnlock = 0;
  bool isTrial = false;
  bool isBonus = false;
  bool reserved = false;
  float BPM = 0;     ///< For display; a run takes its tempo from the MIDI file.
  float maxBPM = 0;  ///< The tempo at the top speed.
  int ticksPerTile = 0;
  float speedIncreaseToLoop = 0;
  std::string songTrackClip;
  std::string songTrackSpeed;
  SongItemType type{};
  Category category{};
  float startTimeAudio = 0;  ///< Seconds into the MP3 at which a run starts it.
  bool isLocalFile = false;  ///< Its files ship with the game.
  int order = 0;
  std::string replacement;  ///< The tracks, joined by ",", that the player's instrument takes over.
  std::string with;
  std::string instrumentVol;
  std::string instrumentVolValue;
  float mp3Vol = 0;
  int StopMp3InLoop = 0;     ///< The pass after which the backing track fades; 0 means that it never plays.
  bool changePitch = false;  ///< The backing track follows changes of speed.
  int midiType = 0;          ///< 1: track 0 is the melody and track 1 the tiles, whatever their names.
  std::string coverImageName;

  /// About one group of notes in this many becomes a tile; 0 keeps them all.
  float easyTileRatio = 0;
  float mediumTileRatio = 0;
  float hardTileRatio = 0;

  mutable std::optional<std::vector<float>> songTrackClipList;
  mutable std::optional<std::vector<float>> songTrackSpeedList;
};

/// Records are shared between the catalog, the session and the level, and the loader writes to them.
using SongList = std::vector<std::shared_ptr<SongDataModel>>;

/// The first song with that id, or none.
std::shared_ptr<SongDataModel> FindSong(const SongList& songs, int id);
/// The songs that reaching `level` unlocks. Level 0 means "no level needed", and so gives none.
SongList SongsUnlockedAt(const SongList& songs, int level);

}  // namespace tessaly::songs
