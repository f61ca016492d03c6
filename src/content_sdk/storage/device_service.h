// The device's identity, as the SDK keeps it.
#pragma once

#include <string>

namespace tessaly::content_sdk {

class DeviceService {
 public:
  static constexpr char AdsIdKey[] = "@Lumo_AdsId_key@";

  /// Empty when the device does not say; the next call then asks again.
  const std::string& DeviceUniqueId();
  /// False for an empty id and for a failed save.
  bool SaveAdvertisingID(std::string_view id);
  std::string GetAdvertisingID() const;

 private:
  std::string deviceUniqueId;
};

using IDeviceService = DeviceService;

}  // namespace tessaly::content_sdk
