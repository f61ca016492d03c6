/*
 * Lays the Gui calls over Dear ImGui, with groups, tint and an enabled state that live in the
 * current GuiContext. A control finds its spot with MoveTo, from an explicit place or the
 * innermost group, and runs between matching pushes and pops. Identities come from a counter that
 * Window starts afresh, so the order of calls tells controls apart from frame to frame. A Scope
 * carries the closing half of a group, child or setting.
 */
#include "platform/gui/gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/base/error.h"
#include "platform/gui/gui_context.h"

namespace tessaly {
namespace {

constexpr ImGuiCol kTintedColors[] = {ImGuiCol_Text,    ImGuiCol_Border, ImGuiCol_WindowBg,     ImGuiCol_FrameBg,
                                      ImGuiCol_TitleBg, ImGuiCol_Button, ImGuiCol_ButtonHovered};

ImVec2 ToGui(Vec2 v) { return {v.x, v.y}; }
Vec2 FromGui(ImVec2 v) { return {v.x, v.y}; }
ImVec4 ToGui(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void PushTint() {
  for (const ImGuiCol role : kTintedColors) {
    const ImVec4 plain = ImGui::GetStyleColorVec4(role);
    ImGui::PushStyleColor(role, ToGui(Color{plain.x, plain.y, plain.z, plain.w} * Gui::Tint()));
  }
}

void PopTint() { ImGui::PopStyleColor(std::size(kTintedColors)); }

/// Moves to where the next thing goes, and gives its size: 0 leaves it to the thing.
Vec2 MoveTo(const Gui::Place& place) {
  if (place) {
    ImGui::SetCursorPos(ToGui(place->min));
    return place->Size();
  }
  GuiContext::Group& group = GuiContext::Current().groups.back();
  // From the second item on, a horizontal group has to call the cursor back, as ImGui moves it
  // down after each item.
  if (group.items++ > 0 && group.axis == 0) ImGui::SameLine();
  return {0, 0};
}

/// Runs a control in its place, with an identity, the tint and the enabled state.
template <class Control>
bool Run(const Gui::Place& place, Control control) {
  GuiContext& gui = GuiContext::Current();
  const Vec2 size = MoveTo(place);
  // The number keeps controls with equal texts apart. If a call is left out in one frame, the
  // later controls change identity and lose focus or a press in progress.
  ImGui::PushID(gui.fields++);
  ImGui::BeginDisabled(!gui.enabled);
  PushTint();
  const bool answer = control(size);
  PopTint();
  ImGui::EndDisabled();
  ImGui::PopID();
  return answer;
}

Gui::Scope Group(int axis) {
  // A group counts as one item of the group around it, so this must come before the new one
  // begins.
  MoveTo({});
  GuiContext::Current().BeginGroup(axis);
  return Gui::Scope([] { GuiContext::Current().EndGroup(); });
}

Gui::Scope Child(const Gui::Place& place, Vec2 size, ImGuiWindowFlags flags) {
  GuiContext& gui = GuiContext::Current();
  MoveTo(place);
  // ImGui wants EndChild whatever BeginChild returns, so the answer is not looked at.
  ImGui::BeginChild(ImGui::GetID(fmt::format("child{}", gui.fields++).c_str()), ToGui(size), false, flags);
  gui.BeginGroup(1);
  return Gui::Scope([] {
    GuiContext::Current().EndGroup();
    ImGui::EndChild();
  });
}

}  // namespace

Rect Gui::Window(int id, const Rect& rect, std::string_view title, const std::function<void()>& contents) {
  GuiContext& gui = GuiContext::Current();
  // ImGui takes the identity from what follows the three hash signs, so a title may change without
  // making a new window.
  const std::string name = fmt::format("{}###{}.{}", title, ImGui::GetID("window"), id);
  gui.windows.push_back(rect);
  ImGui::SetNextWindowPos(ToGui(rect.min));
  ImGui::SetNextWindowSize(ToGui(rect.Size()));
  PushTint();
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                   (title.empty() ? ImGuiWindowFlags_NoTitleBar : 0));
  // Ends the tint before the contents run: controls push their own on top of the current colours,
  // which would then be tinted twice.
  PopTint();
  // Controls placed by hand measure from the window's top left, title bar included, and are drawn and tapped over it.
  const ImVec2 corner = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Not intersected with the present clip, which would cut off what lies over the title bar.
  ImGui::PushClipRect(corner, {corner.x + size.x, corner.y + size.y}, false);
  const int outerFields = std::exchange(gui.fields, 0);
  gui.BeginGroup(1);
  Guarded("a debug window", contents);
  gui.EndGroup();
  gui.fields = outerFields;
  ImGui::PopClipRect();
  ImGui::End();
  // Hands back the rectangle moved by this frame's drag, and clears the drag so that the next
  // window does not take it.
  return Rect::FromSize(rect.min + std::exchange(gui.dragged, Vec2(0)), rect.Size());
}

void Gui::DragWindow(const Rect& area) {
  GuiContext& gui = GuiContext::Current();
  // Kept in the window's own storage, so it lasts from the press to the release.
  bool& held = *ImGui::GetStateStorage()->GetBoolRef(ImGui::GetID("dragging"));
  if (ImGui::IsMouseClicked(0)) {
    // A press that a control has already taken makes an item active and starts no drag.
    held = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && !ImGui::IsAnyItemActive() &&
           area.Contains(FromGui(ImGui::GetMousePos()) - FromGui(ImGui::GetWindowPos()));
  } else if (held) {
    gui.dragged = FromGui(ImGui::GetIO().MouseDelta);
    held = ImGui::IsMouseDown(0);
  }
}

void Gui::Label(const Place& place, std::string_view text, const LabelStyle& style) {
  GuiContext& gui = GuiContext::Current();
  Vec2 box = MoveTo(place);
  // A label in a vertical group wraps at the width that is left; in a horizontal one the width
  // stays 0, which sets no limit.
  if (!place && gui.groups.back().axis == 1) box.x = ImGui::GetContentRegionAvail().x;
  GuiContext::Text& label = gui.texts.emplace_back();
  // Drops line feeds at the end. If there is nothing else, npos plus 1 wraps to 0 and the text is
  // empty.
  label.layout.Build(text.substr(0, text.find_last_not_of('\n') + 1),
                     {.fontSize = GuiContext::kFontSize,
                      .align = style.centered && box.x > 0 ? TextAlign::Center : TextAlign::Left,
                      .verticalAlign = style.centered && place ? VerticalAlign::Middle : VerticalAlign::Top},
                     box);
  label.corner = FromGui(ImGui::GetCursorScreenPos());
  label.color = style.color * gui.tint * Color::White().WithAlpha(gui.enabled ? 1 : ImGui::GetStyle().DisabledAlpha);
  // The callback does nothing itself: it marks the label's turn among the window's shapes and
  // carries its address, so the entry must stay where it is until the list is drawn.
  ImGui::GetWindowDrawList()->AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, &label);
  ImGui::Dummy(ToGui(place ? box : label.layout.Size()));
}

void Gui::Box(const Rect& rect, const Color& color) {
  const ImU32 ink = ImGui::ColorConvertFloat4ToU32(ToGui(color * Tint()));
  const Vec2 origin = FromGui(ImGui::GetWindowPos());
  ImGui::GetWindowDrawList()->AddRectFilled(ToGui(origin + rect.min), ToGui(origin + rect.max), ink);
}

bool Gui::Button(const Place& place, std::string_view text) {
  // A placed button gets no text from ImGui; Label then draws it centred over the same place.
  const std::string plain(place ? "" : text);
  const bool clicked = Run(place, [&](Vec2 size) { return ImGui::Button(plain.c_str(), ToGui(size)); });
  if (place) Label(place, text, {.centered = true});
  return clicked;
}

bool Gui::Toggle(const Place& place, bool& on, std::string_view text) {
  return Run(place, [&](Vec2) { return ImGui::Checkbox(std::string(text).c_str(), &on); });
}

bool Gui::TextField(const Place& place, std::string& text) {
  return Run(place, [&](Vec2 size) {
    ImGui::SetNextItemWidth(place ? size.x : -1);
    return ImGui::InputText("##field", &text);
  });
}

bool Gui::TextArea(const Place& place, std::string& text) {
  return Run(place, [&](Vec2 size) {
    const float height = ImGui::CalcTextSize(text.c_str()).y + 2 * ImGui::GetFrameHeight();
    return ImGui::InputTextMultiline("##area", &text, ToGui(place ? size : Vec2(-1, height)));
  });
}

Gui::Scope Gui::Horizontal() { return Group(0); }

Gui::Scope Gui::Vertical() { return Group(1); }

Gui::Scope Gui::Area(const Rect& rect) { return Child(rect, rect.Size(), ImGuiWindowFlags_NoScrollbar); }

Gui::Scope Gui::ScrollView(Vec2& position, float height) {
  Scope scope = Child({}, {0, height}, ImGuiWindowFlags_HorizontalScrollbar);
  // A position that is not the one handed out last time was set by the caller.
  ImGuiStorage& memory = *ImGui::GetStateStorage();
  const ImGuiID x = ImGui::GetID("x"), y = ImGui::GetID("y");
  // Compared with the child's own memory, so Child must be open by now. With 0 remembered and 50
  // passed in, the view scrolls to 50; in the next frame both are 50 and the user's scrolling is
  // read back.
  if (position == Vec2(memory.GetFloat(x), memory.GetFloat(y))) {
    position = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  } else {
    ImGui::SetScrollX(position.x);
    ImGui::SetScrollY(position.y);
  }
  memory.SetFloat(x, position.x);
  memory.SetFloat(y, position.y);
  return scope;
}

void Gui::FlexibleSpace() {
  GuiContext& gui = GuiContext::Current();
  GuiContext::Group& group = gui.groups.back();
  Vec2 size = MoveTo({});
  // Only the length along the group's axis is set; the other stays 0.
  size[group.axis] = gui.flexibleLengths[group.index];
  ++group.flexibleSpaces;
  ImGui::Dummy(ToGui(size));
}

Gui::Scope Gui::Centered() {
  FlexibleSpace();
  // The second space is added when the scope ends. Both read the length stored for the same group,
  // which centres what lies between, so groups opened inside must be closed by then.
  return Scope(FlexibleSpace);
}

Color Gui::Tint() { return GuiContext::Current().tint; }

void Gui::SetTint(const Color& color) { GuiContext::Current().tint = color; }

bool Gui::IsEnabled() { return GuiContext::Current().enabled; }

void Gui::SetEnabled(bool on) { GuiContext::Current().enabled = on; }

Gui::Scope Gui::Tinted(const Color& color) {
  // The colour is swapped while the scope is being made and put back at its end, so nested scopes
  // must end in reverse order.
  return Scope([before = std::exchange(GuiContext::Current().tint, color)] { SetTint(before); });
}

Gui::Scope Gui::Enabled(bool on) {
  return Scope([before = std::exchange(GuiContext::Current().enabled, on)] { SetEnabled(before); });
}

}  // namespace tessaly
