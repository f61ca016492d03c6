// The SDK, the device and the app, as every analytics event and, at more length, every span describes them. Each
// record fills itself when it is made.
#pragma once

#include "platform/data/json.h"

namespace tessaly::content_sdk {

namespace DictionaryExtension {
/// A record's fields by name, in their order.
template <class Record>
ValueMap ToDictionary(const Record& record) {
  return FromJson<ValueMap>(ToJson(record));
}
}  // namespace DictionaryExtension

struct SDKInfo {
  static void Reflect(Type<SDKInfo>& type);
  SDKInfo();

  std::string lumo_version;
  std::string honeycomb_lib_name;
  std::string honeycomb_lib_version;
};

struct DeviceInfo {
  static void Reflect(Type<DeviceInfo>& type);
  DeviceInfo();
  std::string ToString() const { return ToJson(*this); }

  std::string device_model;
  std::string device_name;
  std::string device_unique_identifier;
  std::string operating_system;
};

struct ApplicationInfo {
  static void Reflect(Type<ApplicationInfo>& type);
  ApplicationInfo();
  std::string ToString() const { return ToJson(*this); }

  std::string build_guid;
  std::string identifier;
  bool is_editor = false;
  std::string platform;
  std::string system_language;
  std::string locale;
  std::string engine_version;
  std::string app_version;
};

struct DeviceInfoExtend : DeviceInfo {
  static void Reflect(Type<DeviceInfoExtend>& type);
  /// Made once for the run.
  static const DeviceInfoExtend& GetDeviceInfoExtend();
  DeviceInfoExtend();

  int processor_count = 0;
  int processor_frequency = 0;  ///< MHz.
  int system_memory_size = 0;   ///< MB.
  float battery_level = 0;
  bool supports_async_compute = false;
  bool supports_audio = false;
  std::string device_type;
  std::string battery_status;
  std::string operating_system_family;
  std::string device_advertising_id;
  std::string device_ip;
  std::string processor_type;
};

/// What the platform cannot tell stays empty.
struct ApplicationInfoExtend : ApplicationInfo {
  static void Reflect(Type<ApplicationInfoExtend>& type);
  /// Made once for the run.
  static const ApplicationInfoExtend& GetApplicationInfoExtend();
  ApplicationInfoExtend();

  std::string absolute_url;
  std::string cloud_project_id;
  std::string company_name;
  std::string install_mode;
  std::string internet_reachability;
  bool is_focused = false;
  bool is_playing = true;
  bool is_console_platform = false;
  bool is_mobile_platform = false;
  bool run_in_background = false;
  std::string console_log_path;
  std::string installer_name;
  std::string persistent_data_path;
  std::string product_name;
  std::string streaming_assets_path;
  std::string temporary_cache_path;
  int target_frame_rate = 0;
};

}  // namespace tessaly::content_sdk
