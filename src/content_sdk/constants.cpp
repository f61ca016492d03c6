/*
 * Looks up addresses, the tracing key and the dataset name in the settings on each call, and keeps
 * no copy here. The staging and development datasets are the production name with a suffix, so
 * "songs" gives "songs-staging" and "songs-dev", and renaming one renames all three.
 */
#include "content_sdk/constants.h"

#include "platform/data/settings.h"

namespace tessaly::content_sdk {

std::string LumoConstant::API_BASE_URL() { return Settings::Text("contentSdk.productionUrl"); }
std::string LumoConstant::API_BASE_URL_STAGING() { return Settings::Text("contentSdk.stagingUrl"); }
std::string LumoConstant::API_BASE_URL_DEV() { return Settings::Text("contentSdk.developmentUrl"); }
std::string LumoConstant::BackupBaseUrl() { return Settings::Text("contentSdk.backupUrl"); }
std::string LumoConstant::TracingWriteKey() { return Settings::Text("tracing.writeKey"); }

std::string LumoHoneycombDataSet::PRODUCTION() { return Settings::Text("tracing.dataset"); }
std::string LumoHoneycombDataSet::STAGING() { return PRODUCTION() + "-staging"; }
std::string LumoHoneycombDataSet::DEVELOP() { return PRODUCTION() + "-dev"; }

}  // namespace tessaly::content_sdk
