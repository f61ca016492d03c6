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
  constexpr int kKeptUnits = 99;
  const std::string text = "  --> " + line;
  const int excess = Utf16Length(text) - kKeptUnits;
  if (excess <= 0) return text + "\n";
  std::string_view dropped = Utf16Prefix(text, excess);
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

ListItemData::ListItemData(LogInfo info)
    : Name(Collapsed(info.text)), Color(ColorOf(info.type)), currentLogInfo(std::move(info)) {}

void ListItemData::AddTrace() {
  Log::Error("Check Add Trace");
  Name = currentLogInfo.text + "\n<---" + currentLogInfo.trace;
  IsExpanded = true;
}

void ListItemData::RemoveTrace() {
  Log::Error("Check Remove Trace");
  Name = Collapsed(currentLogInfo.text);
  IsExpanded = false;
}

void GM_Debug_Model::Reflect(Type<GM_Debug_Model>& type) {
  type.Base<ObservableModel>()
      .Property("DebugLog", &GM_Debug_Model::DebugLog)
      .Property("DebugType", &GM_Debug_Model::DebugType);
}

void GMLogCapture::OnStarted() {
  OnLogCallback({LogType::Log, "First Debug"});
  Log::Written().Add(this, &GMLogCapture::OnLogCallback);
}

void GMLogCapture::OnLogCallback(const LogInfo& info) {
  if (!IsActiveAndEnabled()) return;
  const bool full = rows.size() >= kMaxRows;
  if (full) rows.pop_front();
  rows.push_back(std::make_shared<ListItemData>(info));
  Changed.Raise(full);
}

void GMLogCapture::Clear() {
  rows.clear();
  Changed.Raise(false);
}

void ListItemUI::Reflect(Type<ListItemUI>& type) {
  type.Field("buttonUI", &ListItemUI::buttonUI)
      .Field("textUI", &ListItemUI::textUI)
      .Method("SetIsExpaned", &ListItemUI::SetIsExpaned);
}

void ListItemUI::OnCreated() {
  buttonUI->onClick.Clear();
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
  GetNode().place.sizeDelta.y = std::max(kMinHeight, textUI->PreferredHeight() + kPadding);
  isNeedUpdateSize = true;
}

void ListItemUI::OnLateFrame() {
  if (!std::exchange(isNeedUpdateSize, false)) return;
  GetNode().GetInParents<RecyclingList>()->OnItemSizeChanged(Get<ListItem>()->Index());
}

}  // namespace tessaly::devtools
