/*
 * Lets the monkey loose on the whole game, for players at several stages of their career, and
 * checks that the record on disk still agrees with the one in memory. A first process prepares the
 * player, then further processes start the game on the same data folder until the frames are used
 * up. Nothing in memory outlives a process, so the tally travels back through a file and the
 * player through the data folder. The random choices that shape a run are drawn in the parent,
 * which lets a run seed repeat them.
 */
#include "app/monkey/monkey.h"

#include <gtest/gtest-spi.h>

#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/storage/files.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {
namespace {

/// A `Veteran` has the highest level and money to spend; a `Collector` owns every song too.
NAMED_ENUM(Career, Newcomer, Returning, Veteran, Collector);

/// Every A/B test that changes what a player meets, with the data of its option.
constexpr std::pair<const char*, const char*> kAbTests[] = {
    {"AB_TEST_CHOOSE_ARTIST", "2:ChooseArtist:Page1:ClosingPage"},
    {"AB_TEST_OPTIMIZE_INTRO", "1:Page1:ChooseArtist:ClosingPage"},
    {"AB_TEST_LIMIT_INTRO_CATALOG", "Page2"},
    {"AB_TEST_INTRO_BGM", ""},
    {"AB_TEST_SONG_SUGGESTION", ""},
    {"AB_TEST_SYNCLINE", "0.5:0.25"},
    {"AB_TEST_MOVE_PERFECT_LINE", ""},
    {"AB_TEST_ONLINE_BATTLE", ""},
    {"ABTEST_DAILY_QUEST_WITH_SONG", "{server}/config/questconfig.txt"},
    {"AB_TUTORIAL_SCREEN_POLISH", ""},
    {"AB_TUTORIAL_CDDISC_COVER", ""},
    {"AB_CONTINUE_TILE", ""},
    {"AB_CONTINUE_COUNTDOWN", "3"},
    {"AB_AP_POLISH", ""},
    {"AB_SAGA", ""},
    {"AB_HAPTIC_DEFAULT", "perfect,LightImpact"},
    {"AB_SONGCARD_6STARS", ""},
    {"AB_RESKIN_SONGLIST_03", ""},
    {"AB_UNLOCK_SONG_WATCH_1_VIDEO", ""}};

/// The shipped game, or one with other switches and about half of the A/B tests.
std::string DrawVariant(Dice& dice) {
  // Gives members without the outer braces, since the caller sets them behind the server's address
  // in one object.
  if (dice.OneIn(3)) return R"("usingLumo": true)";
  std::vector<std::string> tests;
  for (const auto& [name, data] : kAbTests) {
    if (dice.OneIn(2)) continue;
    // Doubled braces are how fmt writes a single one.
    tests.push_back(fmt::format(R"({{"abName": "{}", "percentOps": [100], "listData": ["{}"]}})", name, data));
  }
  // Drawn one by one before the call. As arguments they could be evaluated in another order by
  // another compiler, and the same seed would give another variant.
  const bool usingLumo = !dice.OneIn(3);
  const size_t signIn = dice.Below(3);
  const size_t difficulties = dice.Below(4);
  return fmt::format(R"("usingLumo": {}, "servers": {{"remoteConfig": {{"ULS": {}, "levelbot": {},
                        "ABtest": [{{"dataVersion": {}, "data": [{}]}}]}}}})",
                     usingLumo, signIn, difficulties, state::GameConstant::AB_TEST_DATA_MODEL_VERSION,
                     Join(tests, ","));
}

// Each career goes on from the one before: a newcomer has not even started, a returning player has
// been at home, a veteran gets level and money, and a collector the songs on top.
void BeginCareer(Game& game, Career career) {
  if (career == Career::Newcomer) return;
  game.StartAtHome(true);
  if (career == Career::Returning) return;
  const Ref<player::PlayerDataService> service = player::PlayerDataService::Instance();
  player::Record().level = service->MaxUserLevel() - 1;
  service->SetPlayerCoinPlus(20'000);
  service->SetPlayerRubyPlus(500);
  if (career == Career::Collector) {
    for (const auto& song : state::GameManager::Instance()->songData->songList) service->SetUnlockSong(*song);
  }
  // The next start runs in another process and knows only what is on disk.
  service->ForceSave(true, false);
}

// Reads the file itself, past the running service. A missing file counts as an empty record.
player::PlayerDataModel StoredRecord() {
  using core::FileUtilities;
  const std::string stored = FileUtilities::LoadText(state::FileName::USER_DATA_PROFILE).value_or("{}");
  return FromJson<player::PlayerDataModel>(FileUtilities::DecodeData(stored));
}

// Text, so that a failed comparison shows both records in full. A field that is not listed here is
// not compared.
std::string Possessions(const player::PlayerDataModel& record) {
  return fmt::format("level {} and {} points, {} coins, {} diamonds, gifts {} {}, {}, songs {}", record.level,
                     record.exp_next_level, record.coin, record.ruby, ToJson(record.level_reward_claimed),
                     ToJson(record.dailyRewardTracking), record.instrumentNameSelected, ToJson(record.song_data));
}

/// Lists at 0 whatever there is to meet.
void ListGoals(Tally& tally) {
  for (const auto& [kind, folder] : {std::pair("screen", "Screens"), std::pair("dialog", "Dialogs")}) {
    for (const auto& file : std::filesystem::directory_iterator(Assets::Roots().front() / "templates" / folder)) {
      // emplace() leaves an existing count alone, so listing again after every start loses
      // nothing.
      tally.emplace(fmt::format("{} {}", kind, file.path().stem().string()), 0);
    }
  }
  // A start that ended early may have no songs yet.
  if (const auto& songs = state::GameManager::Instance()->songData) {
    for (const auto& song : songs->songList) tally.emplace(fmt::format("song {:02}", song->ID), 0);
  }
}

// Sorts each kind into met and missed by its count: "song 07" at 3 prints as "07 x3", while one at
// 0 goes behind "not". Controls get their number only.
void Report(const Tally& tally) {
  for (const std::string kind : {"screen", "dialog", "song", "difficulty", "stars", "control", "did", "error"}) {
    std::vector<std::string> met, missed;
    for (const auto& [thing, count] : tally) {
      if (!thing.starts_with(kind + " ")) continue;
      const std::string name = thing.substr(kind.size() + 1);
      count > 0 ? met.push_back(fmt::format("{} x{}", name, count)) : missed.push_back(name);
    }
    fmt::print("{}: {} of {}", kind, met.size(), met.size() + missed.size());
    if (kind != "control") fmt::print(": {}{}{}", Join(met, ", "), missed.empty() ? "" : "; not ", Join(missed, ", "));
    fmt::print("\n");
  }
}

TEST(Monkey, NoticesAScreenThatTakesNoInput) {
  FaultyServers servers;
  Game game;
  game.StartAtHome();
  // Back would open a dialog above it.
  ui::UIHost::Instance()->SetEnabled(false);
  // The overlay leaves no control within reach, and with the host disabled Back offers no way
  // round it.
  ui::UIHost::Instance()->ShowLoadingOverlay(true);
  Tally tally;
  Monkey monkey(game, servers, tally, 1);
  monkey.hasBadLuck = false;
  // The frames must cover more than 31 s of unscaled time, since the watch allows one second
  // beyond its limit. The fixed seed and the absence of bad luck keep the outcome the same.
  EXPECT_NONFATAL_FAILURE(monkey.Play(1400), "Nothing has taken input for 30 s");
  game.log.TakeErrors();
}

class MonkeyTest : public testing::TestWithParam<Career> {};

/// One device over many starts of the game. Some end in a kill, and some are followed by the loss of the player's file,
/// after which the cloud and the device disagree.
TEST_P(MonkeyTest, CannotBreakTheGame) {
  const int frames = FromEnvironment("TESSALY_MONKEY_FRAMES", 2000);
  // The career is part of the seed, so the four instances play differently under one run seed.
  Dice dice(RunSeed() * 100 + int(GetParam()));
  const TempFolder data, notes;
  // Chosen once for all starts, so that the address in the settings stays the same for the device.
  const int port = dice.OneIn(3) ? 0 : FaultyServers::FreePort();
  const std::string variant = DrawVariant(dice);
  const auto settings = [&](const FaultyServers& servers) {
    return fmt::format(R"({{"server": "{}", {}}})", servers.Address(), variant);
  };
  // The career is made without a monkey. Of this process only the data folder remains.
  InOwnProcess([&] {
    FaultyServers servers(port);
    Game game(settings(servers), data.Path());
    servers.Install();
    BeginCareer(game, GetParam());
    game.log.TakeErrors();
  });

  Tally tally{{"frames", 0}};
  for (int start = 0; tally["frames"] < frames && !HasFailure(); ++start) {
    // Seed, length and ending are drawn out here, because draws made in the child would not move
    // these dice on.
    const uint64_t seed = dice.Next();
    // With 2000 frames asked for and 1500 played, the next start gets at most 500, whatever is
    // drawn.
    const int length = std::min(frames - tally["frames"], dice.Between(500, 8000));
    const bool isKilled = dice.OneIn(4);
    InOwnProcess([&] {
      FaultyServers servers(port);
      Game game(settings(servers), data.Path(), seed);
      servers.Install();
      // Each start lies 15 hours after the one before, counted from the host's own time: start 2
      // is 30 hours ahead. So days pass between starts.
      game.host.SetUtcMicroseconds(game.host.UtcMicroseconds() + start * int64_t(15 * 3600e6));
      Monkey monkey(game, servers, tally, seed);
      game.Launch();
      monkey.Play(length);
      ++tally[isKilled ? "did start and kill" : "did start and quit"];
      ListGoals(tally);
      // Written before either ending, as a kill leaves no later chance.
      notes.Write("tally", ToJson(tally));
      // _exit() runs no destructors and no exit handlers, so nothing gets saved on the way out.
      // After a failure the process ends in the usual way instead.
      if (isKilled && !HasFailure()) _exit(0);
      // The save on quitting needs a working disk, or the comparison below would fail for the
      // wrong reason.
      monkey.EndBadLuck();
      // Asked before the test's own Quit(), so that it tells what the game wanted.
      const bool isAskedToQuit = Engine::Current().IsQuitRequested();
      Engine::Current().Quit();
      // A short start may end before the player's record exists.
      if (player::PlayerDataService::Instance()->IsInit()) {
        EXPECT_TRUE(player::Record().coin >= 0 && player::Record().ruby >= 0) << "The player is in debt";
        // The way out of the full disk's dialog saves nothing.
        if (!isAskedToQuit) {
          EXPECT_EQ(Possessions(StoredRecord()), Possessions(player::Record()));
        }
      }
      game.log.TakeErrors();
    });
    if (HasFailure()) ShowEndOfLog(data.Path());
    // Takes over the child's counts. The parent's own copy has not changed meanwhile.
    tally = FromJson<Tally>(ReadTextFile(notes.Path() / "tally").value_or("{}"));
    if (dice.OneIn(8)) std::filesystem::remove(data.Path() / state::FileName::USER_DATA_PROFILE);
  }

  fmt::print("Seed {}, {} frames, {}\n", RunSeed(), tally["frames"], Join(Words(variant), " "));
  Report(tally);
  // A monkey that never tapped would pass without having tested much.
  EXPECT_GT(tally["did tap"], 0);
}

// With the empty prefix a test is called MonkeyTest.CannotBreakTheGame/Veteran, which is the name
// to filter by.
INSTANTIATE_TEST_SUITE_P(, MonkeyTest,
                         testing::Values(Career::Newcomer, Career::Returning, Career::Veteran, Career::Collector),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace tessaly::test
