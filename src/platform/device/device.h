// The device around the game: who and what it is, and the few things that the game can ask it to do. Main thread only.
#pragma once

#include <string>

#include "platform/base/enum.h"
#include "platform/device/device_facts.h"
#include "platform/device/language.h"

namespace tessaly {

NAMED_ENUM(HapticType, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None);

struct Battery {
  float level = -1;                ///< 0 to 1, or -1 without a battery.
  std::string status = "Unknown";  ///< Or "Charging", "Discharging", "Full".
};

class Device {
 public:
  static const DeviceFacts& Facts() { return ReadDeviceFacts(); }
  /// From the section "app" of the settings.
  static AppFacts App();

  /// Random GUIDs that are kept in the data folder, so two folders are two devices.
  static std::string UniqueId();
  static std::string AdvertisingId();

  /// Such as "en-US".
  static std::string Locale();
  static SystemLanguage Language() { return LanguageOfLocale(Locale()); }

  static Battery ReadBattery();
  /// The room left for the data folder.
  static int FreeMegabytes();
  static bool IsHeadsetPluggedIn();

  /// Does nothing on a device that cannot.
  static void Vibrate(HapticType type);

  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  /// Hands a web, mail or store address to the program that the player uses for it. Addresses often come from a
  /// server, so anything else, such as a file, is refused with a warning.
  static bool OpenAddress(const std::string& address);
  /// Opens the system's settings.
  static bool OpenSettings();
};

}  // namespace tessaly
