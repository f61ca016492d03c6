// The host that players use: a resizable SDL window that shows the game at 9:16, real time, and real input.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/host/engine.h"
#include "platform/host/presenter.h"
#include "platform/host/window_input.h"

struct SDL_Cursor;

namespace tessaly {

class WindowHost : public Host {
 public:
  /// Throws with one clear line when the engine cannot start or there is no display.
  explicit WindowHost(const LaunchOptions& options);
  /// Raises the pause and the quit.
  ~WindowHost() override;

  /// Runs frames until the window is closed, SIGINT or SIGTERM arrives, or the game asks to quit.
  void Run();
  /// Takes the pending events and, unless the app is paused, runs and shows one frame. The first opens the window.
  void RunFrame();

  bool IsHeadless() const override { return false; }
  double RealTime() const override;
  int64_t UtcMicroseconds() const override;
  int UtcOffsetSeconds() const override;
  uint64_t RandomSeed() const override;
  std::string Clipboard() const override;
  void SetClipboard(const std::string& text) override;
  bool OpenAddress(const std::string& address) override;
  void SetTextInput(bool on) override;

 private:
  using Clock = std::chrono::steady_clock;

  void RunFirstFrame();
  void Redraw();
  void Handle(const SDL_Event& event);
  void SetPaused(bool paused);
  /// Centres the picture in the window, and gives its top left in real pixels.
  glm::ivec2 FitPicture();
  void FollowWishes();
  Clock::duration FrameInterval() const;

  const Clock::time_point start = Clock::now();
  std::optional<Clock::time_point> lastFrame;
  std::shared_ptr<void> video;
  glm::ivec2 openingSize;
  std::shared_ptr<SDL_Window> window;
  std::optional<Presenter> presenter;
  std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> waitCursor;
  WindowInput input;
  Engine engine;
};

}  // namespace tessaly
