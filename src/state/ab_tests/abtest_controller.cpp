/*
 * Sorts the player into A/B tests and answers which option applies. RunAbSystem clears unknown
 * tests from the configured list, draws or restores a running test, then adds those in focus. The
 * lookups of the player's option read the list built this way, so before that run they find no
 * test. A draw is stored as JSON in the preferences, where later starts look for it.
 */
#include "state/ab_tests/abtest_controller.h"

#include <algorithm>
#include <numeric>

#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/storage/preferences.h"
#include "platform/time/random.h"
#include "state/constants/game_constant.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"

namespace tessaly::state {
namespace {

constexpr int kCertainWeight = 101;

// Each entry is dereferenced, so the list must hold no null; GetListAllAbtest strips them. Of two
// tests with one name the first wins, which puts a drawn test before one in focus.
std::shared_ptr<AbTestModel> FindTest(const AbTestList& tests, ABName name) {
  const auto test = std::ranges::find(tests, name, &AbTestModel::GetAbName);
  return test == tests.end() ? nullptr : *test;
}

int Sum(const std::vector<int>& weights) { return TruncateToInt(std::accumulate(weights.begin(), weights.end(), 0.0)); }

bool HasIndex(const std::vector<std::string>& list, int index) { return index >= 0 && index < std::ssize(list); }

}  // namespace

void AbtestController::RunAbSystem(bool remoteConfigOk) {
  RemoveABUndefined();
  const bool firstRun = Preferences::GetInt(GameConstant::CHECK_NEW_USER_FOR_AB_TEST, -1) == -1;
  if (firstRun) {
    Preferences::SetInt(GameConstant::CHECK_NEW_USER_FOR_AB_TEST, 1);
    Preferences::Save();
  }
  // The new-player mark is already saved, whatever remoteConfigOk says, so a first run without the
  // configuration uses up its only chance to draw.
  if (firstRun && remoteConfigOk) {
    DrawNewPlayer();
  } else {
    RestoreDraw();
  }

  // Focus applies to old and new players alike; applyFor only alters the log line.
  for (const auto& test : TestsInForce()) {
    if (test->GetState() != AbTestState::FOCUS) continue;
    listAllAbtestModel.push_back(test);
    const char* audience = firstRun && test->applyFor == "newuser" ? "newuser" : "alluser";
    Log::Info("focus {} {} focus {}", audience, test->abName, test->focusOp);
  }

  std::string summary;
  for (const auto& test : listAllAbtestModel) summary += fmt::format("{} focus {} -- ", test->abName, test->focusOp);
  Log::Info("isNewUser {} allAbtest {}", BoolText(firstRun), summary);
  init = true;
}

void AbtestController::DrawNewPlayer() {
  // Slot 0 stands for the players who are in no test.
  AbTestList slots{nullptr};
  std::vector<int> weights{0};
  for (const auto& test : TestsInForce()) {
    if (test->GetState() != AbTestState::RUN) continue;
    slots.push_back(test);
    weights.push_back(test->percentUserAb);
  }
  if (slots.size() == 1) return;
  // Running tests of 5 and 10 percent give the weights {85, 5, 10}. From a sum of 100 up, slot 0
  // weighs 0 and cannot be drawn, because slot 1 starts at the same point.
  weights[0] = 100 - std::clamp(Sum(weights), 0, 100);

  const std::shared_ptr<AbTestModel> test = slots[GetIndexRandom(weights)];
  if (!test) return Drawn.Raise(TrackingName::Ab_Current);
  listAllAbtestModel.push_back(test);
  AbtestOptionChoosed(*test);
  Log::Info("{} focusOp {}", test->abName, test->focusOp);
}

void AbtestController::RestoreDraw() {
  const std::string text = Preferences::GetString(GameConstant::MODEL_ABTEST);
  if (text.empty()) return;
  const auto stored = TryFromJson<std::shared_ptr<AbTestModel>>(text).value_or(nullptr);
  if (!stored) return Log::Info("parse Json MODEL_ABTEST error");
  for (const auto& test : TestsInForce()) {
    if (test->abName != stored->abName || test->GetState() != AbTestState::RUN) continue;
    // The stored copy goes in, not the configured one, so the player keeps the drawn option along
    // with the texts saved with it.
    listAllAbtestModel.push_back(stored);
    Log::Info("old user update model {} focus {}", stored->abName, stored->focusOp);
  }
}

void AbtestController::AbtestOptionChoosed(AbTestModel& test) {
  // Must come before ToJson below, since a later start takes the option from the stored focusOp.
  test.focusOp = GetIndexRandom(test.percentOps);
  if (HasIndex(test.eventName, test.focusOp)) {
    Log::Info("ab choose event{}", test.eventName[test.focusOp]);
    Drawn.Raise(test.eventName[test.focusOp]);
  } else {
    Log::Info("eventName error");
  }
  Preferences::SetString(GameConstant::MODEL_ABTEST, ToJson(test));
  Preferences::Save();
}

int AbtestController::GetIndexRandom(const std::vector<int>& weights) {
  const int drawn = Random::Range(0, Sum(weights));
  int choice = 0;
  int64_t start = 0;
  // The last slot that starts at or below the drawn number wins: {50, 25, 25} start at 0, 50 and
  // 75, so 60 picks slot 1.
  for (int slot = 0; slot < std::ssize(weights); start += weights[slot++]) {
    if (weights[slot] == kCertainWeight) return slot;
    if (start <= drawn) choice = slot;
  }
  return choice;
}

int AbtestController::GetOptionAb(ABName name) const {
  const auto test = FindTest(listAllAbtestModel, name);
  return test ? test->focusOp : -1;
}

std::string AbtestController::GetDataOptionAb(ABName name) const {
  const auto test = FindTest(listAllAbtestModel, name);
  return test && HasIndex(test->listData, test->focusOp) ? test->listData[test->focusOp] : "";
}

std::shared_ptr<AbTestModel> AbtestController::GetModelAbInAll(ABName name) { return FindTest(TestsInForce(), name); }

void AbtestController::RemoveAb(ABName name) { std::erase(TestsInForce(), GetModelAbInAll(name)); }

void AbtestController::RemoveABUndefined() {
  // RemoveAb takes out only the first match, so this repeats until none is left.
  while (const auto test = GetModelAbInAll(ABName::UNDEFINED)) {
    Log::Info("*AB test UNDEFINED: {}", test->abName);
    RemoveAb(ABName::UNDEFINED);
  }
}

AbTestList& AbtestController::TestsInForce() {
  // Fetched once and then kept, so a list taken before the remote values arrive would stay in use.
  if (!listTestFromCfg) listTestFromCfg = RemoteConfigs().GetListAllAbtest();
  return *listTestFromCfg;
}

}  // namespace tessaly::state
