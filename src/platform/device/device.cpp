/*
 * Routes each device request to whoever can answer it: the driver, the host, the settings or the
 * data folder. The driver and the id file live in one engine system, reached through Engine::Use.
 * Addresses are expanded and checked here before the host gets them.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/crypto/secure_random.h"
#include "platform/data/settings.h"
#include "platform/device/device_driver.h"
#include "platform/host/engine.h"
#include "platform/storage/files.h"
#include "platform/storage/key_value_file.h"

namespace tessaly {
namespace {

constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http://", "https://", "mailto:", "market://"};

struct DeviceState : System {
  // The headless host gets the scripted driver, which is what the cast in ScriptedDevice::Current
  // relies on.
  std::unique_ptr<DeviceDriver> driver =
      Host::Current().IsHeadless() ? std::make_unique<ScriptedDevice>() : MakeDesktopDevice();
  /// Apart from the preferences, which the game may wipe.
  KeyValueFile ids{DataFolder() / "device.json"};
};

DeviceDriver& Driver() { return *Engine::Use<DeviceState>().driver; }

// Makes the id on the first request and saves it at once, so that it outlasts the run. A stored
// empty text counts as missing and is replaced.
std::string IdNamed(std::string_view name) {
  KeyValueFile& ids = Engine::Use<DeviceState>().ids;
  if (ids.Get(name, std::string()).empty()) {
    ids.Set(name, NewGuid());
    ids.Save();
  }
  return ids.Get(name, std::string());
}

bool IsOpenable(std::string_view address) {
  // A NUL is refused because C interfaces would end the address there and see less than was
  // checked.
  return address.find('\0') == address.npos && std::ranges::any_of(kOpenableSchemes, [&](std::string_view scheme) {
           return EqualsIgnoreCase(address.substr(0, scheme.size()), scheme);
         });
}

}  // namespace

// The cast is to a reference, so another driver makes it throw std::bad_cast.
ScriptedDevice& ScriptedDevice::Current() { return dynamic_cast<ScriptedDevice&>(Driver()); }

AppFacts Device::App() {
  // Without a setting the platform stays at the default of AppFacts, while the other texts read
  // here become empty.
  return {.platform = Settings::Get("app.platform", AppFacts().platform),
          .identifier = Settings::Text("app.identifier"),
          .productName = Settings::Text("app.productName"),
          .companyName = Settings::Text("app.companyName"),
          .version = Settings::Text("app.version")};
}

std::string Device::UniqueId() { return IdNamed("deviceId"); }
std::string Device::AdvertisingId() { return IdNamed("advertisingId"); }

std::string Device::Locale() { return Driver().Locale(); }
Battery Device::ReadBattery() { return Driver().ReadBattery(); }
// The shift turns bytes into units of 1048576, so 5368709120 bytes give 5120. The cap comes before
// the cast, which could not hold a larger number.
int Device::FreeMegabytes() { return int(std::min<std::uint64_t>(FreeBytes(DataFolder()) >> 20, INT_MAX)); }
bool Device::IsHeadsetPluggedIn() { return Driver().IsHeadsetPluggedIn(); }

void Device::Vibrate(HapticType type) {
  if (type != HapticType::None) Driver().Vibrate(type);
}

std::string Device::Clipboard() { return Host::Current().Clipboard(); }
void Device::SetClipboard(const std::string& text) { Host::Current().SetClipboard(text); }

bool Device::OpenAddress(const std::string& address) {
  // Expanding comes first, since an address that begins with "{server}" has no scheme to check
  // until then.
  const std::string expanded = Settings::Expand(address);
  if (IsOpenable(expanded) && Host::Current().OpenAddress(expanded)) return true;
  // The query stays out of the log, as it can carry personal data.
  Log::Warning("Cannot open the address {}", expanded.substr(0, expanded.find('?')));
  return false;
}

bool Device::OpenSettings() { return Driver().OpenSettings(); }

}  // namespace tessaly
