/*
 * Writes the player's A/B test groups into the configuration record that is already in memory, so
 * that record must be loaded first. Plain on/off tests run through a table that pairs each test
 * with a flag, while tests that carry data have it parsed into numbers or into a haptic mode and
 * pattern. The groups must be settled before this runs, since it asks the test controller for each
 * of them.
 */
#include "startup/ab_options.h"

#include "platform/base/text.h"
#include "platform/device/device.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"

namespace tessaly::startup {
namespace {

using namespace state;
using enum ABName;

// One loop serves every row through the member pointer, so a new on/off test needs a row here and
// no other code in this step.
constexpr std::pair<ABName, bool GameConfigModel::*> kSwitches[] = {
    {AB_TEST_ONLINE_BATTLE, &GameConfigModel::EnableABOnlineBattle},
    {AB_TUTORIAL_SCREEN_POLISH, &GameConfigModel::EnablePolishTut},
    {AB_CONTINUE_TILE, &GameConfigModel::EnableContinueTile},
    {AB_TUTORIAL_CDDISC_COVER, &GameConfigModel::EnableCdTut},
    {AB_AP_POLISH, &GameConfigModel::EnablePolishActionPhase},
    {AB_SAGA, &GameConfigModel::EnableABEventSaga},
    {AB_HAPTIC_DEFAULT, &GameConfigModel::EnableHaptic},
    {AB_SONGCARD_6STARS, &GameConfigModel::EnableSong6Star},
    {AB_SONG_RECOMMEND, &GameConfigModel::EnableSongRecommend},
    {AB_RESKIN_SONGLIST_03, &GameConfigModel::EnableReskinSongList03},
    {AB_UNLOCK_SONG_WATCH_1_VIDEO, &GameConfigModel::EnableWatch1Video},
};

// Text that does not parse keeps the value that the configuration had.
void SetIfNumber(float& setting, std::string_view text) { setting = ParseFloat(text).value_or(setting); }

/// The data is a mode and a pattern, as in "perfect,LightImpact".
void ApplyHaptics(const std::string& data) {
  // The number just after None marks a pattern name that the enum does not know.
  constexpr int kUnknownPattern = int(HapticType::None) + 1;
  const std::vector<std::string> parts = Split(data, ',');
  const std::string mode = ToLower(parts[0]);
  // The mode is compared in lower case, and "alway" only as a beginning, so "Always" matches it. A
  // word that fits no case gives OFF.
  Configs().hapticState = mode == "on"                ? HapticState::ON
                          : mode == "perfect"         ? HapticState::PERFECT
                          : mode.starts_with("alway") ? HapticState::ALWAYS
                                                      : HapticState::OFF;
  // A mode without a pattern keeps the pattern that the game had.
  if (parts.size() < 2) return;
  const std::optional<HapticType> pattern = ParseEnum<HapticType>(parts[1]);
  GameManager::Instance()->hapticType = pattern ? int(*pattern) : kUnknownPattern;
}

}  // namespace

void CheckABTestGameConfig() {
  AbtestController& tests = *AbtestController::Instance();
  GameConfigModel& config = Configs();
  if (const auto profile = tests.GetModelAbInAll(CONFIG_PROFILE_NAME)) Log::Info("{}", Join(profile->listData, ", "));

  // With OR, a flag that the configuration has already set stays set for players outside the test.
  for (const auto& [test, feature] : kSwitches) config.*feature |= tests.IsIn(test);
  Session().isMovePerfectLine |= tests.IsIn(AB_TEST_MOVE_PERFECT_LINE);
  // Both distances must be present: "0.5:0.2" sets them to 0.5 and 0.2, while "0.5" alone changes
  // neither.
  if (const auto distances = Split(tests.GetDataOptionAb(AB_TEST_SYNCLINE), ':'); distances.size() >= 2) {
    SetIfNumber(config.distanceChangeSyncLine, distances[0]);
    SetIfNumber(config.distanceForMiniSync, distances[1]);
  }
  SetIfNumber(config.continueCountDown, tests.GetDataOptionAb(AB_CONTINUE_COUNTDOWN));
  // The check matters because an unknown mode means OFF, which would otherwise reach players
  // outside the test.
  if (tests.IsIn(AB_HAPTIC_DEFAULT)) ApplyHaptics(tests.GetDataOptionAb(AB_HAPTIC_DEFAULT));
}

}  // namespace tessaly::startup
