// The analytics service. Its stand-in writes to "analytics/events.jsonl" in the data folder. Main thread only.
#pragma once

#include "platform/services/event_file.h"
#include "platform/services/remote_config.h"

namespace tessaly {

class AnalyticsSdk : public System {
 public:
  static AnalyticsSdk& Instance() { return Engine::Use<AnalyticsSdk>(); }

  /// Answers in a later frame.
  static void CheckDependencies(Callback<DependencyStatus> done);
  static std::string AppId();

  /// The service knows three types. An `int64_t` is an integer and a float or double a real; anything else, an `int`
  /// included, goes as its text. Empty values are left out.
  void LogEvent(std::string_view name, const ValueMap& parameters = {});
  void SetUserId(std::string_view id);
  void SetUserProperty(std::string_view name, std::string_view value);
  /// A longer time between two events starts a new session.
  void SetSessionTimeout(TimeSpan timeout) { sessionTimeout = timeout; }
  void SetCollectionEnabled(bool on) { collecting = on; }

 private:
  void Record(ValueMap line);

  EventFile file{"events"};
  bool collecting = true;
  TimeSpan sessionTimeout = TimeSpan::FromMinutes(30);
  DateTime lastEvent;
  int64_t session = 0;
};

}  // namespace tessaly
