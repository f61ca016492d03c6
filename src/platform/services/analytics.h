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
  /// included, goes as its text. Empty values are left out. Ordinary events allocate nothing once the file's buffer has
  /// grown to their length.
  void LogEvent(std::string_view name, const ValueMap& parameters = {});
  void SetUserId(std::string_view id);
  void SetUserProperty(std::string_view name, std::string_view value);
  /// A longer time between two events starts a new session.
  void SetSessionTimeout(TimeSpan timeout) { sessionTimeout = timeout; }
  void SetCollectionEnabled(bool on) { collecting = on; }

 private:
  /// The line to add the members to, each followed by a comma; null while not collecting.
  std::string* Begin();
  void Commit(std::string& line);

  EventFile file{"events"};
  bool collecting = true;
  TimeSpan sessionTimeout = TimeSpan::FromMinutes(30);
  DateTime lastEvent;
  int64_t session = 0;
};

}  // namespace tessaly
