/*
 * Keeps a device id and a network id for the run, each worked out when first asked for and then
 * cached in Ids. The network id starts as a copy of the device id, so order matters:
 * SetNewDeviceId no longer affects it once it has been read.
 */
#include "core/util/system_helper.h"

#include "core/base/singleton.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"

namespace tessaly::core::SystemHelper {
namespace {

// An empty optional means not yet asked for.
struct Ids : Singleton<Ids> {
  std::optional<std::string> device;
  std::optional<std::string> network;
};

std::string ComputeDeviceUniqueID() {
  try {
    // Lower-casing comes last and covers the prefix: "AB-12" gives "anr_ab12".
    return ToLower("ANR_" + Replace(Device::UniqueId(), "-", ""));
  } catch (const std::exception& error) {
    Log::Error("SG Can't not get DeviceID {}", error.what());
    // Cached like a real id, so the device is not asked again.
    return "Default";
  }
}

}  // namespace

std::string DeviceUniqueID() {
  std::optional<std::string>& id = Ids::Instance()->device;
  if (!id) id = ComputeDeviceUniqueID();
  return *id;
}

void SetNewDeviceId(std::string deviceId) {
  Preferences::SetString("DEVICE_ID_PREF", deviceId);
  Ids::Instance()->device = std::move(deviceId);
}

std::string DeviceNetworkUniqueID() {
  std::optional<std::string>& id = Ids::Instance()->network;
  if (!id) id = DeviceUniqueID();
  return *id;
}

void ChangeNetworkIdForTesting(std::string testDeviceId) { Ids::Instance()->network = std::move(testDeviceId); }

}  // namespace tessaly::core::SystemHelper
