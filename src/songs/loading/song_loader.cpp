/*
 * Starts a load by one of several routes and turns the resulting MIDI bytes into a filled level
 * and its tiles. ParseFile deciphers the bytes where needed and passes them to QUILLParse, which
 * fills the level and then starts Parse, a routine that builds the tiles over several frames. The
 * level is shared by pointer and must be filled before Parse starts, because the tile builder
 * refers to its note lists. Results and errors reach the caller through the callbacks.
 */
#include "songs/loading/song_loader.h"

#include "core/files/file_utilities.h"
#include "core/keys/crypto_helper.h"
#include "core/net/asset_downloader.h"
#include "platform/crypto/cipher.h"
#include "songs/level/tile_builder.h"
#include "songs/loading/content_cache.h"
#include "songs/midi/binary_content_file.h"
#include "songs/midi/midi_parser.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::songs {
namespace {

using telemetry::AnalyticService;

constexpr char kParseError[] = "Init song error. Please try again!";
constexpr int kGroupsPerFrame = 10;

/// False when the file has no tile track.
bool FillLevel(LevelDataModel& level, const MidiData& midi) {
  level.BPM = midi.beatsPerMinute;
  level.denominator = midi.denominator;
  level.tickPerQuarterNote = static_cast<int>(midi.deltaTickPerQuarterNote);
  if (!midi.notesData.contains(MidiParser::NoteTrackView)) return false;

  level.noteData = SongLoader::FilterDifficulty(midi.notesData.at(MidiParser::NoteTrackView), level.TileRatio());
  // The tile builder requires its notes in time order.
  SortByTime(level.noteData);
  level.playbackData = midi.Accompaniment();
  level.InstrumentList.clear();
  for (const auto& [name, notes] : midi.notesData) {
    if (name != MidiParser::NoteTrackView && !notes.empty()) level.InstrumentList.push_back(name);
  }
  return true;
}

}  // namespace

REGISTER_CLASS(SongLoader);

NoteList SongLoader::FilterDifficulty(const NoteList& noteData, float difficultyRatio) {
  return ThinByRatio(noteData, difficultyRatio);
}

int SongLoader::AddConcurrentMidiDataByTick(TileData& tile, const NoteList& playbackData, int tickAppear, int tickEnd,
                                            int startSearchIndex) {
  // The namespace is spelled out because the bare name would find this member and call it without
  // end.
  return songs::AddConcurrentMidiDataByTick(tile, playbackData, tickAppear, tickEnd, startSearchIndex);
}

bool SongLoader::SaveData(ByteView data, std::string_view filename) { return SaveContentFile(data, filename); }

void SongLoader::Load(Song song, state::SONG_DIFFICULTY difficulty, LoadCallbacks callbacks) {
  if (state::GameManager::Instance()->isUsingLumo) {
    StartRoutine(Lumo_Load(std::move(song), difficulty, std::move(callbacks)));
  } else {
    // Not tied to the loader: a download that outlasts the scene still ends up in the cache.
    RunRoutine(nullptr, QUILLLoad(this, std::move(song), std::move(callbacks)));
  }
}

void SongLoader::DownloadAndParse(Song song, LoadCallbacks callbacks) {
  const auto level = std::make_shared<LevelDataModel>(LevelDataModel{.songData = song});
  const auto parse = [loader = Ref(this), level, callbacks](const WebRequest& request) {
    callbacks.OnDownloadComplete();
    // Only the bytes are given, so they are parsed as plain MIDI, and no cached path goes along to
    // be deleted after a failure.
    ParseFile(loader, {ToBytes(AsText(request.Data()))}, level, callbacks);
  };
  core::AssetDownloader::Instance()->DownloadAndCacheAsset(song->songURL, song->version, callbacks.OnDownloadProgress,
                                                           callbacks.OnDownloadError, Unowned(parse), kStallSeconds);
}

bool SongLoader::QUILLParse(ByteView midi, const Level& level, const LoadCallbacks& callbacks) {
  const SongDataModel& song = *level->songData;
  const auto fail = [&](std::string_view reason) {
    Log::Warning("Cannot load the song \"{}\": {}", song.name, reason);
    callbacks.OnParseError(kParseError);
  };
  try {
    // Kept against a plainly wrong result: rows of 0 ticks or fewer make every note a hold of no sensible score.
    if (song.ticksPerTile < 1) throw Error("a tile must be at least one tick long");
    if (!FillLevel(*level, MidiParser::ParseNotesData(midi, song))) {
      AnalyticService::LogEvent(state::TrackingName::ParseSongError, {{"song_name", song.name}});
      // Caught just below, so a missing tile track is treated like a damaged file and returns
      // false.
      throw MidiLoadError("It has no tile track");
    }
  } catch (const MidiLoadError& error) {
    fail(error.cause);
    return false;
  } catch (const Error& error) {
    fail(error.what());
    // True although the load has failed: the file is not to blame, so the caller must keep it.
    // With a ticksPerTile of 0 in the record, a fresh copy would fail in the same way.
    return true;
  }
  StartRoutine(Parse(level, callbacks));
  return true;
}

void SongLoader::Lumo_Tracking_GetContentResult(const std::string& lumoSongId, const std::string& fileType,
                                                const std::string& result) {
  AnalyticService::LogEvent("lumo_get_content_result",
                            {{"song_id", lumoSongId}, {"file_type", fileType}, {"result", result}});
}

Callback<float> SongLoader::MidiProgress(const LoadCallbacks& callbacks) {
  // Copies the callback, so the result does not depend on the life of `callbacks`. With the audio
  // share at 0.7, a half-fetched MIDI file reports 0.7 + 0.3 * 0.5 = 0.85.
  return Unowned([report = callbacks.OnDownloadProgress](float done) { QUILLLoadMidiProgress(report, done); });
}

void SongLoader::ParseFile(const Ref<SongLoader>& loader, MidiFile file, const Level& level,
                           const LoadCallbacks& callbacks) {
  // Without a loader the file has not been judged, so it stays in the cache.
  if (!loader) return callbacks.OnParseError(kParseError);
  try {
    if (file.enciphered) file.bytes = core::CryptoHelper::DeCryptMidiFile(file.bytes);
    if (loader->QUILLParse(file.bytes, level, callbacks)) return;
  } catch (const CryptoError& error) {
    Log::Warning("Cannot decipher the song \"{}\": {}", level->songData->name, error.what());
    callbacks.OnParseError(kParseError);
  }
  // Kept so that a damaged cached file does not stop the song for good (a plainly wrong result): a retry fetches it.
  core::FileUtilities::DeleteFile(file.cachePath);
  if (!file.cachePath.empty() && !file.sdkCopy.empty()) core::FileUtilities::DeleteFile(file.sdkCopy, true);
}

Routine SongLoader::Parse(Level level, LoadCallbacks callbacks) {
  // The builder keeps references to both lists. The routine's own `level` pointer keeps them alive
  // across frames, and they must not be changed until it ends.
  TileBuilder builder(level->noteData, level->playbackData, level->songData->ticksPerTile);
  for (int group = 1; !builder.IsDone(); ++group) {
    // Counting starts at 1, so nine groups are built before the first pause and ten between later
    // ones. If the builder then stands at note 9 of 36, it reports 0.25. An empty list skips the
    // loop, so Progress never divides by zero.
    if (group % kGroupsPerFrame == 0) {
      co_await NextFrame();
      callbacks.OnParseProgress(builder.Progress());
    }
    builder.AddNextGroup();
  }
  // This wait comes even when there were no groups, so OnParseComplete is not called in the frame
  // that started the routine.
  co_await NextFrame();
  callbacks.OnParseComplete(level, builder.TakeTiles());
}

}  // namespace tessaly::songs
