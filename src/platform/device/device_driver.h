// What `Device` stands on beside the host: the real desktop, or a scripted device under the headless host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace tessaly {

class DeviceDriver {
 public:
  virtual ~DeviceDriver() = default;

  virtual std::string Locale() = 0;
  virtual Battery ReadBattery() = 0;
  virtual bool IsHeadsetPluggedIn() = 0;
  virtual void Vibrate(HapticType type) = 0;
  virtual bool OpenSettings() = 0;
};

/// The real desktop, through SDL.
std::unique_ptr<DeviceDriver> MakeDesktopDevice();

/// The headless host's device: a test sets what it reports and reads what it was asked to do.
class ScriptedDevice final : public DeviceDriver {
 public:
  /// Throws unless the headless host runs.
  static ScriptedDevice& Current();

  std::string Locale() override { return locale; }
  Battery ReadBattery() override { return battery; }
  bool IsHeadsetPluggedIn() override { return headset; }
  void Vibrate(HapticType type) override { vibrations.push_back(type); }

  bool OpenSettings() override {
    ++settingsOpened;
    return true;
  }

  std::string locale = "en-US";
  Battery battery;
  bool headset = false;

  std::vector<HapticType> vibrations;
  int settingsOpened = 0;
};

}  // namespace tessaly
