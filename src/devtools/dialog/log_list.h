// The log as the GM dialog shows it: the capture, which runs long before the dialog is built, its rows and their view.
#pragma once

#include "platform/canvas/controls/button.h"
#include "platform/canvas/label.h"
#include "ui/binding/observable_model.h"

namespace tessaly::devtools {

using LogInfo = LogEntry;

class ListItemData : public ui::ObservableModel {
 public:
  static void Reflect(Type<ListItemData>& type);

  explicit ListItemData(const LogInfo& info);

  /// Switch `Name` to the whole line with its trace, and back to the end of the line.
  void AddTrace();
  void RemoveTrace();

  std::string Name;
  tessaly::Color Color;
  bool IsExpanded = false;
  std::string text;
  std::string trace;
};

/// A line of text and its colour, for a template to bind.
struct GM_Debug_Model : ui::ObservableModel {
  static void Reflect(Type<GM_Debug_Model>& type);

  std::string DebugLog;
  Color DebugType;
};

/// Keeps the newest lines that are logged while its node is active. It stands on `GameManager::GMUI`. A line is kept
/// in storage made when the capture is, so that logging allocates nothing here; the row that the dialog shows for it is
/// made when the dialog first asks.
class GMLogCapture : public Component {
 public:
  /// Kept so that memory never runs out (a crash): a long run logs without end, and a list without a bound would grow
  /// with it. Past this many rows, or this many bytes of text, the oldest go.
  static constexpr size_t kMaxRows = 2000;
  static constexpr size_t kTextBytes = 256 << 10;
  /// Kept against a crash: a line longer than the store would run past its end. A longer line keeps its start; a
  /// sixteenth of the store, so that one line never empties the list.
  static constexpr size_t kMaxLineBytes = 16 << 10;

  size_t RowCount() const { return count; }
  /// Its texts last until the line leaves.
  LogInfo Line(size_t index) const;
  /// The same row for as long as its line is kept.
  const std::shared_ptr<ListItemData>& Row(size_t index);
  void Clear();

  /// True when rows left the front, so that every index now names another row.
  Event<bool> Changed;

 private:
  struct Kept {
    LogType type = LogType::Log;
    size_t start = 0, textBytes = 0, traceBytes = 0;
    std::shared_ptr<ListItemData> row;
  };

  void OnStarted() override;
  void OnLogCallback(const LogInfo& info);
  Kept& At(size_t index) { return kept[(first + index) % kMaxRows]; }
  const Kept& At(size_t index) const { return kept[(first + index) % kMaxRows]; }
  /// Where `bytes` more can go, once the oldest lines in the way are dropped.
  size_t MakeRoom(size_t bytes, bool& dropped);
  void DropOldest();

  std::vector<Kept> kept = std::vector<Kept>(kMaxRows);
  std::vector<char> text = std::vector<char>(kTextBytes);
  size_t first = 0, count = 0;
  /// Where the next line's text goes; the texts lie in the order of their lines, round the end and back.
  size_t textEnd = 0;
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
