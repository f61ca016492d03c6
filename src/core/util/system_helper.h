// The id by which the player record and the cloud tell this device from others. Main thread only.
#pragma once

#include <string>

namespace tessaly::core::SystemHelper {

/// "anr_" and the device's own id, in lower case without dashes; "Default" when the device has none to give.
std::string DeviceUniqueID();
/// Replaces the id until the run ends.
void SetNewDeviceId(std::string deviceId);

/// The device id as it was when this was first asked for.
std::string DeviceNetworkUniqueID();
void ChangeNetworkIdForTesting(std::string testDeviceId);

}  // namespace tessaly::core::SystemHelper
