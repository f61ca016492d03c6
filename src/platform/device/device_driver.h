// The part of a host that stands for the device around the game. Game code goes through `Device`.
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
  virtual std::string Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual bool OpenAddress(const std::string& address) = 0;
  virtual bool OpenSettings() = 0;
  virtual void KeepScreenAwake(bool awake) = 0;
};

/// The real desktop, through SDL.
std::unique_ptr<DeviceDriver> MakeDesktopDevice();

/// The headless host's device: a test sets what it reports and reads what it was asked to do.
class ScriptedDevice final : public DeviceDriver {
 public:
  std::string Locale() override { return locale; }
  Battery ReadBattery() override { return battery; }
  bool IsHeadsetPluggedIn() override { return headset; }
  void Vibrate(HapticType type) override { vibrations.push_back(type); }
  std::string Clipboard() override { return clipboard; }
  void SetClipboard(const std::string& text) override { clipboard = text; }
  void KeepScreenAwake(bool awake) override { screenAwake = awake; }

  bool OpenAddress(const std::string& address) override {
    openedAddresses.push_back(address);
    return true;
  }

  bool OpenSettings() override {
    ++settingsOpened;
    return true;
  }

  std::string locale = "en-US";
  Battery battery;
  bool headset = false;
  std::string clipboard;

  std::vector<HapticType> vibrations;
  std::vector<std::string> openedAddresses;
  int settingsOpened = 0;
  bool screenAwake = false;
};

}  // namespace tessaly
