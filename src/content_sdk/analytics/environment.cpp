/*
 * Fills the records that describe the SDK, the device and the app from platform calls, and lists
 * their fields for the JSON that ToDictionary goes through. The constructors do all the reading,
 * so a record shows the moment at which it was made. The two extended records build on the plain
 * ones, and one of each is held by Snapshots, which both getters share. The Reflect methods settle
 * which members are written, under which names and in which order.
 */
#include "content_sdk/analytics/environment.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/device/device.h"
#include "platform/host/engine.h"
#include "platform/host/screen.h"

namespace tessaly::content_sdk {
namespace {

// Holds the one copy of each extended record that the getters hand out. Both members are built
// together, so asking for either record also reads everything for the other. Values that can
// change during a run, such as battery_level, is_focused and target_frame_rate, keep what they
// were at that moment.
struct Snapshots : System {
  DeviceInfoExtend device;
  ApplicationInfoExtend application;
};

}  // namespace

// The library's name and version stay empty when there is no SDK instance or it has no Honeycomb
// manager; lumo_version is set in either case. Log events make a new record each time, so later
// ones pick the two up once the manager is there.
SDKInfo::SDKInfo() : lumo_version(LumoVersion::VERSION) {
  const Ref<LumoSDK> sdk = LumoSDK::FindInstance();
  if (!sdk || !sdk->HoneycombManager()) return;
  honeycomb_lib_name = sdk->HoneycombManager()->LibraryName();
  honeycomb_lib_version = sdk->HoneycombManager()->LibraryVersion();
}

DeviceInfo::DeviceInfo()
    : device_model(Device::Facts().model),
      device_name(Device::Facts().name),
      device_unique_identifier(Device::UniqueId()),
      operating_system(Device::Facts().operatingSystem) {}

// build_guid is worked out last because it needs identifier and app_version. The two are joined,
// hashed and cut to 32 characters, so one version of a package gives the same id on each device
// and a new version gives another. is_editor is not set here and keeps its false.
ApplicationInfo::ApplicationInfo() : system_language(LanguageName(Device::Language())), locale(Device::Locale()) {
  const AppFacts app = Device::App();
  identifier = app.identifier;
  platform = app.platform;
  engine_version = app.engineVersion;
  app_version = app.version;
  // Builds carry no id of their own, so the package and its version stand for one.
  build_guid = Utils::GetHashSHA(identifier + app_version).substr(0, 32);
}

DeviceInfoExtend::DeviceInfoExtend() : device_ip(Utils::GetLocalIPAddress()) {
  const DeviceFacts& facts = Device::Facts();
  // Read once, so that the level and the status below belong to the same reading.
  const Battery battery = Device::ReadBattery();
  processor_count = facts.processorCount;
  processor_frequency = facts.processorMegahertz;
  system_memory_size = facts.memoryMegabytes;
  battery_level = battery.level;
  supports_async_compute = facts.supportsAsyncCompute;
  supports_audio = facts.supportsAudio;
  device_type = facts.type;
  battery_status = battery.status;
  operating_system_family = facts.operatingSystemFamily;
  // Repeats the identifier that the DeviceInfo constructor, which has finished before this body
  // runs, took from Device::UniqueId.
  device_advertising_id = device_unique_identifier;
  processor_type = facts.processorType;
}

// Members not named here keep the header's defaults: is_playing stays true, is_console_platform
// and run_in_background stay false, and absolute_url, cloud_project_id, install_mode,
// installer_name and temporary_cache_path stay empty.
ApplicationInfoExtend::ApplicationInfoExtend()
    : company_name(Device::App().companyName),
      internet_reachability(Utils::IsInternetReachable() ? "Reachable" : "NotReachable"),
      is_focused(!Engine::Current().IsPaused()),
      is_mobile_platform(Utils::IsIOSorAndroid()),
      console_log_path(DataFolder() / "logs" / "game.log"),
      persistent_data_path(DataFolder()),
      product_name(Device::App().productName),
      streaming_assets_path(Utils::StreamingAssetPath()),
      target_frame_rate(Engine::Use<Screen>().targetFrameRate) {}

// The reference points into the Snapshots system, so it is good only as long as that system lives;
// copy the record to keep it longer.
const DeviceInfoExtend& DeviceInfoExtend::GetDeviceInfoExtend() { return Engine::Use<Snapshots>().device; }

const ApplicationInfoExtend& ApplicationInfoExtend::GetApplicationInfoExtend() {
  return Engine::Use<Snapshots>().application;
}

// These names, and those of DeviceInfo and ApplicationInfo, are added to the parameters of each
// analytics event, so an event record must not use one of them itself.
void SDKInfo::Reflect(Type<SDKInfo>& type) {
  type.Field("lumo_version", &SDKInfo::lumo_version)
      .Field("honeycomb_lib_name", &SDKInfo::honeycomb_lib_name)
      .Field("honeycomb_lib_version", &SDKInfo::honeycomb_lib_version);
}

void DeviceInfo::Reflect(Type<DeviceInfo>& type) {
  type.Field("device_model", &DeviceInfo::device_model)
      .Field("device_name", &DeviceInfo::device_name)
      .Field("device_unique_identifier", &DeviceInfo::device_unique_identifier)
      .Field("operating_system", &DeviceInfo::operating_system);
}

void ApplicationInfo::Reflect(Type<ApplicationInfo>& type) {
  type.Field("build_guid", &ApplicationInfo::build_guid)
      .Field("identifier", &ApplicationInfo::identifier)
      .Field("is_editor", &ApplicationInfo::is_editor)
      .Field("platform", &ApplicationInfo::platform)
      .Field("system_language", &ApplicationInfo::system_language)
      .Field("locale", &ApplicationInfo::locale)
      .Field("engine_version", &ApplicationInfo::engine_version)
      .Field("app_version", &ApplicationInfo::app_version);
}

// Base puts the four plain device fields first, so a dictionary of this record holds all that one
// of DeviceInfo does.
void DeviceInfoExtend::Reflect(Type<DeviceInfoExtend>& type) {
  type.Base<DeviceInfo>()
      .Field("processor_count", &DeviceInfoExtend::processor_count)
      .Field("processor_frequency", &DeviceInfoExtend::processor_frequency)
      .Field("system_memory_size", &DeviceInfoExtend::system_memory_size)
      .Field("battery_level", &DeviceInfoExtend::battery_level)
      .Field("supports_async_compute", &DeviceInfoExtend::supports_async_compute)
      .Field("supports_audio", &DeviceInfoExtend::supports_audio)
      .Field("device_type", &DeviceInfoExtend::device_type)
      .Field("battery_status", &DeviceInfoExtend::battery_status)
      .Field("operating_system_family", &DeviceInfoExtend::operating_system_family)
      .Field("device_advertising_id", &DeviceInfoExtend::device_advertising_id)
      .Field("device_ip", &DeviceInfoExtend::device_ip)
      .Field("processor_type", &DeviceInfoExtend::processor_type);
}

void ApplicationInfoExtend::Reflect(Type<ApplicationInfoExtend>& type) {
  type.Base<ApplicationInfo>()
      .Field("absolute_url", &ApplicationInfoExtend::absolute_url)
      .Field("cloud_project_id", &ApplicationInfoExtend::cloud_project_id)
      .Field("company_name", &ApplicationInfoExtend::company_name)
      .Field("install_mode", &ApplicationInfoExtend::install_mode)
      .Field("internet_reachability", &ApplicationInfoExtend::internet_reachability)
      .Field("is_focused", &ApplicationInfoExtend::is_focused)
      .Field("is_playing", &ApplicationInfoExtend::is_playing)
      .Field("is_console_platform", &ApplicationInfoExtend::is_console_platform)
      .Field("is_mobile_platform", &ApplicationInfoExtend::is_mobile_platform)
      .Field("run_in_background", &ApplicationInfoExtend::run_in_background)
      .Field("console_log_path", &ApplicationInfoExtend::console_log_path)
      .Field("installer_name", &ApplicationInfoExtend::installer_name)
      .Field("persistent_data_path", &ApplicationInfoExtend::persistent_data_path)
      .Field("product_name", &ApplicationInfoExtend::product_name)
      .Field("streaming_assets_path", &ApplicationInfoExtend::streaming_assets_path)
      .Field("temporary_cache_path", &ApplicationInfoExtend::temporary_cache_path)
      .Field("target_frame_rate", &ApplicationInfoExtend::target_frame_rate);
}

}  // namespace tessaly::content_sdk
