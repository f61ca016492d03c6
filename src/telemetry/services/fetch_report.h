// The log lines that the users of the analytics and remote-configuration services share.
#pragma once

#include "platform/services/remote_config.h"

namespace tessaly::telemetry {

void LogMissingDependencies(DependencyStatus status);

/// Logs how a fetch ended, with `completedText` when its task ran to the end, and gives its status.
RemoteConfig::FetchStatus ReportFetch(TaskEnd end, std::string_view completedText);

}  // namespace tessaly::telemetry
