/*
 * Loads songs from their records to finished levels and checks the tiles, the backing track, the
 * cached files and the requests that reached the server. RecordInto turns the loader's callbacks
 * into an Outcome, Load and Finish step the host until an end is recorded, and ExpectPlayable then
 * plays the track. AddressLoadTest covers records that hold plain addresses, and ServiceLoadTest
 * covers songs found through the content SDK, which keeps copies of its own beside the loader's.
 * Many tests spoil a cached file or make the disk fail, then load again to see which copy is used,
 * deleted or fetched afresh.
 */
#include "songs/loading/song_loader.h"

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <set>

#include "backend/servers.h"
#include "content_sdk/lumo_sdk.h"
#include "core/files/file_utilities.h"
#include "platform/data/assets.h"
#include "platform/storage/disk_faults.h"
#include "platform/storage/files.h"
#include "platform/web/web.h"
#include "song_test.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/catalog/song_utils.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/sound.h"
#include "support/test_server.h"
#include "telemetry/kit/service_adapters.h"
#include "telemetry/kit/vel_gdk.h"

namespace tessaly::songs {
namespace {

using state::SONG_DIFFICULTY;
using testing::ElementsAre;

// The leading "parse: " is added by RecordInto; the rest is the loader's own text.
constexpr char kParseFailure[] = "parse: Init song error. Please try again!";

// What one load reported. The callbacks append to the end text instead of replacing it, so a load
// that ended twice would show as "donedone" and fail the comparison.
struct Outcome {
  std::string end;  ///< "done", or the kind of error and its text.
  std::vector<float> progress;
  int downloadsCompleted = 0;
  std::shared_ptr<LevelDataModel> level;
  TileList tiles;
};

class SongLoaderTest : public SongTest {
 protected:
  LoadCallbacks RecordInto(Outcome& outcome) {
    // Clearing the old end matters, because Finish would otherwise return at once with the
    // previous result. The callbacks keep a reference to the outcome, so it has to outlive the
    // load.
    outcome = {};
    return {.OnDownloadError{&log, [&](const std::string& text) { outcome.end += "download: " + text; }},
            .OnDownloadProgress{&log, [&](float done) { outcome.progress.push_back(done); }},
            .OnDownloadComplete{&log, [&] { ++outcome.downloadsCompleted; }},
            .OnParseError{&log, [&](const std::string& text) { outcome.end += "parse: " + text; }},
            .OnParseComplete{&log, [&](auto level, const TileList& tiles) {
                               outcome.end += "done";
                               outcome.level = level;
                               outcome.tiles = tiles;
                             }}};
  }

  // Steps the host until an end is recorded or the limit of 10 is reached. After a timeout the end
  // is still empty, which the callers' comparisons then catch. The reference is to the shared
  // outcome, which the next load overwrites.
  const Outcome& Finish() {
    host.StepUntil([this] { return !last.end.empty(); }, 10);
    return last;
  }

  // The loader gets a copy of the record, so what it writes there, such as a new audioURL, shows
  // in the level's songData and not in the test's own song.
  const Outcome& Load(const SongDataModel& song, SONG_DIFFICULTY difficulty = SONG_DIFFICULTY::HARD) {
    SongLoader::Instance()->Load(std::make_shared<SongDataModel>(song), difficulty, RecordInto(last));
    return Finish();
  }

  /// The last load succeeded, and its backing track is audible on both players.
  void ExpectPlayable(const char* what) {
    SCOPED_TRACE(what);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(last.end, "done");
    EXPECT_EQ(last.downloadsCompleted, 1);
    EXPECT_EQ(last.progress.back(), 1);
    ASSERT_TRUE(last.level->HasBackgroundMusic);
    // The switch is left on after the last round, so later loads in the same test run with it set.
    for (const bool native : {false, true}) {
      state::Configs().EnableABSuper = native;
      const auto track = Node::Create("Backing")->Add<AudioBGCtrl>();
      track->SetAudioClip(last.level->fileNamePath, last.level->gameMusicClip, 0, 1, true);
      host.Step(2);
      // The track is started by the first tapped note, so there is nothing to listen for before
      // this call.
      track->OnFirstNoteTapped();
      EXPECT_GT(test::Listen(host, 0.5f).Rms(), 0.005f) << "native: " << native;
      // The first player has to go before the second is heard, or its sound could pass for the
      // other's.
      track->GetNode().Destroy();
    }
  }

  static bool IsCached(const std::string& name) { return FileExists(DataFolder() / "songs" / name); }

  // Makes one note for each tile, 480 ticks apart and 480 long, which matches the ticksPerTile of
  // the test record. The Piano and View tracks hold the same notes, and the Organ track is left
  // without any.
  static Bytes Midi(int tiles) {
    std::vector<TestNote> notes;
    for (int i = 0; i < tiles; ++i) notes.push_back({i * 480, 480});
    return MidiFile({{"Piano", notes}, {"Organ", {}}, {"View", notes}});
  }

  // Places a file where packaged songs are looked for. The name carries no version, unlike the
  // names in the cache.
  void Package(const std::string& name, std::string_view bytes) {
    folder.Write("assets/resources/songs/" + name, bytes);
    Assets::AddFolder(folder.Path() / "assets");
  }

  Outcome last;
  // One second of a 440 Hz tone as WAV data. The tests serve it under .mp3 names, so playing it
  // cannot depend on the extension.
  const std::string mp3 = test::WavFile(test::Sine(440, 1));
};

class AddressLoadTest : public SongLoaderTest {
 protected:
  AddressLoadTest() {
    server.On("/My+Song.mp3").Text(mp3);
    Serve(Enciphered(Midi(25)));
  }

  void Serve(ByteView midi) { server.On("/s_encrypted.mid").Text(std::string(AsText(midi))); }

  // The server has to be declared before the song, whose initialisers ask it for addresses.
  test::TestServer server;
  SongDataModel song{.name = "My Song",
                     .audioURL = server.Url("/My+Song.mp3"),
                     .songURL = server.Url("/s_encrypted.mid"),
                     .version = 3,
                     .ticksPerTile = 480};
};

TEST_F(AddressLoadTest, ASongPlaysWhetherDownloadedCachedOrPackaged) {
  Load(song);
  ExpectPlayable("downloaded");
  EXPECT_TRUE(std::ranges::is_sorted(last.progress));
  EXPECT_THAT(last.progress, testing::Contains(0.7f));
  // A cached name is the version followed by the file's name, with the plus sign turned into an
  // underscore: version 3 of My+Song.mp3 is kept as 3My_Song.mp3.
  EXPECT_TRUE(IsCached("3My_Song.mp3") && IsCached("3s_encrypted.mid"));
  ASSERT_EQ(last.tiles.size(), 25u);
  EXPECT_EQ(last.tiles[24]->indexMidi, 24);
  EXPECT_EQ(last.tiles[24]->notes.at(0)->soundName, "Piano_60");
  EXPECT_EQ(std::tie(last.level->BPM, last.level->tickPerQuarterNote, last.level->denominator),
            std::tuple(120.0f, 480, 2));
  // The Organ track has no notes and is therefore not listed.
  EXPECT_THAT(last.level->InstrumentList, ElementsAre("Piano"));

  Load(song);
  ExpectPlayable("cached");

  Package("My_Song.mp3", mp3);
  // Seven tiles instead of 25 tell the packaged file from the downloaded one. The new version 4
  // also keeps the cached files, whose names begin with 3, from matching.
  Package("s_encrypted.mid", AsText(Enciphered(Midi(7))));
  song.isLocalFile = true;
  song.version = 4;
  EXPECT_EQ(Load(song).tiles.size(), 7u);
  ExpectPlayable("packaged");
  // One request for the track and one for the MIDI file, both from the first load.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(AddressLoadTest, ACachedTrackThatIsNoSoundIsFetchedAgain) {
  // An empty file, and one that opens like an MP3 tag but holds no audio, so looking at the first
  // bytes would not be enough.
  for (const char* cached : {"", "ID3 and no sound"}) {
    folder.Write("songs/3My_Song.mp3", cached);
    Load(song);
    ExpectPlayable(cached);
  }
  EXPECT_EQ(server.Requests("/My+Song.mp3").size(), 2u);
  Load(song);
  EXPECT_EQ(server.Requests("/My+Song.mp3").size(), 2u) << "a good copy stays";
}

TEST_F(AddressLoadTest, AFolderInThePlaceOfACachedFileIsSetAside) {
  for (const char* name : {"3My_Song.mp3", "3s_encrypted.mid"}) {
    // The folder inside makes each of these non-empty, so it cannot be removed or replaced like a
    // plain file.
    std::filesystem::create_directories(folder.Path() / "songs" / name / "inside");
  }
  Load(song);
  ExpectPlayable("a folder in the place of each");
  EXPECT_TRUE(IsCached("3My_Song.mp3") && IsCached("3s_encrypted.mid"));
  // The folder is renamed with its content intact, not deleted.
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "songs/3s_encrypted.mid.damaged/inside"));
}

TEST_F(AddressLoadTest, FailedDownloadsEndTheLoadOrFallBack) {
  server.On("/My+Song.mp3").Status(404);
  EXPECT_THAT(Load(song).end, testing::StartsWith("download: HTTP/1.1 404"));

  Web::SetOffline(true);
  // Offline, with a MIDI address that nothing answers and no packaged copy, there is nothing to
  // build a level from.
  song.songURL = test::TestServer::DeadAddress() + "/plain.mid";
  EXPECT_THAT(Load(song).end, testing::StartsWith("download: "));
  // Once the notes are packaged the same record loads, and the backing track that cannot be
  // fetched is left out instead of ending the load.
  Package("plain.mid", AsText(Midi(3)));
  ASSERT_EQ(Load(song).end, "done");
  EXPECT_TRUE(last.level->IsOfflineMode && !last.level->HasBackgroundMusic);
}

TEST_F(AddressLoadTest, ABadFileIsAParseErrorAndIsFetchedAfreshNextTime) {
  // In order: an empty file, a web page, enciphered text that is no MIDI, a MIDI file with a lone
  // note-off, and one whose single track is not a tile track.
  const Bytes cases[] = {{},
                         ToBytes("<html>"),
                         Enciphered(AsBytes("no MIDI")),
                         Enciphered(RawMidiFile({{0, 0x80, 60, 0}})),
                         Enciphered(MidiFile({{{}, {{0, 480}}}}))};
  for (const Bytes& file : cases) {
    folder.Write("songs/3s_encrypted.mid", AsText(file));
    // The failed load deletes the cached file, so the next one fetches the good file from the
    // server.
    EXPECT_EQ(Load(song).end, kParseFailure);
    EXPECT_EQ(Load(song).end, "done");
  }

  song.ticksPerTile = 0;
  EXPECT_EQ(Load(song).end, kParseFailure);
  EXPECT_TRUE(IsCached("3s_encrypted.mid")) << "the record is at fault, not the file";
  // A tile length of 9600 ticks against notes of 480 yields no tiles, which counts as a finished
  // load and not as an error.
  song.ticksPerTile = 9600;
  EXPECT_EQ(Load(song).end, "done");
  EXPECT_TRUE(last.tiles.empty());
}

TEST_F(AddressLoadTest, AFileWithoutATileTrackIsReportedToAnalytics) {
  telemetry::RegisterServiceAdapters();
  Templates::Instantiate("Services/Telemetry");
  // The events are sent after the service reports that it is ready.
  ASSERT_TRUE(host.StepUntil(telemetry::VelGDK::isReady));
  Serve(Enciphered(MidiFile({{{}, {{0, 480}}}})));
  EXPECT_EQ(Load(song).end, kParseFailure);
  SongLoader::Lumo_Tracking_GetContentResult("7", "MP3", "ok");
  // Gives the events time to be written before they are read back.
  host.Advance(1);
  EXPECT_EQ(test::EventParameters("Parse_Song_Error"), R"({"song_name":"My Song"})");
  EXPECT_EQ(test::EventParameters("lumo_get_content_result"), R"({"song_id":"7","file_type":"MP3","result":"ok"})");
}

TEST_F(AddressLoadTest, CutAndGarbledFilesAlwaysGetAnAnswer) {
  song.audioURL = "";
  song.songURL = "plain.mid";
  const Bytes whole = Midi(8);
  // The fixed seed makes the same damage in every run, so a failure can be repeated.
  std::mt19937 random(1);
  std::set<std::string> ends;
  for (std::size_t round = 0; round < 600; ++round) {
    Bytes file = whole;
    // The first rounds cut the file to 0, 1, 2 and so on bytes. Once the whole length is reached,
    // the remaining rounds overwrite up to three random bytes instead.
    if (round < whole.size()) file.resize(round);
    for (int hits = 0; round >= whole.size() && hits < 3; ++hits) file[random() % file.size()] = random();
    // Written straight into the cache, under the version's prefix, in each round, since a failed
    // parse deletes the file.
    folder.Write("songs/3plain.mid", AsText(file));
    ends.insert(Load(song).end);
  }
  // The set is sorted, so "done" comes first. A load that gave no answer would add an empty text
  // and fail here.
  EXPECT_THAT(ends, ElementsAre("done", kParseFailure));
  // Garbled instrument names can lead to this error. How often depends on the damage, so the count
  // is not checked.
  log.TakeErrors("can't find soundfont");
}

TEST_F(AddressLoadTest, ADownloadOutlastsItsLoaderButBuildsNoLevel) {
  SongLoader::Instance()->Load(std::make_shared<SongDataModel>(song), {}, RecordInto(last));
  // The loader goes while its download is under way. The file still reaches the cache, and the
  // callbacks still get an end, but no level is built.
  SongLoader::Instance()->GetNode().Destroy();
  EXPECT_EQ(Finish().end, kParseFailure);
  EXPECT_TRUE(IsCached("3s_encrypted.mid"));
}

TEST_F(AddressLoadTest, AFullDiskStopsTheLoadAtTheBackingTrackOnly) {
  int reports = 0;
  core::FileUtilities::StorageFull().Add(&log, [&] { ++reports; });
  {
    const auto fault = DiskFaults::FullDisk();
    EXPECT_EQ(Load(song).end, "done") << "a failed write is only logged";
    // One failed write for the track and one for the MIDI file; the level is built all the same.
    EXPECT_EQ(log.TakeErrors("Cannot write"), 2);
    EXPECT_EQ(reports, 0);
  }
  const auto fault = DiskFaults::FullDiskNoFolder();
  EXPECT_EQ(Load(song).end, "download: There is no room to keep the backing track");
  // Without a track the MIDI file is the one that cannot be kept, and that does not stop the load.
  // Each of the two loads accounts for one report.
  song.audioURL = "";
  EXPECT_EQ(Load(song).end, "done");
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(log.TakeErrors("Error: "), 2);
}

TEST_F(AddressLoadTest, TheVersionedCacheServesAMidiFileAlone) {
  Serve(Midi(4));
  // The second round is served from the cache. The track is not asked for in either, so the server
  // sees one request in all.
  for (int round = 0; round < 2; ++round) {
    SongLoader::Instance()->DownloadAndParse(std::make_shared<SongDataModel>(song), RecordInto(last));
    EXPECT_EQ(Finish().tiles.size(), 4u);
  }
  EXPECT_EQ(server.Requests().size(), 1u);
}

/// The shipped songs, through the content SDK and the stand-in servers.
class ServiceLoadTest : public SongLoaderTest {
 protected:
  // This waits with ASSERT, which cannot be used in a constructor.
  void SetUp() override {
    state::GameManager::Instance()->InstrumentConfig->LoadFromAssetPath("GameData/instrumentconfig");
    state::GameManager::Instance()->isUsingLumo = true;
    const auto sdk = Node::Create("Lumo")->Add<content_sdk::LumoSDK>();
    bool ready = false;
    // Subscribed before Initialize, so the signal cannot be missed.
    sdk->OnInitializationSuccess.Add(&log, [&] { ready = true; });
    sdk->SetEndpoint(server.Url("/v3"), "tessaly-keys-local");
    sdk->Initialize();
    ASSERT_TRUE(host.StepUntil([&] { return ready; }));
    sdk->Search({}, {}, {&log, [this](const auto& page) { songs = ParseFromLumo(page.data, "0"); }});
    ASSERT_TRUE(host.StepUntil([&] { return !songs.empty(); }));
  }

  // The list has to hold a song of the wanted kind, as the search result is used without a check.
  // The reference points into the song list and lasts as long as its record does.
  SongDataModel& First(bool packaged) { return **std::ranges::find(songs, packaged, &SongDataModel::isLocalFile); }

  // Here the name is built from the ID, the song's name without spaces, and the version: ID 1, "My
  // Song" and version 3 give 1_MySong_3.mp3.
  static std::string CacheName(const SongDataModel& song, const char* extension) {
    std::string name = song.name;
    std::erase(name, ' ');
    return fmt::format("{}_{}_{}.{}", song.ID, name, song.version, extension);
  }

  /// The loader's cached files of that kind, and the content SDK's own copies too when asked, become garbage.
  static void Spoil(const char* extension, bool sdkCopiesToo) {
    // The paths are collected first, because replacing files during the walk could change what the
    // iterator visits.
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder())) {
      const bool ours = file.path().parent_path().filename() == "songs";
      if (file.path().extension() == extension && (ours || sdkCopiesToo)) files.push_back(file.path());
    }
    for (const auto& file : files) ReplaceFile(file, "ID3 and no sound");
  }

  test::TestServer server{backend::MakeServers(backend::ServerConfig::FromSettings(folder.Path() / "server"))};
  SongList songs;
};

TEST_F(ServiceLoadTest, EveryShippedSongBuildsALevelAtEveryDifficulty) {
  EXPECT_GT(songs.size(), 12u);
  for (const auto& song : songs) {
    std::vector<std::size_t> groups;
    for (const auto difficulty : {SONG_DIFFICULTY::EASY, SONG_DIFFICULTY::MEDIUM, SONG_DIFFICULTY::HARD}) {
      ASSERT_EQ(Load(*song, difficulty).end, "done") << song->name;
      // Tiles that start together count once, so the size is the number of moments at which
      // something has to be tapped.
      std::set<float> starts;
      for (const auto& tile : last.tiles) {
        starts.insert(tile->startTime);
        EXPECT_FALSE(tile->notes.empty()) << song->name << ": a silent tile at " << tile->startTime;
      }
      groups.push_back(starts.size());
    }
    // A harder level may have as many groups as an easier one, but not fewer.
    EXPECT_TRUE(groups[0] >= 3 && std::ranges::is_sorted(groups)) << song->name;
    if (song->ID == 1) {
      EXPECT_THAT(groups, ElementsAre(71, 92, 114));
    }
  }
}

TEST_F(ServiceLoadTest, ASongPlaysWhetherDownloadedCachedOrPackaged) {
  Load(First(true));
  ExpectPlayable("packaged");
  EXPECT_TRUE(server.Requests("/media/*").empty());

  const SongDataModel& song = First(false);
  Load(song);
  ExpectPlayable("downloaded");
  EXPECT_TRUE(IsCached(CacheName(song, "mp3")) && IsCached(CacheName(song, "mid")));
  EXPECT_THAT(last.level->songData->audioURL, testing::StartsWith("http"));
  EXPECT_THAT(last.level->songData->GetContentIds(), ElementsAre("midi", "mp3"));

  Load(song);
  ExpectPlayable("cached");
  // A song served from the cache has its address pointed at the local file; after the download
  // above it was still the web address.
  EXPECT_EQ(last.level->songData->audioURL, "file://" + last.level->fileNamePath);
}

TEST_F(ServiceLoadTest, ACachedTrackThatIsNoSoundIsFetchedAgain) {
  for (const bool packaged : {false, true}) {
    SCOPED_TRACE(packaged ? "packaged" : "downloaded");
    const SongDataModel& song = First(packaged);
    Load(song);
    for (const bool sdkCopiesToo : {false, true}) {
      const std::size_t downloads = server.Requests("/media/*").size();
      Spoil(".mp3", sdkCopiesToo);
      Load(song);
      ExpectPlayable(sdkCopiesToo ? "both copies" : "the loader's copy");
      // With the loader's copy spoilt, the content SDK's copy replaces it without a request. With
      // both spoilt, a downloaded song costs one request, while a packaged one costs none.
      EXPECT_EQ(server.Requests("/media/*").size(), downloads + (sdkCopiesToo && !packaged ? 1 : 0));
    }
  }
}

TEST_F(ServiceLoadTest, ABadMidiFileGoesWithTheCopyThatItCameFrom) {
  const SongDataModel& song = First(false);
  Load(song);
  Spoil(".mid", true);
  const std::size_t downloads = server.Requests("/media/*").size();
  // Each failed load removes the copy it read. The first drops the loader's file, the second takes
  // the SDK's copy and drops that as well, and the third has to download, which is the one extra
  // request.
  EXPECT_EQ(Load(song).end, kParseFailure) << "the loader's copy";
  EXPECT_EQ(Load(song).end, kParseFailure) << "the content SDK's copy";
  EXPECT_EQ(Load(song).end, "done");
  EXPECT_EQ(server.Requests("/media/*").size(), downloads + 1);
}

TEST_F(ServiceLoadTest, ACachedFileThatCannotBeReadOrReplacedIsSetAsideAndFetchedAgain) {
  namespace fs = std::filesystem;
  const SongDataModel& song = First(false);
  const test::TempFolder outside;
  const fs::path notes = outside.Write("notes", "a player's own notes");
  for (const char* extension : {"mid", "mp3"}) {
    const fs::path cached = folder.Path() / "songs" / CacheName(song, extension);
    for (const bool link : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", extension, link ? "a link" : "a folder"));
      // Removes a link itself and not the notes that it points to.
      fs::remove_all(cached);
      fs::create_directories(cached.parent_path());
      if (link) {
        // Writing through this link would overwrite a file outside the data folder; the text is
        // checked again after the loop.
        fs::create_symlink(notes, cached);
      } else {
        fs::create_directories(cached / "inside");
      }
      Load(song);
      ExpectPlayable(extension);
      // symlink_status does not follow links, so a link left in place would not pass as a regular
      // file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cached)));
    }
  }
  EXPECT_EQ(ReadTextFile(notes), "a player's own notes");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "songs" / (CacheName(song, "mid") + ".damaged") / "inside"));

  // The cached MIDI file cannot be read: that load fails, and the next fetches the file again.
  const fs::path midi = folder.Path() / "songs" / CacheName(song, "mid");
  // Gives 0 for a file that is not there.
  const auto inode = [](const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  const ino_t unreadableFile = inode(midi);
  // The fault is tied to the inode and not just to the name, so the file fetched in its place
  // under the same name can be read.
  const DiskFaults unreadable([&](FileStep step, const fs::path& path) {
    return step == FileStep::Read && path.filename() == midi.filename() && inode(path) == unreadableFile ? EACCES : 0;
  });
  EXPECT_THAT(Load(song).end, testing::StartsWith("download: "));
  Load(song);
  ExpectPlayable("after an unreadable MIDI file");
}

TEST_F(ServiceLoadTest, AFullDiskNamesTheFileThatItCouldNotKeep) {
  int reports = 0;
  core::FileUtilities::StorageFull().Add(&log, [&] { ++reports; });
  const SongDataModel& song = First(false);
  {
    const auto fault = DiskFaults::FullDisk();
    // Unlike a load from plain addresses, this one fails when its files cannot be written, even
    // though both failures are only logged.
    EXPECT_EQ(Load(song).end, "download: Can NOT load file.");
    EXPECT_EQ(log.TakeErrors("Cannot write: "), 2) << "a failed write is only logged";
    EXPECT_EQ(reports, 0);
  }
  const auto fault = DiskFaults::FullDiskNoFolder();
  EXPECT_EQ(Load(song).end, "download: Can NOT load file.");
  // One report for the track and one for the MIDI file; the log names both.
  EXPECT_EQ(reports, 2);
  for (const char* extension : {"mp3", "mid"}) {
    EXPECT_TRUE(log.Saw(fmt::format("Save file error, filename: songs/{}error: ", CacheName(song, extension))));
  }
  EXPECT_EQ(log.TakeErrors(", not enough storage"), 2);
}

TEST_F(ServiceLoadTest, WithoutTheDetailACachedSongPlaysBareAndIsNeverDeleted) {
  const SongDataModel& song = First(false);
  const std::string midi = CacheName(song, "mid");
  // Without the song's detail and with nothing cached, there is no way to find its files.
  server.On("/v3/song/*").Status(404);
  EXPECT_EQ(Load(song).end, "download: Can NOT load file.");

  folder.Write("songs/" + midi, AsText(Enciphered(Midi(5))));
  ASSERT_EQ(Load(song).end, "done");
  EXPECT_FALSE(last.level->HasBackgroundMusic);

  // Without the detail this file fails to parse, but it has to stay: the detail served next
  // declares it unencrypted, and then the same file loads.
  folder.Write("songs/" + midi, AsText(Midi(5)));
  EXPECT_EQ(Load(song).end, kParseFailure);
  server.On("/v3/song/*")
      .Json(R"({"contents": [{"file_type": "MID", "content_type": "Tiles - Unencrypted", "slot_id": "midi"}]})");
  EXPECT_EQ(Load(song).end, "done");

  // The real detail is back and does not fit the plain file, so this time the failed parse also
  // deletes it.
  server.On("/v3/song/*").PassOn();
  EXPECT_EQ(Load(song).end, kParseFailure);
  EXPECT_FALSE(IsCached(midi));
  log.TakeErrors("[LumoSDK]");
}

TEST_F(SongLoaderTest, ServiceRecordsBecomeSongsDespiteBadParameters) {
  const std::vector<content_sdk::SongData> records{
      {.id = "a", .song_params = {{"isLocalFile", "True"}, {"isTrial", "true"}, {"coinUnlock", "5"}}},
      {.id = "b",
       .song_params = {{"BPM", ""},
                       {" BPM ", "120"},
                       {"maxBPM", "300"},
                       {"version", "x"},
                       {"converImageName", " c "},
                       {"type", "2"},
                       {"levelUnlock", "2"},
                       {"diamondUnlock", "1"}}}};
  SongList songs = ParseFromLumo(records, "0");
  // The version "x" is logged as an error and becomes 0, while the rest of the record is still
  // read.
  EXPECT_EQ(log.TakeErrors("\"version\""), 1);
  EXPECT_TRUE(LumoExtensionMethods::Get_IsLocalFile(records[0]));
  const SongDataModel& b = *songs.at(1);
  // Names and values are trimmed, so " BPM " supplies the 120 that the empty "BPM" does not. The
  // maxBPM of 300 is not taken over.
  EXPECT_EQ(std::tie(b.BPM, b.maxBPM, b.version, b.coverImageName, b.type, b.order, songs[0]->order),
            std::tuple(120.0f, 0.0f, 0, "c", SongItemType::New, 2, 0));
  EXPECT_THAT((std::vector{GetUnlockType(songs[0].get()), GetUnlockType(&b), GetUnlockType(nullptr)}),
              ElementsAre("Ads", "Currency Soft", "Unknow"));

  // Record b is known already, so it is updated in place and its priorities are joined as "0;2"; c
  // is new and makes the third song.
  MergeSongModels(ParseFromLumo({{.id = "b"}, {.id = "c"}}, "2"), songs);
  EXPECT_EQ(songs.size(), 3u);
  EXPECT_EQ(b.priority, "0;2");
}

}  // namespace
}  // namespace tessaly::songs
