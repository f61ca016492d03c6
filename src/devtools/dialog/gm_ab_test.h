// The GM dialog's A/B panel. It edits the live records of the remote document, and "Apply" makes the edited document
// the configuration of every later start, until the preferences are cleared.
#pragma once

#include "platform/canvas/controls/button.h"
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/controls/input_field.h"
#include "state/ab_tests/ab_test_model.h"

namespace tessaly::devtools {

/// One editor row.
class GM_InputData : public Component {
 public:
  static void Reflect(Type<GM_InputData>& type);

  /// `onEdit` hears every later change, in place of the earlier listener.
  void Init(const std::string& text, Callback<const std::string&> onEdit);

 private:
  Ref<InputField> field;
  Ref<Node> btnPaste;
};

class GM_ABTest : public Component {
 public:
  static void Reflect(Type<GM_ABTest>& type);

  static bool IsManualSetConfigFB();

 private:
  using Editor = void (*)(state::AbTestModel& test, size_t row, const std::string& text);

  void OnCreated() override;
  void OnEnabled() override { OnActivated(); }
  void OnActivated();

  static const state::AbTestList& GetData();
  void RefreshAbName(const state::AbTestList& tests);
  void Refresh();
  /// Marks the forced option after a change, and otherwise the one that this device runs.
  void RefreshOpsBtn(bool wasChange);
  void OnAbChange(int index);
  void OnStateChange(int index);
  void OnBtnFocusOp_Click(int option);

  void ShowRows(const std::vector<std::string>& texts, Editor edit);
  void OnListData_Click();
  void OnListEvent_Click();
  void OnListPercent_Click();
  void OnDataJson_Click();

  Ref<Label> txtConditionName, txtPercentUser;
  Ref<Dropdown> abName, abState;
  std::vector<Ref<Button>> btnOps;  ///< The first stands for option -1.
  std::vector<Ref<GM_InputData>> fields;
  Color focusOn, focusOff;
  /// Null when the document has no tests.
  std::shared_ptr<state::AbTestModel> model;
};

}  // namespace tessaly::devtools
