// The kit's event pipeline. Events wait in a queue; every frame after the kit is ready, each is counted, passed through
// the send rules, given its final name and offered to the adapters. Main thread only.
#pragma once

#include <deque>
#include <map>

#include "platform/host/engine.h"
#include "telemetry/kit/adapter.h"
#include "telemetry/kit/event_params.h"
#include "telemetry/kit/kit_files.h"

namespace tessaly::telemetry {

class IAnalyticAdapter : public IAdapter {
 public:
  virtual void LogEvent(const std::string& eventNameToSend, const EventParams& eventData) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
  virtual void OnlyAllowEvents(std::vector<std::string> eventNames) = 0;
  virtual void OnlyBanEvents(std::vector<std::string> eventNames) = 0;
};

/// Sends an event only at certain counts, or with its count in its name.
struct EventConfig {
  /// Every count when empty.
  std::optional<std::vector<int>> listCount;
  bool withinSession = false;
  bool appendCountToEventName = false;
  /// Such as "D3".
  std::string numberFormat;
};

/// What a merge of counters found, as bits.
enum IntegrityFlag { Ok = 0, NewFunnel = 1, NewEvent = 2, DifferentCount = 4 };

/// Spaces and dashes become underscores, as the analytics service requires.
std::string ValidateFirebaseName(std::string_view name);

class Analytics : public System {
 public:
  using Names = std::vector<std::string>;
  using Counts = OrderedMap<std::string, int>;

  static Analytics& Instance() { return Engine::Use<Analytics>(); }

  EventParamsExtension LogEvent(const std::string& eventName, const ValueMap& parameters = {});
  EventParamsExtension LogFunnelEvent(const std::string& eventName, const ValueMap& parameters = {},
                                      std::string signature = {});

  void OnlySendAtCount(const std::string& eventName, EventConfig rule);
  /// Decides on every event that is no funnel event.
  void SetLogEventCondition(bool (*condition)(const EventDetail&));
  int GetAccumulatedCount(const std::string& eventName, bool withinSession);

  void SetUserId(const std::string& userId);
  void SetUserProperty(const std::string& key, const std::string& value);
  void OnlyAllowEvents(const Names& eventNames, const Names& adapterIds);
  void OnlyBanEvents(const Names& eventNames, const Names& adapterIds);

  /// Seeds the totals from the game's own counters on the first call ever, and compares them on later ones.
  void Migrate(const Names& funnelEvents, const Counts& eventCounts);
  /// Gives `IntegrityFlag` bits.
  int MergeData(const Names& funnelEvents, const Counts& eventCounts, bool sumEventCount);

  /// Takes the adapters that are ready. The kit calls it as it becomes ready itself.
  void Init();
  void ProcessEventQueue();

  UserProfile User = JsonFileExtension::LoadJsonFromFile<UserProfile>();

 private:
  void Process(const std::shared_ptr<EventParams>& event);
  bool ShouldSendEvent(const EventParams& event, const EventDetail& detail);
  std::string GetEventNameToSend(const EventDetail& detail) const;
  void UpdateMigrationLog();
  /// All of them without ids; warns when there are none.
  std::vector<IAnalyticAdapter*> Adapters(const Names* adapterIds = nullptr) const;

  std::map<std::string, EventConfig> sendAtCount;
  bool (*logEventHook)(const EventDetail&) = nullptr;
  std::deque<std::shared_ptr<EventParams>> eventQueue;
  std::vector<Ref<AdapterInfo>> listAdapters;
  AnalyticsData localData = JsonFileExtension::LoadJsonFromFile<AnalyticsData>();
};

}  // namespace tessaly::telemetry
