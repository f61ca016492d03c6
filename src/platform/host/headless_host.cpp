/*
 * Runs the engine without a window, on a clock that moves only when a caller steps or stalls it.
 * The helpers that run frames all end in StepBy, and scripted touches, keys and text wait in Input
 * until the next frame. The wall clock is a start value plus that same elapsed time.
 */
#include "platform/host/headless_host.h"

#include <algorithm>
#include <fstream>

#include "platform/base/error.h"
#include "platform/graphics/renderer.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

// The subtraction absorbs rounding, so half a second stays 30 frames if the division lands just
// above 30; 0.51 s is 30.6 and gives 31.
int FramesIn(float seconds) { return CeilToInt(seconds / HeadlessHost::kFrameSeconds - 1e-3f); }

}  // namespace

HeadlessHost::HeadlessHost(const LaunchOptions& options, uint64_t seed) : seed(seed), engine(*this, options) {}

HeadlessHost::~HeadlessHost() { engine.Quit(); }

void HeadlessHost::StepBy(float seconds) {
  engine.Settle();
  // The clock moves before the frame, and also while the engine is paused.
  elapsed += seconds;
  if (!engine.IsPaused()) engine.Step(seconds);
}

void HeadlessHost::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) StepBy(kFrameSeconds);
}

void HeadlessHost::Advance(float seconds) { Step(FramesIn(seconds)); }

// The condition is tested before the first frame and again after the last, so a limit of 0 tests
// it once.
bool HeadlessHost::StepUntil(const std::function<bool()>& condition, float limit) {
  for (int left = FramesIn(limit); !condition(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void HeadlessHost::Press(Vec2 position, int finger) {
  Engine::Use<Input>().FeedTouch(finger, TouchPhase::Began, position);
}

void HeadlessHost::Move(Vec2 position, int finger) {
  Engine::Use<Input>().FeedTouch(finger, TouchPhase::Moved, position);
}

void HeadlessHost::Release(Vec2 position, int finger) {
  Engine::Use<Input>().FeedTouch(finger, TouchPhase::Ended, position);
}

void HeadlessHost::Tap(Vec2 position, int finger) {
  Press(position, finger);
  Release(position, finger);
  // Input shows the press in one frame and holds the release back for a second.
  Step(2);
}

void HeadlessHost::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  Step();
  // At least one move, so that a drag of 0 seconds still reaches its end.
  const int frames = std::max(1, FramesIn(seconds));
  for (int frame = 1; frame <= frames; ++frame) {
    Move(Lerp(from, to, float(frame) / frames));
    Step();
  }
  Release(to);
  Step();
}

void HeadlessHost::PressKey(Key key) {
  for (const bool down : {true, false}) {
    Engine::Use<Input>().FeedKey(key, down);
    Step();
  }
}

void HeadlessHost::Type(std::string_view text) {
  Engine::Use<Input>().FeedText(text);
  Step();
}

int64_t HeadlessHost::UtcMicroseconds() const { return startMicroseconds + int64_t(elapsed * 1e6); }

// Shifts the start by the difference and leaves `elapsed` alone, so RealTime does not jump.
void HeadlessHost::SetUtcMicroseconds(int64_t microseconds) { startMicroseconds += microseconds - UtcMicroseconds(); }

void HeadlessHost::Screenshot(const std::filesystem::path& path, int width) {
  std::ofstream file(path, std::ios::binary);
  // Flushed here so that the check below also catches a failed write.
  file << CaptureScreen(width, RoundToInt(width * Screen::Size().y / Screen::Size().x)).EncodePng() << std::flush;
  if (!file) throw Error("Cannot write {}", path.string());
}

bool HeadlessHost::OpenAddress(const std::string& address) {
  opened.push_back(address);
  return true;
}

}  // namespace tessaly
