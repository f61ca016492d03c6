#include "platform/host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <glm/common.hpp>
#include <random>
#include <thread>

#include "platform/base/error.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

constexpr char kTitle[] = "Tessaly Keys";
constexpr float kFirstFrameSeconds = 1.f / 60;
constexpr int kPausedWaitMilliseconds = 100;

/// Draws the scene at the frame's proper moment, before the routines that wait for its end can change it.
class FrameDrawer : public System {
 public:
  void Run(Phase phase) override {
    if (phase == Phase::Draw) Draw();
  }
  void Draw() { RenderFrame(list, size.x, size.y); }

  DrawList list;
  glm::ivec2 size{1, 1};
};

/// The largest 9:16 size that leaves room for the desktop's bars.
glm::ivec2 OpeningSize() {
  SDL_Rect desktop{0, 0, 1280, 1080};
  SDL_GetDisplayUsableBounds(0, &desktop);
  return glm::ivec2(9, 16) * std::clamp(std::min(desktop.h * 9 / 10 / 16, desktop.w / 9), 20, 120);
}

void SetIcon(SDL_Window* window) {
  const std::shared_ptr<Sprite> icon = Sprite::Find("AppIcon");
  if (!icon) return;
  Bitmap pixels = icon->Textured({}, 1).texture->Pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(&pixels.At(0, 0), pixels.Width(), pixels.Height(), 32,
                                                            pixels.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

std::shared_ptr<void> StartVideo() {
  // Left to itself, SDL would settle for a driver that shows nothing.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw Error("There is no display to open a window on ({})", SDL_GetError());
  return {nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); }};
}

std::shared_ptr<SDL_Window> OpenWindow(glm::ivec2 size) {
  // Asking for OpenGL at once spares the renderer from closing the window and opening another.
  const auto create = [&](Uint32 flags) {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  SDL_Window* created = create(SDL_WINDOW_OPENGL);
  if (!created) created = create(0);
  if (!created) throw Error("Cannot open a window: {}", SDL_GetError());
  const std::shared_ptr<SDL_Window> window(created, SDL_DestroyWindow);
  SDL_SetWindowMinimumSize(window.get(), 180, 320);
  return window;
}

}  // namespace

WindowHost::WindowHost(const LaunchOptions& options) : waitCursor(nullptr, SDL_FreeCursor), engine(*this, options) {
  video = StartVideo();
  openingSize = OpeningSize();
  SDL_StopTextInput();
}

WindowHost::~WindowHost() { engine.Quit(); }

void WindowHost::Run() {
  while (!engine.IsQuitRequested()) {
    if (engine.IsPaused()) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
    } else if (lastFrame) {
      std::this_thread::sleep_until(*lastFrame + FrameInterval());
    }
    RunFrame();
  }
}

/// The window comes second, so that what the first frame has asked for is fetched while the graphics driver loads.
void WindowHost::RunFirstFrame() {
  Engine::Use<FrameDrawer>().size = openingSize;
  lastFrame = Clock::now();
  engine.Step(kFirstFrameSeconds);

  window = OpenWindow(openingSize);
  presenter.emplace(window.get());
  Redraw();
  // The icon does not show in the frame; the desktop may have it a frame later.
  SetIcon(window.get());
  FollowWishes();
}

void WindowHost::Redraw() {
  const glm::ivec2 corner = FitPicture();
  FrameDrawer& drawer = Engine::Use<FrameDrawer>();
  drawer.Draw();
  presenter->Present(drawer.list, corner);
}

void WindowHost::RunFrame() {
  if (!presenter) return RunFirstFrame();
  const glm::ivec2 corner = FitPicture();
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  if (engine.IsPaused() || engine.IsQuitRequested()) return;

  const Clock::time_point now = Clock::now();
  const Clock::duration passed = lastFrame ? now - *lastFrame : FrameInterval();
  lastFrame = now;
  engine.Step(std::chrono::duration<float>(passed).count());
  presenter->Present(Engine::Use<FrameDrawer>().list, corner);
  FollowWishes();
}

void WindowHost::Handle(const SDL_Event& event) {
  input.Handle(event);
  if (event.type == SDL_QUIT) engine.RequestQuit();
  if (event.type == SDL_RENDER_DEVICE_RESET) presenter->ForgetTextures();
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return SetPaused(true);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return SetPaused(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (engine.IsPaused()) Redraw();
  }
}

void WindowHost::SetPaused(bool paused) {
  if (paused) {
    input.CancelTouches();
    lastFrame.reset();  // Time spent paused is no frame time.
    SDL_EnableScreenSaver();
  }
  engine.SetPaused(paused);
}

glm::ivec2 WindowHost::FitPicture() {
  const Vec2 output = glm::max(presenter->OutputSize(), 1);
  const Vec2 room = output / Screen::kDesignSize;
  const Vec2 size = glm::max(glm::round(Screen::kDesignSize * std::min(room.x, room.y)), 1.0f);
  const Vec2 corner = glm::floor((output - size) / 2.0f);
  Engine::Use<FrameDrawer>().size = size;

  glm::ivec2 windowSize(1);
  SDL_GetWindowSize(window.get(), &windowSize.x, &windowSize.y);
  input.SetLayout(windowSize, Rect::FromSize(corner / output, size / output));
  return corner;
}

void WindowHost::FollowWishes() {
  const Screen& screen = Engine::Use<Screen>();
  screen.keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  if (screen.busy == (waitCursor != nullptr)) return;
  // Freeing the cursor in use brings the usual one back.
  waitCursor.reset(screen.busy ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW) : nullptr);
  if (waitCursor) SDL_SetCursor(waitCursor.get());
}

/// A whole number of the display's refreshes, so that motion is even: 72 frames a second on a 144 Hz display. It is a
/// little short, to leave the exact timing to the vertical sync.
WindowHost::Clock::duration WindowHost::FrameInterval() const {
  const int target = Engine::Use<Screen>().targetFrameRate;
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window.get()), 0), &mode);
  const int refresh = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const int refreshes = target > 0 ? std::max((refresh + 1) / target, 1) : 1;
  return std::chrono::microseconds(975'000 * refreshes / refresh);
}

double WindowHost::RealTime() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

int64_t WindowHost::UtcMicroseconds() const {
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
}

int WindowHost::UtcOffsetSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

uint64_t WindowHost::RandomSeed() const {
  std::random_device source;
  return uint64_t{source()} << 32 | source();
}

std::string WindowHost::Clipboard() const {
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void WindowHost::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

bool WindowHost::OpenAddress(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

void WindowHost::SetTextInput(bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); }

}  // namespace tessaly
