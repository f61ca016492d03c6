/*
 * Checks how A/B tests are drawn and remembered, how the game configuration is stored, and how
 * combo bonuses are parsed. Each call of Start acts as a new launch: it replaces the remote
 * document and the controller, while stored draws and the list of events carry over. Tests that
 * call it repeatedly therefore depend on the order of the calls.
 */
#include "core/files/file_utilities.h"
#include "platform/data/json.h"
#include "platform/storage/preferences.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"
#include "support/engine_test.h"

namespace tessaly::state {
namespace {

using testing::ElementsAre;
using testing::Pair;

class StateTest : public test::EngineTest {
 protected:
  /// One start of the game with these tests in the remote document.
  AbtestController& Start(const std::string& tests, bool settled = true) {
    RemoteConfigs() = FromJson<GameConfigFirebase>(
        R"({"ABtest":[{"dataVersion":1,"data":[{"abName":"AB_SAGA"}]},{"dataVersion":0,"data":[)" + tests + "]}]}");
    // Forgets everything in memory, the listener included, so it must be added again before the
    // run that may draw.
    controller = {};
    controller.Drawn.Add(Unowned([this](const std::string& name) { events.push_back(name); }));
    controller.RunAbSystem(settled);
    return controller;
  }

  // `more` is put in before the closing brace and must begin with its own comma.
  static std::string Polish(const std::string& state, const std::string& more = "") {
    return R"({"abName":"AB_AP_POLISH","percentUserAb":101,"eventName":["a","b"],"listData":["x","y"],"state":")" +
           state + "\"" + more + "}";
  }

  AbtestController controller;
  std::vector<std::string> events;
};

TEST_F(StateTest, ADrawnOptionIsKeptWhileItsTestRuns) {
  EXPECT_EQ(Start(Polish("RUN", R"(,"percentOps":[0,100])") + R"(,null,{"abName":"NEWER"})")
                .GetOptionAb(ABName::AB_AP_POLISH),
            1);
  EXPECT_FALSE(controller.IsIn(ABName::AB_SAGA));
  EXPECT_TRUE(log.Saw("*AB test UNDEFINED: NEWER"));

  // Each start follows from the one before. New weights don't redraw "y"; STOP and the lower-case
  // "run" give nothing; FOCUS takes the first option, or none when focusOp is outside the two. RUN
  // then brings "y" back, so the draw was kept throughout.
  const std::pair<std::string, std::string> laterStarts[] = {
      {Polish("RUN", R"(,"percentOps":[100,0])"), "y"},
      {Polish("STOP"), ""},
      {Polish("run"), ""},
      {Polish("FOCUS"), "x"},
      {Polish("FOCUS", R"(,"focusOp":5)"), ""},
      {Polish("RUN"), "y"},
  };
  for (const auto& [tests, data] : laterStarts)
    EXPECT_EQ(Start(tests).GetDataOptionAb(ABName::AB_AP_POLISH), data) << tests;
  // One event in seven starts: only the first one drew.
  EXPECT_THAT(events, ElementsAre("b"));
}

TEST_F(StateTest, AFirstRunWithoutTheRemoteDocumentNeverDraws) {
  EXPECT_FALSE(Start(Polish("RUN"), false).IsIn(ABName::AB_AP_POLISH));
  // The document is there this time, but the first run has already settled that this player stays
  // out.
  EXPECT_FALSE(Start(Polish("RUN")).IsIn(ABName::AB_AP_POLISH));
}

TEST_F(StateTest, DrawsFollowTheirWeights) {
  Start(R"({"abName":"AB_SAGA","state":"RUN","percentUserAb":0})");
  EXPECT_THAT(events, ElementsAre("Ab_Current"));

  std::array<int, 4> counts{};
  for (int draw = 0; draw < 2000; ++draw) ++counts[AbtestController::GetIndexRandom({50, 0, 30, 20})];
  // Half of 2000 draws is 1000, with a standard deviation of about 22, so a margin of 80 rarely
  // fails by chance.
  EXPECT_NEAR(counts[0], 1000, 80);
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[3], 400, 80);
  // With no weight to hit, the last index is the result.
  EXPECT_EQ(AbtestController::GetIndexRandom({0, 0, 0}), 2);
  EXPECT_EQ(AbtestController::GetIndexRandom({9000, 101, 9000}), 1);
}

TEST_F(StateTest, TheStoredConfigurationHoldsNoAddressFromTheSettings) {
  Configs() = FromJson<GameConfigModel>(R"({"MaxLevel":30,"hapticState":3})");
  EXPECT_EQ(Configs().soundFontURL, Settings::Server() + "/SoundFont/");
  ASSERT_TRUE(GameManager::Instance()->SaveGameConfigData());
  EXPECT_EQ(core::FileUtilities::DecodeData(*core::FileUtilities::LoadText("gameconfig")),
            R"({"MaxLevel":30,"hapticState":3})");

  // Cleared first, so the value checked below can come only from the file.
  Configs() = {};
  EXPECT_TRUE(GameManager::Instance()->LoadGameConfigDataFromLocal());
  EXPECT_EQ(Configs().hapticState, HapticState::PERFECT);
}

TEST_F(StateTest, ABadComboBonusIsSkipped) {
  // The second 10 is a duplicate and loses to the first; "x" has no comma and "20," no amount.
  const CoinBonusConfig bonus{.combo = {"10,5", "10,6", "x", "20,", "30,7"}};
  EXPECT_THAT(bonus.GetComboDic(), ElementsAre(Pair(10, 5), Pair(30, 7)));
}

}  // namespace
}  // namespace tessaly::state
