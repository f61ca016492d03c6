/*
 * Turns dependency and fetch results into log lines, and hands the fetch status back so that the
 * caller can decide whether to use the values.
 */
#include "telemetry/services/fetch_report.h"

#include "platform/base/log.h"

namespace tessaly::telemetry {

void LogMissingDependencies(DependencyStatus status) {
  Log::Error("Could not resolve all Firebase dependencies: {}", EnumName(status));
}

RemoteConfig::FetchStatus ReportFetch(TaskEnd end, std::string_view completedText) {
  Log::Info("{}", end == TaskEnd::Canceled  ? "RemoteConfig Fetch canceled."
                  : end == TaskEnd::Faulted ? "RemoteConfig Fetch encountered an error."
                                            : completedText);
  // The result comes from the service's own record of the last fetch, not from end: the two are
  // logged separately, and callers have to test the returned status.
  const RemoteConfig::Info& info = RemoteConfig::Instance().LastFetch();
  switch (info.status) {
    using enum RemoteConfig::FetchStatus;
    case Pending:
      Log::Info("RemoteConfig Latest Fetch call still pending.");
      break;
    case Throttled:
      Log::Info("RemoteConfig Fetch throttled until {}", info.throttledEndTime.ToString());
      break;
    case Error:
      Log::Info("RemoteConfig Fetch failed for unknown reason");
      break;
    case Success:
      Log::Info("RemoteConfig Remote data loaded and ready (last fetch time {}).", info.fetchTime.ToString());
      break;
  }
  return info.status;
}

}  // namespace tessaly::telemetry
