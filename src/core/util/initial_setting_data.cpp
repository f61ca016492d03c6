/*
 * Registers each build setting with the reflection layer, as a text name paired with a member
 * pointer. The names repeat the C++ members letter for letter, odd spellings included. A setting
 * added to the struct stays unknown to reflection until it gets a Field call here, while its
 * default value belongs in the struct.
 */
#include "core/util/initial_setting_data.h"

namespace tessaly::core {

// Works on the description of the type, not on an object, so no setting is read or changed here.
void InitialSettingData::Reflect(Type<InitialSettingData>& type) {
  using Data = InitialSettingData;
  // The compiler does not compare a text with its pointer: "iosUrl" beside &Data::androidUrl would
  // still build, since both are strings. Changing a text renames the setting for reflection even
  // when the member keeps its name.
  type.Field("android_product_name", &Data::android_product_name)
      .Field("android_company_name", &Data::android_company_name)
      .Field("android_bundle_id", &Data::android_bundle_id)
      .Field("android_build_version", &Data::android_build_version)
      .Field("android_build_version_code", &Data::android_build_version_code)
      .Field("android_scripting_define_symbol", &Data::android_scripting_define_symbol)
      .Field("android_path_export_folder", &Data::android_path_export_folder)
      .Field("android_path_android_sdk", &Data::android_path_android_sdk)
      .Field("android_project_android_name", &Data::android_project_android_name)
      .Field("android_script_pc", &Data::android_script_pc)
      .Field("android_script_mac", &Data::android_script_mac)
      .Field("android_name_apk", &Data::android_name_apk)
      .Field("ios_product_name", &Data::ios_product_name)
      .Field("ios_company_name", &Data::ios_company_name)
      .Field("ios_bundle_id", &Data::ios_bundle_id)
      .Field("ios_build_version", &Data::ios_build_version)
      .Field("ios_scripting_define_symbol", &Data::ios_scripting_define_symbol)
      .Field("ios_team_devepler_id", &Data::ios_team_devepler_id)
      .Field("ironsrc_android_key", &Data::ironsrc_android_key)
      .Field("ironsrc_ios_key", &Data::ironsrc_ios_key)
      .Field("appsflyer_dev_key", &Data::appsflyer_dev_key)
      .Field("appsflyer_ios_itune_app_id", &Data::appsflyer_ios_itune_app_id)
      .Field("enable_appsflyer", &Data::enable_appsflyer)
      .Field("enable_log_analytics", &Data::enable_log_analytics)
      .Field("enable_gm_tool", &Data::enable_gm_tool)
      .Field("androidUrl", &Data::androidUrl)
      .Field("iosUrl", &Data::iosUrl)
      .Field("testConfigUrl", &Data::testConfigUrl);
}

}  // namespace tessaly::core
