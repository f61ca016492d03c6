/*
 * Captures log lines in fixed storage and turns them into rows that can be expanded. Each logged
 * line is cut to size, its text and trace are copied into a ring of bytes, and its place is noted
 * in a ring of records; the oldest lines go when either runs short. `Changed` then tells the
 * dialog, which asks for rows by index, and a view sizes itself to the text of the row it is
 * given.
 */
#include "devtools/dialog/log_list.h"

#include "devtools/signal_colors.h"
#include "platform/base/text.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "platform/device/device.h"

namespace tessaly::devtools {
namespace {

Color ColorOf(LogType type) {
  if (type == LogType::Error) return kRed;
  if (type == LogType::Warning) return kYellow;
  return type == LogType::Exception ? kMagenta : Color::White();
}

/// A long line keeps only its end, and never half a character.
std::string Collapsed(const std::string& line) {
  // Counted in UTF-16 units, with the six of the arrow included. A line of 93 units still fits;
  // one of 120 makes 126, so the first 27 units go, arrow and all.
  constexpr int kKeptUnits = 99;
  const std::string text = "  --> " + line;
  const int excess = Utf16Length(text) - kKeptUnits;
  if (excess <= 0) return text + "\n";
  std::string_view dropped = Utf16Prefix(text, excess);
  // A prefix shorter than asked means that the cut fell inside a surrogate pair; one unit more
  // drops the whole pair and leaves 98.
  if (Utf16Length(dropped) < excess) dropped = Utf16Prefix(text, excess + 1);
  return text.substr(dropped.size()) + "\n... (limit show)";
}

}  // namespace

REGISTER_CLASS(ListItemData);
REGISTER_CLASS(GM_Debug_Model);
REGISTER_CLASS(GMLogCapture);
REGISTER_CLASS(ListItemUI);

void ListItemData::Reflect(Type<ListItemData>& type) {
  type.Base<ObservableModel>().Property("Name", &ListItemData::Name).Property("Color", &ListItemData::Color);
}

// The row copies text and trace, so it stays valid after its line has left the capture.
ListItemData::ListItemData(const LogInfo& info)
    : Name(Collapsed(std::string(info.text))), Color(ColorOf(info.type)), text(info.text), trace(info.trace) {}

void ListItemData::AddTrace() {
  Log::Error("Check Add Trace");
  Name = text + "\n<---" + trace;
  IsExpanded = true;
}

void ListItemData::RemoveTrace() {
  Log::Error("Check Remove Trace");
  Name = Collapsed(text);
  IsExpanded = false;
}

void GM_Debug_Model::Reflect(Type<GM_Debug_Model>& type) {
  type.Base<ObservableModel>()
      .Property("DebugLog", &GM_Debug_Model::DebugLog)
      .Property("DebugType", &GM_Debug_Model::DebugType);
}

void GMLogCapture::OnStarted() {
  // Put into the list directly, without being logged, so the list starts with one row.
  OnLogCallback({LogType::Log, "First Debug"});
  Log::Written().Add(this, &GMLogCapture::OnLogCallback);
}

void GMLogCapture::OnLogCallback(const LogInfo& info) {
  if (!IsActiveAndEnabled()) return;
  std::string_view line = info.text.substr(0, kMaxLineBytes);
  // Never half a character.
  while (line.size() < info.text.size() && !line.empty() && (info.text[line.size()] & 0xC0) == 0x80)
    line.remove_suffix(1);
  // The trace gets what the text leaves of the limit: after 10,000 bytes of text, at most 6,384
  // bytes of it are kept.
  const std::string_view trace = info.trace.substr(0, kMaxLineBytes - line.size());

  bool dropped = count == kMaxRows;
  if (dropped) DropOldest();
  const size_t start = MakeRoom(line.size() + trace.size(), dropped);
  std::ranges::copy(line, text.begin() + std::ptrdiff_t(start));
  std::ranges::copy(trace, text.begin() + std::ptrdiff_t(start + line.size()));
  At(count++) = {info.type, start, line.size(), trace.size(), nullptr};
  textEnd = start + line.size() + trace.size();
  // Raised last, so that listeners find the new line already counted and readable.
  Changed.Raise(dropped);
}

// Text and trace stay in one piece, so a line too long for the tail goes to the front. With the
// newest text ending at 260,000 and the oldest starting at 50,000, 3,000 bytes do not fit in the
// last 2,144 and go to 0. `dropped` is only ever set, which keeps the caller's earlier true.
size_t GMLogCapture::MakeRoom(size_t bytes, bool& dropped) {
  for (;; DropOldest(), dropped = true) {
    if (count == 0) return 0;
    const size_t oldest = At(0).start;
    // Free are the bytes from the end of the newest text to the start of the oldest, round the end of the storage.
    if (textEnd < oldest) {
      if (oldest - textEnd >= bytes) return textEnd;
    } else if (kTextBytes - textEnd >= bytes) {
      return textEnd;
    } else if (oldest >= bytes) {
      return 0;
    }
  }
}

// Needs at least one line. Only the index moves, from 1999 back to 0; a view that still holds the
// row keeps it alive.
void GMLogCapture::DropOldest() {
  At(0).row.reset();
  first = (first + 1) % kMaxRows;
  --count;
}

LogInfo GMLogCapture::Line(size_t index) const {
  const Kept& line = At(index);
  const char* start = text.data() + line.start;
  return {line.type, {start, line.textBytes}, {start + line.textBytes, line.traceBytes}};
}

const std::shared_ptr<ListItemData>& GMLogCapture::Row(size_t index) {
  Kept& line = At(index);
  // Made once and then reused, so a row scrolled out of sight comes back still expanded.
  if (!line.row) line.row = std::make_shared<ListItemData>(Line(index));
  return line.row;
}

void GMLogCapture::Clear() {
  while (count > 0) DropOldest();
  // False, since no row is left whose index could have shifted.
  Changed.Raise(false);
}

void ListItemUI::Reflect(Type<ListItemUI>& type) {
  type.Field("buttonUI", &ListItemUI::buttonUI)
      .Field("textUI", &ListItemUI::textUI)
      .Method("SetIsExpaned", &ListItemUI::SetIsExpaned);
}

void ListItemUI::OnCreated() {
  buttonUI->onClick.Clear();
  // `data` is read at the click, so a reused view acts on the row it shows now.
  buttonUI->onClick.Add(this, [this] { SetIsExpanded(!data->IsExpanded); });
}

void ListItemUI::SetDisp(std::shared_ptr<ListItemData> row) {
  data = std::move(row);
  textUI->color = data->Color;
  ShowText();
}

void ListItemUI::SetIsExpanded(bool expanded) {
  data->IsExpanded = expanded;
  isNeedUpdateSize = true;
}

void ListItemUI::SetIsExpaned() {
  data->IsExpanded ? data->RemoveTrace() : data->AddTrace();
  ShowText();
  Device::SetClipboard(data->Name);
}

void ListItemUI::ShowText() {
  constexpr float kMinHeight = 96, kPadding = 28;
  textUI->SetText(data->Name);
  // A label 50 high gives 78 and is raised to 96; one 200 high gives 228.
  GetNode().place.sizeDelta.y = std::max(kMinHeight, textUI->PreferredHeight() + kPadding);
  isNeedUpdateSize = true;
}

void ListItemUI::OnLateFrame() {
  // Several changes within a frame reach the list as one call, after the row has been set up.
  if (!std::exchange(isNeedUpdateSize, false)) return;
  GetNode().GetInParents<RecyclingList>()->OnItemSizeChanged(Get<ListItem>()->Index());
}

}  // namespace tessaly::devtools
