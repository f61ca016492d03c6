/*
 * Asks the platform for the device id until it gets one and keeps it in memory, while the
 * advertising id lives in the preferences and is read from there on each call.
 */
#include "content_sdk/storage/device_service.h"

#include "content_sdk/base/lumo_debug.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"

namespace tessaly::content_sdk {

const std::string& DeviceService::DeviceUniqueId() {
  try {
    if (deviceUniqueId.empty()) deviceUniqueId = Device::UniqueId();
  } catch (const std::exception& failure) {
    LumoDebug::Warning("Error get deviceId : {}", failure.what());
  }
  // The reference is to the member, so it must not outlive this service.
  return deviceUniqueId;
}

bool DeviceService::SaveAdvertisingID(std::string_view id) {
  if (id.empty()) return false;
  Preferences::SetString(AdsIdKey, id);
  const bool saved = Preferences::Save();
  LumoDebug::WarningIf(!saved, "Error when saving adsId : the preferences could not be written");
  return saved;
}

std::string DeviceService::GetAdvertisingID() const { return Preferences::GetString(AdsIdKey); }

}  // namespace tessaly::content_sdk
