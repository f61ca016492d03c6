// The log as the GM dialog shows it: the capture, which runs long before the dialog is built, its rows and their view.
#pragma once

#include <deque>

#include "platform/canvas/controls/button.h"
#include "platform/canvas/label.h"
#include "ui/binding/observable_model.h"

namespace tessaly::devtools {

using LogInfo = LogEntry;

class ListItemData : public ui::ObservableModel {
 public:
  static void Reflect(Type<ListItemData>& type);

  explicit ListItemData(LogInfo info);

  /// Switch `Name` to the whole line with its trace, and back to the end of the line.
  void AddTrace();
  void RemoveTrace();

  std::string Name;
  tessaly::Color Color;
  bool IsExpanded = false;
  LogInfo currentLogInfo;
};

/// A line of text and its colour, for a template to bind.
struct GM_Debug_Model : ui::ObservableModel {
  static void Reflect(Type<GM_Debug_Model>& type);

  std::string DebugLog;
  Color DebugType;
};

/// Keeps the newest lines that are logged while its node is active. It stands on `GameManager::GMUI`.
class GMLogCapture : public Component {
 public:
  /// A long run logs without end; past this many rows the oldest go.
  static constexpr size_t kMaxRows = 2000;

  const std::deque<std::shared_ptr<ListItemData>>& Rows() const { return rows; }
  void Clear();

  /// True when rows left the front, so that every index now names another row.
  Event<bool> Changed;

 private:
  void OnStarted() override;
  void OnLogCallback(const LogInfo& info);

  std::deque<std::shared_ptr<ListItemData>> rows;
};

class ListItemUI : public Component {
 public:
  static void Reflect(Type<ListItemUI>& type);

  void SetDisp(std::shared_ptr<ListItemData> row);
  /// Sets the row's flag and leaves its text.
  void SetIsExpanded(bool expanded);
  /// Shows or hides the trace, and copies the new text to the clipboard.
  void SetIsExpaned();

 private:
  void OnCreated() override;
  void OnLateFrame() override;
  void ShowText();

  Ref<Button> buttonUI;
  Ref<Label> textUI;
  std::shared_ptr<ListItemData> data;
  bool isNeedUpdateSize = false;
};

}  // namespace tessaly::devtools
