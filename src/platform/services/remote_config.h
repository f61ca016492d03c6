// The remote-configuration service: a set of keys with text values, fetched from the address `remoteConfig.url` and
// kept for the next start. Main thread only; every callback comes in a later frame.
#pragma once

#include "platform/base/ordered_map.h"
#include "platform/host/engine.h"
#include "platform/time/date_time.h"
#include "platform/time/routine.h"

namespace tessaly {

/// How a task of an outside service ended.
enum class TaskEnd { Completed, Faulted, Canceled };

NAMED_ENUM(DependencyStatus, Available, UnavailableMissing, UnavailableOutdated, UnavailableOther);

/// Whether the analytics, push and remote-configuration services can run. The setting `services.unavailable` says no,
/// for the reason that `services.unavailableReason` names (any other reason when it names none). Any thread.
DependencyStatus CheckServiceDependencies();

class RemoteConfig : public System {
 public:
  using Texts = OrderedMap<std::string, std::string>;

  enum class FetchStatus { Pending, Success, Throttled, Error };
  struct Info {
    FetchStatus status = FetchStatus::Pending;
    DateTime fetchTime;
    DateTime throttledEndTime;
  };

  RemoteConfig();
  static RemoteConfig& Instance() { return Engine::Use<RemoteConfig>(); }

  void SetDefaults(Texts values) { defaults = std::move(values); }
  /// Asks the server unless the last success is younger than `maxAge`. Fetches that overlap share one request. The
  /// values can be read as soon as they arrive.
  void Fetch(TimeSpan maxAge, Callback<TaskEnd> done = {});
  void FetchAndActivate(Callback<TaskEnd> done = {}) { Fetch(TimeSpan::FromSeconds(12 * 3600), std::move(done)); }
  /// Has nothing left to do, since fetched values are in force at once.
  void Activate(Callback<TaskEnd> done = {});
  const Info& LastFetch() const { return info; }

  std::vector<std::string> Keys() const;
  /// Empty, 0 or false for an unknown key or a value of another kind.
  std::string GetString(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  bool GetBool(std::string_view key) const;

 private:
  Routine Download();

  Texts defaults;
  Texts fetched;
  Info info;
  std::vector<Callback<TaskEnd>> waiting;
};

}  // namespace tessaly
