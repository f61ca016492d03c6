// The host of tests and benchmarks: no window, a manual clock, seeded random numbers and scripted input.
#pragma once

#include <atomic>
#include <functional>

#include "platform/host/engine.h"
#include "platform/host/input.h"

namespace tessaly {

class HeadlessHost : public Host {
 public:
  static constexpr float kFrameSeconds = 1.f / 60;

  explicit HeadlessHost(const LaunchOptions& options, uint64_t seed = 1);
  /// Quits as a closed window would.
  ~HeadlessHost() override;

  void Step(int frames = 1);
  /// One frame of the given length.
  void StepBy(float seconds);
  /// Lets real time pass without a frame, as slow code inside one would.
  void Stall(float seconds) { elapsed += seconds; }
  /// As many frames as cover `seconds`.
  void Advance(float seconds);
  /// False when `limit` seconds pass first.
  bool StepUntil(const std::function<bool()>& condition, float limit = 30);

  /// Positions are on the `Screen`. These three show in the next frame and run none themselves.
  void Press(Vec2 position, int finger = 0);
  void Move(Vec2 position, int finger = 0);
  void Release(Vec2 position, int finger = 0);
  /// These run the frames that they take.
  void Tap(Vec2 position, int finger = 0);
  void Drag(Vec2 from, Vec2 to, float seconds);
  void PressKey(Key key);
  void Type(std::string_view text);

  /// Moves the wall clock alone, as sleeping or travelling would.
  void SetUtcMicroseconds(int64_t microseconds);
  void SetUtcOffsetSeconds(int seconds) { utcOffset = seconds; }

  /// Writes the scene as it stands to a PNG file, `width` pixels wide. `CaptureScreen` gives the pixels themselves.
  void Screenshot(const std::filesystem::path& path, int width = 540);

  /// What the game asked the desktop to open.
  const std::vector<std::string>& OpenedAddresses() const { return opened; }

  bool IsHeadless() const override { return true; }
  double RealTime() const override { return elapsed; }
  int64_t UtcMicroseconds() const override;
  int UtcOffsetSeconds() const override { return utcOffset; }
  uint64_t RandomSeed() const override { return seed; }
  std::string Clipboard() const override { return clipboard; }
  void SetClipboard(const std::string& text) override { clipboard = text; }
  bool OpenAddress(const std::string& address) override;

 private:
  uint64_t seed;
  /// The servers read the clock from their own thread.
  std::atomic<double> elapsed = 0;
  /// Wednesday, 12 March 2025, noon.
  int64_t startMicroseconds = 1'741'780'800'000'000;
  int utcOffset = 0;
  std::string clipboard;
  std::vector<std::string> opened;
  Engine engine;
};

}  // namespace tessaly
