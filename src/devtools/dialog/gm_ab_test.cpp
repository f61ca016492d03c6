/*
 * Shows one A/B test of the remote configuration at a time and writes edits straight into its
 * record. Activation fills the list of names and picks the first test; choosing another name swaps
 * `model` and redraws the controls from it. The data, event, percent and JSON views share one set
 * of editor rows, each handing `ShowRows` its texts and a function that writes a changed text
 * back. Edits stay in memory until an apply button stores the document and marks it as manual.
 */
#include "devtools/dialog/gm_ab_test.h"

#include <algorithm>

#include "devtools/console/cheats.h"
#include "platform/base/text.h"
#include "platform/canvas/image.h"
#include "platform/storage/preferences.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/services/firebase_manager.h"

namespace tessaly::devtools {
namespace {

using state::AbtestController;
using state::AbTestModel;
using state::PlayerPrefsName::MANUAL_AB_CONFIG;

// A position here is also the position in the `abState` dropdown: `OnStateChange` turns 2 into
// "RUN", and `Refresh` turns "RUN" back into 2.
const std::vector<std::string> Ab_State = {"FOCUS", "STOP", "RUN"};

// The mark is set only after the document has been saved, and the preferences are saved before the
// caller quits.
void StoreDocument() {
  telemetry::FirebaseManager::Instance()->GM_SaveCurrentConfig();
  Preferences::SetInt(MANUAL_AB_CONFIG, 1);
  Preferences::Save();
}

void ExitGame() { Engine::Current().RequestQuit(); }

void OnApply_Click() {
  StoreDocument();
  ExitGame();
}

// The clear comes first, because after the store it would also wipe the mark that makes the next
// start use the edited document.
void OnApplyAndClear_Click() {
  cheats::ClearAllAndQuit();
  StoreDocument();
}

}  // namespace

REGISTER_CLASS(GM_InputData);
REGISTER_CLASS(GM_ABTest);

void GM_InputData::Reflect(Type<GM_InputData>& type) {
  type.Field("field", &GM_InputData::field).Field("btnPaste", &GM_InputData::btnPaste);
}

// The order matters: the old listener goes before the text is set, or it would write the new text
// into the record it was made for. The new one is added last, so that it hears edits and not this
// first text.
void GM_InputData::Init(const std::string& text, Callback<const std::string&> onEdit) {
  field->onValueChanged.Clear();
  field->SetText(text);
  field->onValueChanged.Add(std::move(onEdit));
  if (btnPaste) btnPaste->SetActive(false);
}

void GM_ABTest::Reflect(Type<GM_ABTest>& type) {
  type.Field("txtConditionName", &GM_ABTest::txtConditionName)
      .Field("txtPercentUser", &GM_ABTest::txtPercentUser)
      .Field("abName", &GM_ABTest::abName)
      .Field("state", &GM_ABTest::abState)
      .Field("btnOps", &GM_ABTest::btnOps)
      .Field("fields", &GM_ABTest::fields)
      .Field("focusOn", &GM_ABTest::focusOn)
      .Field("focusOff", &GM_ABTest::focusOff)
      .Method("OnListData_Click", &GM_ABTest::OnListData_Click)
      .Method("OnListEvent_Click", &GM_ABTest::OnListEvent_Click)
      .Method("OnListPercent_Click", &GM_ABTest::OnListPercent_Click)
      .Method("OnDataJson_Click", &GM_ABTest::OnDataJson_Click)
      .Method("OnApply_Click", &OnApply_Click)
      .Method("OnApplyAndClear_Click", &OnApplyAndClear_Click)
      .Method("ExitGame", &ExitGame);
}

// The fallback of -1 makes a preference that was never written read as false.
bool GM_ABTest::IsManualSetConfigFB() { return Preferences::GetInt(MANUAL_AB_CONFIG, -1) == 1; }

const state::AbTestList& GM_ABTest::GetData() {
  const state::AbTestList& tests = *state::RemoteConfigs().GetListAllAbtest();
  Log::Info("  {}", tests.size());
  return tests;
}

void GM_ABTest::OnCreated() {
  // Buttons count from -1, so the third one is labelled "1" and forces option 1. The handler
  // copies `option`, as the loop goes on changing it.
  for (int option = -1; const Ref<Button>& button : btnOps) {
    button->GetNode().GetInChildren<Label>(Search::All)->SetText(std::to_string(option));
    button->onClick.Add(this, [this, option] { OnBtnFocusOp_Click(option); });
    ++option;
  }
  abName->onValueChanged.Add(this, &GM_ABTest::OnAbChange);
}

void GM_ABTest::OnActivated() {
  RefreshAbName(GetData());
  // `RefreshAbName` moves the list without notifying, so the first test has to be chosen by hand.
  OnAbChange(0);
  // The states are given anew after the refresh; the list keeps the position that the refresh chose.
  abState->SetOptions(Ab_State);
  // Activation can happen many times; without the clear, each one would add another listener.
  abState->onValueChanged.Clear();
  abState->onValueChanged.Add(this, &GM_ABTest::OnStateChange);
  if (const auto profile = AbtestController::Instance()->GetModelAbInAll(state::ABName::CONFIG_PROFILE_NAME)) {
    txtConditionName->SetText("Profile name: " + Join(profile->listData, ", "));
  }
}

void GM_ABTest::RefreshAbName(const state::AbTestList& tests) {
  std::vector<std::string> names;
  // Names keep the order of the tests, which lets `OnAbChange` use the dropdown's index on the
  // list itself.
  for (const auto& test : tests) names.push_back(test->abName);
  abName->SetOptions(std::move(names));
  abName->SetValueWithoutNotify(0);
}

void GM_ABTest::OnAbChange(int index) {
  const state::AbTestList& tests = GetData();
  // With no tests, index 0 is not below size 0, so `model` becomes null and the panel shows "No
  // tests".
  model = index < int(tests.size()) ? tests[index] : nullptr;
  Refresh();
}

void GM_ABTest::OnStateChange(int index) {
  if (model) model->state = Ab_State.at(index);
}

void GM_ABTest::Refresh() {
  RefreshOpsBtn(false);
  OnListData_Click();
  txtPercentUser->SetText(model ? fmt::format("{}%", model->percentUserAb) : "No tests");
  if (!model) return;
  const auto found = std::ranges::find(Ab_State, model->state);
  const int index = found == Ab_State.end() ? -1 : int(found - Ab_State.begin());
  Log::Info("index: {}  {}  {}", index, model->state, model->abName);
  // Kept against corrupted data: a state that the list lacks has no entry, and moving the list would set FOCUS.
  if (index >= 0) abState->SetValue(index);
}

void GM_ABTest::RefreshOpsBtn(bool wasChange) {
  const int chosen = model ? AbtestController::Instance()->GetOptionAb(model->GetAbName()) : -1;
  Log::Info("chooseOp {}", chosen);
  // Only `OnBtnFocusOp_Click` passes true, and it has a model by then.
  const int marked = wasChange ? model->focusOp : chosen;
  for (int option = -1; const Ref<Button>& button : btnOps) {
    // A test with two weights has options 0 and 1, so the first three buttons show (-1, 0 and 1)
    // and the rest hide. Without a model all of them hide, which keeps clicks from reaching the
    // handler below.
    button->GetNode().SetActive(model && option < int(model->percentOps.size()));
    button->Get<Image>()->color = option++ == marked ? focusOn : focusOff;
  }
}

void GM_ABTest::OnBtnFocusOp_Click(int option) {
  Log::Info("Before: {}", model->focusOp);
  model->focusOp = option;
  Log::Info("After: {}", model->focusOp);
  RefreshOpsBtn(true);
}

void GM_ABTest::ShowRows(const std::vector<std::string>& texts, Editor edit) {
  for (size_t row = 0; row < fields.size(); ++row) {
    fields[row]->GetNode().SetActive(row < texts.size());
    if (row >= texts.size()) continue;
    // The listener holds the record that was chosen when the rows were filled, so a later change
    // of `model` cannot redirect its edits.
    fields[row]->Init(texts[row],
                      Unowned([test = model, row, edit](const std::string& text) { edit(*test, row, text); }));
  }
}

// Unlike the other three views, this one also runs without a model: the empty list hides every
// row.
void GM_ABTest::OnListData_Click() {
  ShowRows(model ? model->listData : std::vector<std::string>(),
           [](AbTestModel& test, size_t row, const std::string& text) { test.listData.at(row) = text; });
}

void GM_ABTest::OnListEvent_Click() {
  if (!model) return;
  ShowRows(model->eventName,
           [](AbTestModel& test, size_t row, const std::string& text) { test.eventName.at(row) = text; });
}

void GM_ABTest::OnListPercent_Click() {
  if (!model) return;
  std::vector<std::string> texts;
  for (const int weight : model->percentOps) texts.push_back(std::to_string(weight));
  ShowRows(texts, [](AbTestModel& test, size_t row, const std::string& text) {
    const std::optional<int> weight = ParseInt(text);
    // A text that does not parse is logged and leaves the last good weight in place.
    if (!weight) return Log::Error("\"{}\" is not a whole number", text);
    test.percentOps.at(row) = *weight;
  });
}

void GM_ABTest::OnDataJson_Click() {
  if (!model) return;
  // There is a single text, so only the first row shows and the editor ignores the row number.
  ShowRows({model->dataJsonStr}, [](AbTestModel& test, size_t, const std::string& text) { test.dataJsonStr = text; });
}

}  // namespace tessaly::devtools
