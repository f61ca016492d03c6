// Turns a song record into a level: puts its two files into the cache, then reads the MIDI file and builds the tiles.
#pragma once

#include "core/base/singleton.h"
#include "songs/level/level_data_model.h"
#include "songs/level/tile_data.h"

namespace tessaly::songs {

/// Each is optional. A load ends with one of the errors or with OnParseComplete, whose list of tiles may be empty. A
/// full disk shows the storage dialog. From the record's addresses, one that cannot take the backing track then ends
/// the load with a download error; through the content service, a file that could not be kept counts as not had: the
/// MIDI file ends the load with a download error, and the run goes without the backing track.
struct LoadCallbacks {
  Callback<const std::string&> OnDownloadError;
  Callback<float> OnDownloadProgress;
  Callback<> OnDownloadComplete;
  Callback<const std::string&> OnParseError;
  Callback<float> OnParseProgress;
  Callback<std::shared_ptr<LevelDataModel>, const TileList&> OnParseComplete;
};

class SongLoader : public core::SingletonMono<SongLoader> {
 public:
  using Song = std::shared_ptr<SongDataModel>;
  using Level = std::shared_ptr<LevelDataModel>;

  /// The backing track's share of the download progress; the MIDI file fills the rest.
  static constexpr float quillAudioPercent = 0.7f;
  /// For each file, in real seconds without progress.
  static constexpr float kStallSeconds = 15;

  /// A file's progress from 0 to 1 reported as its share of the whole.
  static void QUILLLoadAudioProgress(const Callback<float>& OnDownloadProgress, float progress) {
    OnDownloadProgress(quillAudioPercent * progress);
  }
  static void QUILLLoadMidiProgress(const Callback<float>& OnDownloadProgress, float progress) {
    OnDownloadProgress(quillAudioPercent + (1 - quillAudioPercent) * progress);
  }

  /// Through the content service when the catalog came from it, else from the record's addresses, which ignores the
  /// difficulty. Callbacks may come inside the call.
  void Load(Song song, state::SONG_DIFFICULTY difficulty, LoadCallbacks callbacks);

  /// Fetches the MIDI file alone, through the downloader's versioned cache.
  void DownloadAndParse(Song song, LoadCallbacks callbacks);

  /// Fills the level from a plain MIDI file and starts building its tiles. False when the file is at fault.
  bool QUILLParse(ByteView midi, const Level& level, const LoadCallbacks& callbacks);

  /// The tile track thinned for the difficulty's ratio (`ThinByRatio`).
  static NoteList FilterDifficulty(const NoteList& noteData, float difficultyRatio);
  /// Gives a tile its accompaniment (the tile builder's own routine of that name).
  static int AddConcurrentMidiDataByTick(TileData& tile, const NoteList& playbackData, int tickAppear, int tickEnd,
                                         int startSearchIndex);
  /// Writes a file that the content service gave into the cache (`SaveContentFile`).
  static bool SaveData(ByteView data, std::string_view filename);

  static void Lumo_Tracking_GetContentResult(const std::string& lumoSongId, const std::string& fileType,
                                             const std::string& result);

 private:
  struct MidiFile {
    Bytes bytes;
    bool enciphered = false;
    std::string cachePath;  ///< Deleted when the file is no good, so that a retry fetches it again; may be empty.
    std::string sdkCopy;    ///< The content SDK's cached copy that it came from, which then goes too; may be empty.
  };

  /// Reports the MIDI file's own progress as its share of the whole.
  static Callback<float> MidiProgress(const LoadCallbacks& callbacks);
  /// `loader` may have gone while the file was on its way.
  static void ParseFile(const Ref<SongLoader>& loader, MidiFile file, const Level& level,
                        const LoadCallbacks& callbacks);
  static Routine Parse(Level level, LoadCallbacks callbacks);

  // song_loader_service.cpp
  Routine Lumo_Load(Song song, state::SONG_DIFFICULTY difficulty, LoadCallbacks callbacks);

  // song_loader_address.cpp
  static Routine QUILLLoad(Ref<SongLoader> loader, Song song, LoadCallbacks callbacks);
  static Routine QUILLLoadMidiFile(Ref<SongLoader> loader, Level level, LoadCallbacks callbacks);
};

}  // namespace tessaly::songs
