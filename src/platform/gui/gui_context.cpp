/*
 * Feeds input to Dear ImGui, runs the drawing functions that components attached, and turns the
 * library's geometry into triangles of a `DrawList`. `GuiSystem` makes the pass in
 * `Phase::Animate`; only while its `inPass` is set does `GuiContext::Current` hand out the
 * context. The result stays in the context until the next pass, and `shown` tells `DrawGui` and
 * `Gui::Covers` whether there is one to read. The library's y runs down and the `Screen`'s runs
 * up, so heights are flipped where points cross over.
 */
#include "platform/gui/gui_context.h"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <glm/common.hpp>

#include "platform/gui/gui.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

// Glyphs are rasterised at twice their logical size, and a `FontGlobalScale` of 1 / 2 brings the
// layout back to `kFontSize`.
constexpr float kFontOversampling = 2;

/// The library's key, and ours. Copying and pasting are its Control-C and Control-V.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_Enter, Key::Enter},   {ImGuiKey_Tab, Key::Tab},        {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},    {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},       {ImGuiKey_PageUp, Key::PageUp},  {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_C, Key::Copy},        {ImGuiKey_V, Key::Paste}};

/// Runs the attached components' drawing once a frame.
class GuiSystem : public System {
 public:
  struct Drawer {
    Ref<Component> owner;
    Callback<> draw;
    int id;
  };

  void Run(Phase phase) override {
    if (phase != Phase::Animate) return;
    std::erase_if(drawers, [](const Drawer& drawer) { return !drawer.owner; });
    shown = std::ranges::any_of(drawers, IsDrawing);
    if (!shown) return;
    if (!context) context = std::make_unique<GuiContext>();
    inPass = true;
    context->BeginPass();
    // By index into a deque, because a drawing function may attach another: that breaks iterators
    // but leaves the running callback where it is. The newcomer is reached in this same pass.
    for (size_t index = 0; index < drawers.size(); ++index) {
      if (!IsDrawing(drawers[index])) continue;
      context->BeginDrawer(drawers[index].id);
      Guarded("a debug overlay", drawers[index].draw);
      context->EndDrawer();
    }
    context->EndPass();
    inPass = false;
  }

  static bool IsDrawing(const Drawer& drawer) { return drawer.owner && drawer.owner->IsActiveAndEnabled(); }

  std::deque<Drawer> drawers;
  std::unique_ptr<GuiContext> context;
  int nextId = 0;
  bool shown = false;
  bool inPass = false;
};

std::shared_ptr<Texture> BuildFont(ImFontAtlas& atlas) {
  // The library takes a font's height from ascent to descent, not its em size, hence the factor.
  atlas.AddFontFromFileTTF(Font::Get(FontWeight::Medium).Path().c_str(),
                           GuiContext::kFontSize * (Font::kAscent + Font::kDescent) * kFontOversampling, nullptr,
                           atlas.GetGlyphRangesVietnamese());
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.At(x, y) = {255, 255, 255, *coverage++};
  }
  return std::make_shared<Texture>(std::move(bitmap));
}

}  // namespace

void Gui::AddDrawer(Component* owner, Callback<> draw) {
  GuiSystem& system = Engine::Use<GuiSystem>();
  system.drawers.push_back({owner, std::move(draw), system.nextId++});
}

bool Gui::Covers(Vec2 screenPoint) {
  const GuiSystem* system = Engine::Find<GuiSystem>();
  if (!system || !system->shown) return false;
  // On a screen 600 high, a point at y = 500 lies 100 below the top, which is how `windows` are
  // measured.
  const Vec2 point{screenPoint.x, Screen::Size().y - screenPoint.y};
  return std::ranges::any_of(system->context->windows, [&](const Rect& window) { return window.Contains(point); });
}

void DrawGui(DrawList& list) {
  const GuiSystem* system = Engine::Find<GuiSystem>();
  if (system && system->shown) system->context->Draw(list);
}

GuiContext& GuiContext::Current() {
  GuiSystem* system = Engine::Find<GuiSystem>();
  if (!system || !system->inPass) throw Error("The debug GUI is drawn only from a function given to Gui::Attach");
  return *system->context;
}

GuiContext::GuiContext() : context(ImGui::CreateContext()) {
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // Promises that the renderer adds `VtxOffset` to each index, as `Draw` does, so that 16-bit
  // indices suffice for long lists.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.FontGlobalScale = 1 / kFontOversampling;
  fontTexture = BuildFont(*io.Fonts);
  for (const auto& [theirs, ours] : kKeys) io.KeyMap[theirs] = static_cast<int>(ours);
  io.SetClipboardTextFn = [](void*, const char* text) { Host::Current().SetClipboard(text); };
  // The library gets a bare pointer, so the string behind it has to outlive the call.
  io.GetClipboardTextFn = [](void*) {
    static std::string text;
    return (text = Host::Current().Clipboard()).c_str();
  };
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6;
  style.FrameRounding = 4;
  style.WindowMinSize = {1, 1};
}

GuiContext::~GuiContext() { ImGui::DestroyContext(context); }

void GuiContext::ReadInput() {
  ImGuiIO& io = ImGui::GetIO();
  const std::span<const Touch> touches = Input::Touches();
  const Vec2 pointer = touches.empty() ? Input::PointerPosition() : touches.front().position;
  io.MousePos = {pointer.x, Screen::Size().y - pointer.y};
  // The first touch acts as the mouse. One that is over still gives its position, with the button
  // up, so a release lands where the finger left.
  io.MouseDown[0] = !touches.empty() && !touches.front().IsOver();
  io.MouseWheel = Input::Wheel().y;
  io.MouseWheelH = -Input::Wheel().x;
  for (const auto& [theirs, ours] : kKeys) io.KeysDown[io.KeyMap[theirs]] = Input::WasTyped(ours);
  // The library knows copy and paste only as Control with C or V, and `kKeys` maps those letters
  // to `Key::Copy` and `Key::Paste`.
  io.KeyCtrl = Input::WasTyped(Key::Copy) || Input::WasTyped(Key::Paste);
  io.AddInputCharactersUTF8(Input::TypedText().c_str());
}

void GuiContext::BeginPass() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {Screen::Size().x, Screen::Size().y};
  // The library needs a time step above zero, even when no time has passed.
  io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
  ReadInput();
  // Cleared here and not in `EndPass`, since `Covers` reads `windows` and the markers in the draw
  // data point into `texts` until the next pass.
  windows.clear();
  texts.clear();
  groupCount = 0;
  ImGui::NewFrame();
  // `NewFrame` has just updated `WantTextInput`; the host is told only when it differs from the
  // last pass.
  if (std::exchange(typing, io.WantTextInput) != io.WantTextInput) Host::Current().SetTextInput(typing);

  // Whatever is drawn in no window lies in this unseen one, which covers the screen.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("screen", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBringToFrontOnFocus);
}

void GuiContext::EndPass() {
  ImGui::End();
  ImGui::Render();
}

void GuiContext::BeginDrawer(int id) {
  tint = Color::White();
  enabled = true;
  fields = 0;
  ImGui::PushID(id);
  BeginGroup(1);
}

void GuiContext::EndDrawer() {
  EndGroup();
  ImGui::PopID();
}

void GuiContext::BeginGroup(int axis) {
  const ImVec2 room = ImGui::GetContentRegionAvail();
  // Groups are numbered in the order they begin, so a length measured in one pass finds its group
  // in the next as long as that order holds.
  groups.push_back({axis, axis == 0 ? room.x : room.y, groupCount++});
  flexibleLengths.resize(std::max(flexibleLengths.size(), groupCount));
  ImGui::BeginGroup();
}

void GuiContext::EndGroup() {
  ImGui::EndGroup();
  const Group group = groups.back();
  groups.pop_back();
  if (group.flexibleSpaces == 0) return;
  const ImVec2 used = ImGui::GetItemRectSize();
  float& length = flexibleLengths[group.index];
  // With room for 300, 200 used and two spaces of length 0, each becomes 50. The next pass then
  // uses all 300 and the length stays. If the controls grow by 20, it falls to 40. Rounding down
  // keeps the spaces from overfilling the group.
  length =
      std::max(length + std::floor((group.room - (group.axis == 0 ? used.x : used.y)) / group.flexibleSpaces), 0.0f);
}

void GuiContext::Draw(DrawList& list) const {
  const ImDrawData& data = *ImGui::GetDrawData();
  const Vec2 scale = Vec2(list.Viewport().right, list.Viewport().bottom) / Screen::Size();
  list.SetBlend(Blend::Normal);
  for (const ImDrawList* window : std::span(data.CmdLists, data.CmdListsCount)) {
    for (const ImDrawCmd& command : window->CmdBuffer) {
      const ImVec4& clip = command.ClipRect;
      list.SetClip(PixelRect::Covering(Affine::From({}, 0, scale), {{clip.x, clip.y}, {clip.z, clip.w}}));
      if (command.UserCallback) {
        // The pointer leads to an entry of `texts`, a deque so that later labels do not move
        // earlier ones. Drawing it in its place among the commands keeps it under whatever covers
        // it.
        const Text& text = *static_cast<const Text*>(command.UserCallbackData);
        text.layout.Draw(list, Affine::From(text.corner * scale, 0, {scale.x, -scale.y}), text.color,
                         TextMotion::Still);
        continue;
      }
      const auto vertexAt = [&](unsigned index) {
        const ImDrawVert& vertex = window->VtxBuffer[command.VtxOffset + window->IdxBuffer[command.IdxOffset + index]];
        return Vertex{Vec2(vertex.pos.x, vertex.pos.y) * scale, std::bit_cast<Pixel>(vertex.col),
                      glm::clamp(Vec2(vertex.uv.x, vertex.uv.y), 0.0f, 1.0f)};
      };
      list.Use(fontTexture.get());
      for (unsigned at = 0; at < command.ElemCount; at += 3) {
        list.Triangle(vertexAt(at), vertexAt(at + 1), vertexAt(at + 2));
      }
    }
  }
}

}  // namespace tessaly
