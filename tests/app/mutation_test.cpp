// Damaged outside data, fed to the whole game: what a reader lets through must not break what stands on it.
#include <set>

#include "account/online_service.h"
#include "app/monkey/monkey.h"
#include "core/files/file_utilities.h"
#include "core/keys/crypto_helper.h"
#include "devtools/console/console_commands.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json_value.h"
#include "platform/services/ad_mediation.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "songs/content_reader/content_note_generator.h"
#include "songs/loading/song_loader.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "support/midi_writer.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;
using core::FileUtilities;
using namespace state;

// An amount to recognise: it is written once into the original folder and looked for after the
// damage.
constexpr int kSavings = 4321;

// Returns the files in sorted order. A directory is listed in no fixed order, and the mutator's
// draws fall on files in turn, so a seed would otherwise damage different files on another
// machine.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(entry.path());
  }
  return {files.begin(), files.end()};
}

/// Runs the game scene until the board is ready or the load has failed.
bool LoadIntoScene(Game& game, const std::shared_ptr<songs::SongDataModel>& song, SONG_DIFFICULTY difficulty) {
  using gameplay::InGameUIController;
  GameManager::Instance()->SetSongToPlay(song, "song_list", GAME_PLAY_MODE::NORMAL, difficulty);
  ui::UIHost::Instance()->LoadEngineScene(SceneName::MAIN_GAME);
  // The controller of the new scene must exist before the wait, since isReady() reads it without a
  // check.
  game.Settle();
  const auto isReady = [] { return InGameUIController::instance->gameplayState >= gameplay::GameplayState::READY; };
  // A failed load shows itself by its TryAgain button. Waiting for both outcomes tells a refusal,
  // which is allowed, from a load that hangs.
  EXPECT_TRUE(game.host.StepUntil([&] { return isReady() || game.ui.CanTap("TryAgain"); })) << "The load never ends";
  return isReady();
}

// Saves a damaged MIDI file where the loader looks for a song already on the device, then waits
// for notes or a refusal. Some of the songs that load go on to the real board.
TEST(Mutation, ASongFileIsPlayableOrRefusedWithAMessage) {
  Game game;
  game.StartAtHome();
  const ExceptionWatch exceptions;
  GameManager::Instance()->isUsingLumo = false;
  // A file may hold so short a song that it ends and brings an ad, which nobody is there to close.
  AdMediation::Instance().behaviour = AdBehaviour::Cancels;
  std::vector<Bytes> originals;
  for (const fs::path& file : FilesBelow(Assets::Roots().back() / "server/media/songs")) {
    // Deciphered once here, so that most rounds damage the notes themselves and not the cipher
    // around them.
    if (file.extension() == ".mid") originals.push_back(core::CryptoHelper::DeCryptMidiFile(*ReadFile(file)));
  }
  // A copy, so that the changes below do not reach the catalog's own entry.
  const auto song = std::make_shared<songs::SongDataModel>(*GameManager::Instance()->songData->songList.front());
  song->version = 0;
  song->audioURL = "";

  Mutator mutator;
  int built = 0, refused = 0, played = 0;
  for (int round = 0; round < Rounds(150) && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE(round);
    // One round in eight goes through the deciphering too, with the damage in the enciphered
    // bytes.
    const bool enciphered = mutator.OneIn(8);
    const Bytes& midi = mutator.Pick(originals);
    song->songURL = enciphered ? "study_encrypted.mid" : "study.mid";
    std::string file(AsText(enciphered ? Enciphered(midi) : midi));
    // A change of length seldom gets past the sizes of the chunks.
    if (mutator.OneIn(2)) file = mutator.MutateBytes(file);
    // Flips one bit in every round, also where MutateBytes() was passed over. Round 10 flips bit
    // 2, as 10 % 8 is 2 and 1 << 2 is 4. One time in four the byte lies among the first 80, where
    // the headers are. An emptied file has no byte to flip.
    if (!file.empty())
      file[mutator.Below(mutator.OneIn(4) ? std::min<size_t>(file.size(), 80) : file.size())] ^= 1 << round % 8;
    // The 0 before the name goes with the version set above.
    FileUtilities::SaveFile(AsBytes(file), "songs/0" + song->songURL);

    // Stays empty as long as nothing is refused, which an empty message could not be told from.
    std::optional<std::string> problem;
    const Callback<const std::string&> refuse(&game.log, [&](const std::string& text) { problem = text; });
    const auto difficulty = SONG_DIFFICULTY(mutator.Below(4));
    bool isBuilt = false;
    songs::SongLoader::Instance()->Load(song, difficulty,
                                        {.OnDownloadError = refuse,
                                         .OnParseError = refuse,
                                         .OnParseComplete{&game.log, [&](auto, const auto&) { isBuilt = true; }}});
    // Either callback ends the wait. A loader that calls neither fails the test here.
    ASSERT_TRUE(game.host.StepUntil([&] { return isBuilt || problem; }));
    // Without a refusal the optional differs from any text, so this fails only on a refusal with
    // an empty message.
    EXPECT_NE(problem, "");
    ++(isBuilt ? built : refused);

    // Counted after the increment, this lets the 1st, 13th, 25th and so on of the built songs onto
    // the board, for a whole scene takes far longer than a parse.
    if (!isBuilt || built % 12 != 1 || !LoadIntoScene(game, song, difficulty)) continue;
    Session().autoPlay = true;
    gameplay::InGameUIController::instance->PlayAutoGame();
    // Five seconds of play in steps of 0.05 s.
    for (int frame = 0; frame < 100; ++frame) game.host.StepBy(0.05f);
    ++played;
  }
  fmt::print("{} files built, {} of them played, {} refused\n", built, played, refused);
  // If one outcome never came, the damage would be too mild or too heavy to test anything.
  EXPECT_TRUE(played > 0 && refused > 0);
  game.log.TakeErrors();
}

// Needs the engine but no running game, as the reader is called directly with its two callbacks.
TEST_F(EngineTest, AMutatedContentFileGivesNotesOrAnError) {
  namespace reader = songs::content_reader;
  const Bytes enciphered = *ReadFile(Assets::Roots().back() / "streaming/Content_Sample.bin");
  const Bytes plain = reader::CryptoHelper::DeCryptContentFile(enciphered);
  Mutator mutator;
  std::map<bool, int> outcomes;
  for (int round = 0; round < Rounds(300); ++round) {
    // One round in eight damages the enciphered file and enters through LoadFileContent(). The
    // rest damage the plain content and go straight to the generator, where a change reaches the
    // notes.
    const bool outside = mutator.OneIn(8);
    const std::string file = mutator.MutateBytes(std::string(AsText(outside ? enciphered : plain)));
    // Unset until a callback runs. If neither does and nothing is thrown, value() below throws and
    // the test fails.
    std::optional<bool> isRead;
    const auto onNotes = [&](const std::vector<reader::NoteData>&) { isRead = true; };
    const auto onError = [&](const std::string&) { isRead = false; };
    try {
      const auto difficulty = reader::Difficulty(mutator.Below(5));
      outside ? reader::NoteGeneration::LoadFileContent(AsBytes(file), difficulty, onNotes, onError)
              : reader::ContentNoteGenerator().GenerateNotes(AsBytes(file), difficulty, {}, onNotes, onError);
    } catch (const std::runtime_error&) {
      isRead = false;
    }
    ++outcomes[isRead.value()];
  }
  // Both keys must be there, so some files were read and some refused.
  EXPECT_EQ(outcomes.size(), 2u);
}

// Types console commands, most of them garbled, one per frame. Each must return an answer, be it a
// failure, and leave the game running.
TEST(Mutation, AConsoleLineGetsAnAnswerAtHomeAndInASong) {
  // clang-format off
  constexpr const char* kLines[] = {
      "help", "help quality", "quality 3", "quality [checkquality]", "addcoin 10", "adddiamond (5)", "addlevel 1",
      "addcoin {addlevel \"2\"}", "help [help [help (a b)]]", "changelocalindex 1", "unlocksong", "savedata", "syncline",
      "showrating", "popupfacebookconnect", "adsfull", "adsreward", "opengm", "forcesendnotification",
      "Gameplay.GMSetAutoPlay on", "Gameplay.GMSetGameSpeed 1.5", "Gameplay.GMPauseGame", "Gameplay.GMContinueGame"};
  // clang-format on
  Game game;
  game.StartAtHome();
  const ExceptionWatch exceptions;
  GameManager::Instance()->TurnOnGM();
  // Nobody is there to close an ad.
  AdMediation::Instance().behaviour = AdBehaviour::Cancels;
  Mutator mutator;
  std::map<bool, int> outcomes;
  for (int round = 0; round < Rounds(400) && !testing::Test::HasFailure(); ++round) {
    // The first hundred lines meet the home screen. Rounds 100, 300 and so on load a song, and the
    // lines after them meet its scene.
    if (round % 200 == 100) {
      LoadIntoScene(game, mutator.Pick(GameManager::Instance()->songData->songList), SONG_DIFFICULTY::EASY);
    }
    // One line in four stays whole, so that real commands run and change the state for the garbled
    // ones.
    const std::string line = mutator.OneIn(4) ? mutator.Pick(kLines) : mutator.Mutate(mutator.Pick(kLines));
    SCOPED_TRACE(line);
    ++outcomes[devtools::ConsoleCommands::IsFailure(devtools::ConsoleCommands::ExecuteCommand(line))];
    // Lets the effects of a command show before the next line comes.
    game.host.Step();
  }
  EXPECT_EQ(outcomes.size(), 2u);
  game.log.TakeErrors();
}

/// Each round begins with a copy of the data folder of a player who has savings, has played a song and is signed in.
class DeviceMutation : public testing::Test {
 protected:
  // Builds the player once for each test, in a process of its own. The tests start from the files
  // alone, with none of this game's state in memory.
  DeviceMutation() {
    InOwnProcess([&] {
      Game game("", original.Path());
      game.StartAtHome();
      account::OnlineService::Instance()->LoginProvider(account::Provider::Facebook, "test");
      game.ui.Type("NameField", "Clara");
      game.ui.Type("PasswordField", "open sesame");
      game.ui.Tap("Create");
      game.host.Advance(2);
      const auto song = GameManager::Instance()->songData->GetSongDataItemById(4);
      LoadIntoScene(game, song, SONG_DIFFICULTY::EASY);
      // Nothing is saved while a song counts as playing, so without this line the results below
      // would not reach the disk.
      Session().IsGamePlaying = false;
      player::PlayerDataService::Instance()->SetUnlockSong(*song);
      // The 50 points in song 4 are what a later test looks for after damaged answers.
      player::PlayerDataService::Instance()->SetPlayerResult(4, {.CurrentScore = 50, .BestScore = 50, .Star = 2});
      player::Record().Set(player::Record().coin, kSavings);
      player::PlayerDataService::Instance()->ForceSave(true, true);
      game.host.Advance(1);
      game.log.TakeErrors();
    });
  }

  /// One start of the game, in which the monkey has its way after `begin`.
  static void Use(const fs::path& folder, uint64_t seed, const std::function<void(Game&, FaultyServers&)>& begin,
                  int frames = 400) {
    InOwnProcess([&] {
      FaultyServers servers;
      Game game("", folder, seed);
      servers.Install();
      Tally tally;
      Monkey monkey(game, servers, tally, seed);
      // Further bad luck would blur the cause of a failure, and a change of luck would clear the
      // fault that `begin` has set on the servers.
      monkey.hasBadLuck = false;
      // The monkey already exists here, so its watch for exceptions covers the start of the game
      // as well.
      begin(game, servers);
      monkey.Play(frames);
      Engine::Current().Quit();
      game.log.TakeErrors();
    });
    // The log lies in the folder, which outlives the process of the game.
    if (HasFailure()) ShowEndOfLog(folder);
  }

  void EachRound(int shortRun, const std::function<void(const fs::path&, uint64_t seed)>& body) {
    // The seed of a round depends on the run seed and the round's number alone, so a failed round
    // can be repeated without those before it. Run seed 3 and round 12 give 3000012.
    const int first = FromEnvironment("TESSALY_FIRST_ROUND", 0);
    for (int round = first; round < first + Rounds(shortRun) && !HasFailure(); ++round) {
      fmt::print("Round {}\n", round);
      const TempFolder copy;
      // A fresh copy each time, so that no round inherits damage from another.
      fs::copy(original.Path(), copy.Path(), fs::copy_options::recursive);
      body(copy.Path(), RunSeed() * 1'000'000 + round);
    }
  }

  TempFolder original;
};

/// Mostly changes what is inside the local encoding, since damage to the encoding itself stops at the first reader.
std::string MutateStored(Mutator& mutator, const std::string& stored) {
  // Text that comes back unchanged was not encoded, and is then mutated as it stands.
  const std::string text = FileUtilities::DecodeData(stored);
  // Of the encoded files, four in five are changed inside and encoded again. One in five is
  // damaged in its encoded form.
  return text == stored || mutator.OneIn(5) ? mutator.Mutate(stored) : FileUtilities::EncodeData(mutator.Mutate(text));
}

TEST_F(DeviceMutation, DamagedSavesPreferencesTablesAndCachesStopNothingAndCostNothing) {
  EachRound(4, [](const fs::path& folder, uint64_t seed) {
    // Keeps what was written, because the game may replace or move its own files once it runs.
    const TempFolder damaged;
    InOwnProcess([&] {
      const TempFolder elsewhere;
      // Encoding needs a host. This one has an empty folder of its own, so that it leaves the
      // player's alone.
      const HeadlessHost forTheKeys({elsewhere.Path()});
      Mutator mutator(seed);
      for (const fs::path& file : FilesBelow(folder)) {
        const std::string name = file.lexically_relative(folder);
        // Only files that the game reads back as data of its own are of interest here, not logs,
        // sound or the server's part.
        if (name.starts_with("server/") || name.starts_with("logs/") || file.extension() == ".ogg") continue;
        // About a third of the files are damaged, which leaves sound ones beside them.
        if (!mutator.OneIn(3)) continue;
        const std::string bytes = MutateStored(mutator, *ReadTextFile(file));
        ReplaceFile(file, bytes, {.durable = false});
        damaged.Write(name, bytes);
      }
    });
    Use(folder, seed, [&](Game& game, FaultyServers&) {
      const fs::path profile = FileName::USER_DATA_PROFILE;
      game.Start();
      // There are three cases. A profile that was refused must be kept byte for byte beside the
      // old name. One that was not damaged must still hold the savings, whatever happened to the
      // other files. One that was damaged but still reads may hold any amount, so nothing is
      // checked.
      if (game.log.Saw("Parse PlayerDataModel failed")) {
        EXPECT_EQ(ReadFile((folder / profile).concat(".damaged")), ReadFile(damaged.Path() / profile));
      } else if (!FileExists(damaged.Path() / profile)) {
        EXPECT_EQ(player::Record().coin, kSavings);
      }
    });
    if (!HasFailure()) return;
    // Names the damaged files of the failed round, since their folder goes away with it.
    for (const fs::path& file : FilesBelow(damaged.Path())) fmt::print("Damaged: {}\n", file.filename().string());
  });
}

/// Changes of the kind that a reader accepts, far more densely than damage to a file would bring them.
template <class Record>
void Distort(Mutator& mutator, Record& record, int oneIn) {
  // Walks over a snapshot, so that changes made to the record on the way do not disturb the loop.
  const Json before = ToJsonValue(record);
  for (const auto& [key, value] : before.items()) {
    // The ID stays, as other data finds a song by it.
    if (key == "ID" || !mutator.OneIn(oneIn)) continue;
    // A success does not end the tries: a later one that reads is laid over it, and each starts
    // from the old value.
    for (int tries = 0; tries < 4; ++tries) {
      // Each field is mutated as an object of its own. A change that does not parse costs that one
      // try and not the whole record.
      const std::string field = mutator.Mutate(DumpJson(Json::object({{key, value}})));
      if (TryFromJson<Record>(field)) FillFromJson(record, field);
    }
  }
  fmt::print("Distorted: {}\n", DumpJson(Json::diff(before, ToJsonValue(record))));
  // A crash would take buffered output with it, and this line is what explains the crash.
  std::fflush(stdout);
}

// Distorts the configs, the player's record and one song after a clean start, then opens that very
// song and hands over to the monkey for 900 frames.
TEST_F(DeviceMutation, OddValuesInRecordsThatStillReadBreakNothing) {
  EachRound(3, [](const fs::path& folder, uint64_t seed) {
    Use(
        folder, seed,
        [&](Game& game, FaultyServers&) {
          Mutator mutator(seed);
          game.Start();
          const auto song = mutator.Pick(GameManager::Instance()->songData->songList);
          // Works on a copy, so that the game receives the finished record in one piece by
          // SetPlayerData() below.
          const auto record = std::make_shared<player::PlayerDataModel>(player::Record());
          Distort(mutator, Configs(), 2);
          Distort(mutator, RemoteConfigs(), 3);
          Distort(mutator, *record, 2);
          Distort(mutator, *song, 3);
          player::PlayerDataService::Instance()->SetPlayerData(record);
          LoadIntoScene(game, song, SONG_DIFFICULTY(mutator.Below(4)));
        },
        900);
  });
}

// Uses the same folder twice: first with servers that garble their answers, then with sound ones.
// What the first start stored from a bad answer shows in the second.
TEST_F(DeviceMutation, DamagedAnswersBreakNeitherThisStartNorTheNext) {
  using namespace PlayerPrefsName;
  EachRound(3, [](const fs::path& folder, uint64_t seed) {
    Use(folder, seed, [&](Game& game, FaultyServers& servers) {
      // Out of date, so that each is downloaded.
      for (const char* version :
           {PREF_CONFIG_GAME_MODEL, PREF_CONFIG_LOCALIZATION_MODEL, PREF_CONFIG_LEVEL_VERSION,
            PREF_CONFIG_INSTRUMENT_VERSION, PREF_CONFIG_LEVEL_REWARD_VERSION, PREF_DAILY_POPUP_CONFIG_VERSION,
            PREF_DAILY_REWARD_CONFIG_VERSION, PREF_SONG_TAB_CONFIG_VERSION, PREF_CHOOSE_ARTIST_CONFIG_VERSION,
            PREF_PERSONAL_TUT_CONFIG_VERSION, PREF_CONFIG_QUEST_VERSION}) {
        Preferences::SetInt(version, 0);
      }
      // A refused table ends the start, so the tables get only some of the rounds.
      constexpr const char* kTargets[] = {"", "/config/", "/v3/", "/functions/", "/remote-config", "/graph", "/a"};
      // Rounds have consecutive seeds and so take the seven targets in turn. Run seed 3 and round
      // 2 give 3000002, which leaves 5 and picks "/graph".
      const std::string target = kTargets[seed % std::size(kTargets)];
      servers.Set(ServerFault::Mutate, seed, Contains("/config/", target) ? 4 : 1, target);
      game.Launch();
    });
    // After a failure the second start would only add noise.
    if (HasFailure()) return;
    Use(folder, seed, [](Game& game, FaultyServers&) {
      game.Start();
      const auto song = player::PlayerDataService::Instance()->GetPlayerSongData(4);
      // At least 50, not exactly, for the monkey may have beaten the score in the first start.
      EXPECT_TRUE(song && song->score >= 50) << "The best score is lost";
    });
  });
}

}  // namespace
}  // namespace tessaly::test
