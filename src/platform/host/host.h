// What the engine stands on: a window with real time, or the headless host of the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tessaly {

/// What the device decides before the game starts.
struct LaunchOptions {
  std::filesystem::path dataFolder;
  /// JSON that is merged over assets/settings.json; may be empty.
  std::string settings;
};

class Host {
 public:
  virtual ~Host() = default;

  /// The host of the running engine.
  static Host& Current();

  virtual bool IsHeadless() const = 0;

  /// Seconds since the start, on a clock that never jumps.
  virtual double RealTime() const = 0;
  /// The wall clock, in microseconds since 1970 (UTC).
  virtual int64_t UtcMicroseconds() const = 0;
  virtual int UtcOffsetSeconds() const = 0;
  virtual uint64_t RandomSeed() const = 0;

  virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  /// Hands an address to the desktop as it is; checking it is the caller's job.
  virtual bool OpenAddress(const std::string& address) = 0;
  /// On while a text field has the focus.
  virtual void SetTextInput(bool) {}
};

}  // namespace tessaly
