/*
 * Keeps a chosen index within the options, shows its text in the caption, and offers the options
 * as rows cloned from a template item. Open shows the popup, adds the rows, places the panel and
 * then scrolls to the chosen row. Tapping a row closes the list and sets the value; Close destroys
 * the rows, so each opening builds them from the current options.
 */
#include "platform/canvas/controls/dropdown.h"

#include <algorithm>

#include "platform/canvas/layout/layout.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "platform/scene/templates.h"

namespace tessaly {

REGISTER_CLASS(Dropdown);

void Dropdown::Reflect(Type<Dropdown>& type) {
  type.Base<Control>()
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("caption", &Dropdown::caption)
      .Field("popup", &Dropdown::popup)
      .Field("panel", &Dropdown::panel)
      .Field("item", &Dropdown::item)
      .Field("maxHeight", &Dropdown::maxHeight)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("Close", &Dropdown::Close);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
  Close();
  options = std::move(texts);
  // Fits the old index to the new list without raising the event, even if the index changes.
  SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  // Compared after clamping: with three options and 2 chosen, SetValue(9) stays at 2 and raises
  // nothing.
  if (value != before) onValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // The order matters for an empty list: the inner min gives -1 and the outer max lifts it to 0.
  value = std::max(0, std::min(index, int(options.size()) - 1));
  if (caption) caption->SetText(SelectedText());
}

// An empty list has index 0 but no text. The cast also turns a negative index into a huge one,
// which fails the test.
std::string Dropdown::SelectedText() const { return size_t(value) < options.size() ? options[value] : ""; }

void Dropdown::Open() {
  if (IsOpen() || options.empty()) return;
  popup->SetActive(true);
  for (int index = 0; index < int(options.size()); ++index) AddRow(index);
  // Needs the rows in place, since the panel's height is measured from them.
  PlacePanel();
  if (const Ref<ScrollView> scroll = panel->GetInChildren<ScrollView>()) scroll->Reveal(*rows.at(value));
}

void Dropdown::Close() {
  if (popup) popup->SetActive(false);
  // The list is emptied before the rows go, so closing again finds nothing to destroy.
  for (const Ref<Node>& row : std::exchange(rows, {})) {
    if (row) row->Destroy();
  }
}

void Dropdown::OnDisabled() {
  Control::OnDisabled();
  Close();
}

void Dropdown::AddRow(int index) {
  const Ref<Toggle> row = Clone(item, item->GetNode().Parent());
  Node& node = row->GetNode();
  rows.emplace_back(&node);
  node.GetInChildren<Label>()->SetText(options[index]);
  row->SetOnWithoutNotify(index == value);
  // The toggle's new state is ignored, so tapping the row already chosen also closes the list.
  // Closing comes first, so listeners to the value run after the rows have been let go.
  row->onValueChanged.Add(this, [this, index](bool) {
    Close();
    SetValue(index);
  });
  node.SetActive(true);
}

/// Below the box or, when the screen ends there, above it.
void Dropdown::PlacePanel() {
  constexpr float kGap = 12;
  const Node& list = *item->GetNode().Parent();
  panel->place.sizeDelta.y = std::min(maxHeight, ContentHeight(list, list.Size().x));
  // Edge 0 hangs the panel's top 12 units below the box; edge 1 stands its bottom 12 above. The
  // second is kept even if it does not fit either.
  for (const float edge : {0.f, 1.f}) {
    Placement& place = panel->place;
    place.anchorMin.y = place.anchorMax.y = edge;
    place.pivot.y = 1 - edge;
    place.position.y = Lerp(-kGap, kGap, edge);
    // Y points up, so a negative minimum means the panel runs off the bottom of the screen.
    if (ScreenRect(*panel).min.y >= 0) break;
  }
  RebuildLayout(*panel);
}

}  // namespace tessaly
