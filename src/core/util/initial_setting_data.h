// The build settings. The game reads the version and the two configuration addresses; the rest is for build tools.
#pragma once

#include <string>

#include "platform/reflect/reflect.h"

namespace tessaly::core {

struct InitialSettingData {
  static void Reflect(Type<InitialSettingData>& type);

  std::string android_product_name;
  std::string android_company_name;
  std::string android_bundle_id;
  std::string android_build_version;  ///< The version that is running.
  int android_build_version_code = 0;
  std::string android_scripting_define_symbol;
  std::string android_path_export_folder;
  std::string android_path_android_sdk;
  std::string android_project_android_name = "BuildGame";
  std::string android_script_pc = "build_win.bat";
  std::string android_script_mac = "build_mac.bash";
  std::string android_name_apk;
  std::string ios_product_name;
  std::string ios_company_name;
  std::string ios_bundle_id;
  std::string ios_build_version = "1.0.0";
  std::string ios_scripting_define_symbol;
  std::string ios_team_devepler_id;
  std::string ironsrc_android_key;
  std::string ironsrc_ios_key;
  std::string appsflyer_dev_key;
  std::string appsflyer_ios_itune_app_id;
  bool enable_appsflyer = true;
  bool enable_log_analytics = true;
  bool enable_gm_tool = false;
  std::string androidUrl;  ///< Where the configuration files are.
  std::string iosUrl;
  std::string testConfigUrl;  ///< Where those for testing are.
};

}  // namespace tessaly::core
