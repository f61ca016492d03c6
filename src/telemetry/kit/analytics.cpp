/*
 * Queues analytics events and sends them to the ready adapters on the kit's frame update.
 * `LogEvent` only fills the queue; once `Init` has subscribed `ProcessEventQueue`, each queued
 * event is counted in `localData`, tested against its funnel signature or its count rule and the
 * hook, named, and handed to the adapters. User properties and event filters skip the queue and go
 * straight to the adapters that `Init` gathered. Migration merges the caller's counts and funnel
 * signatures into the same `localData`.
 */
#include "telemetry/kit/analytics.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/reflect/pattern.h"
#include "telemetry/kit/kit_config.h"
#include "telemetry/kit/vel_gdk.h"

namespace tessaly::telemetry {
namespace {

constexpr int kMaxNameLength = 40;

/// A name that the service may refuse is reported once, and sent all the same.
std::string NormalizeEventName(std::string name) {
  std::string faults;
  // With normalizing on, the cleaned name is taken silently; with it off, the name stays as it is
  // and the difference is reported.
  if (std::string clean = ValidateFirebaseName(Trim(name)); KitConfig()->common.normalizeEventName) {
    name = std::move(clean);
  } else if (clean != name) {
    faults += " - Malformed eventName (should not contains <space> or <dash>: <" + name + ">\n";
  }
  // A digit or an underscore is the same in upper and lower case, so it counts as no letter.
  if (const std::string_view first = Utf16Prefix(name, 1); ToUpper(first) == ToLower(first)) {
    faults += " - EventName must start with a letter: <" + name + "> \n";
  }
  // Measured in UTF-16 units, after any cleaning and with any count suffix: 40 passes, 41 is
  // reported, and nothing is cut.
  if (const int length = Utf16Length(name); length > kMaxNameLength) {
    faults += fmt::format(" - EventName is too long ({} > {}): <{}> \n", length, kMaxNameLength, name);
  }
  if (!faults.empty()) Logging::LogWarningOnce(faults, "NormalizeEventName<" + name + ">");
  return name;
}

}  // namespace

std::string ValidateFirebaseName(std::string_view name) { return Replace(Replace(name, " ", "_"), "-", "_"); }

EventParamsExtension Analytics::LogEvent(const std::string& eventName, const ValueMap& parameters) {
  if (Trim(eventName).empty()) {
    Logging::LogWarningOnce("Invalid EventName: <" + eventName + "> ");
    return EventParamsExtension();
  }
  // The event is already queued when the caller gets the extension, which refers to the same
  // object. `LogFunnelEvent` relies on this to add its signature before the queue is processed.
  return EventParamsExtension(eventQueue.emplace_back(std::make_shared<EventParams>(EventParams{eventName})))
      .AddParam(parameters);
}

EventParamsExtension Analytics::LogFunnelEvent(const std::string& eventName, const ValueMap& parameters,
                                               std::string signature) {
  return LogEvent(eventName, parameters).SetAsFunnel(std::move(signature));
}

void Analytics::OnlySendAtCount(const std::string& eventName, EventConfig rule) {
  // The latest rule replaces an earlier one for the same event; the warning does not prevent it.
  if (!sendAtCount.insert_or_assign(eventName, std::move(rule)).second) {
    Logging::LogWarning(eventName + " has already been set list of count number to log.");
  }
}

void Analytics::SetLogEventCondition(bool (*condition)(const EventDetail&)) {
  if (std::exchange(logEventHook, condition)) {
    Logging::LogWarning("LogEventCondition has already set! Please make sure to call it once.");
  }
}

int Analytics::GetAccumulatedCount(const std::string& eventName, bool withinSession) {
  // Looks up without creating an entry, so an event never counted gives 0. Events still in the
  // queue are not included, as `Process` does the counting.
  const EventDetail* detail = localData.GetEventDetail(eventName, false);
  return detail ? detail->Count(withinSession) : 0;
}

// Null `adapterIds` selects every gathered adapter, while an empty list selects none.
std::vector<IAnalyticAdapter*> Analytics::Adapters(const Names* adapterIds) const {
  if (listAdapters.empty() && !adapterIds) {
    Logging::LogWarningOnce("ListAnalyticsAdapter is empty! Maybe you need to wait for Analytics to init");
  }
  std::vector<IAnalyticAdapter*> adapters;
  for (const Ref<AdapterInfo>& info : listAdapters) {
    if (info && (!adapterIds || std::ranges::count(*adapterIds, info->id) > 0)) {
      adapters.push_back(info->GetAdapterApi<IAnalyticAdapter>());
    }
  }
  return adapters;
}

void Analytics::SetUserId(const std::string& userId) {
  for (IAnalyticAdapter* adapter : Adapters()) adapter->SetUserId(userId);
}

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
  for (IAnalyticAdapter* adapter : Adapters()) adapter->SetUserProperty(key, value);
}

void Analytics::OnlyAllowEvents(const Names& eventNames, const Names& adapterIds) {
  for (IAnalyticAdapter* adapter : Adapters(&adapterIds)) adapter->OnlyAllowEvents(eventNames);
}

void Analytics::OnlyBanEvents(const Names& eventNames, const Names& adapterIds) {
  for (IAnalyticAdapter* adapter : Adapters(&adapterIds)) adapter->OnlyBanEvents(eventNames);
}

void Analytics::Init() {
  listAdapters.clear();
  for (AdapterInfo* info : Adapter::FindAll<IAnalyticAdapter>()) {
    // An adapter that becomes ready later is left out until `Init` runs again.
    if (info->IsReady()) listAdapters.emplace_back(info);
  }
  // Drops the earlier subscription, so that a repeated `Init` does not process the queue twice per
  // update.
  VelGDK::_frameUpdate().RemoveAll(this);
  VelGDK::_frameUpdate().Add(this, &Analytics::ProcessEventQueue);
}

void Analytics::ProcessEventQueue() {
  if (eventQueue.empty()) return;
  while (!eventQueue.empty()) {
    // Taken off the queue before it is handled, so an event logged during `Process` joins the end
    // and is drained by this same loop.
    const std::shared_ptr<EventParams> event = std::move(eventQueue.front());
    eventQueue.pop_front();
    Process(event);
  }
  localData.SaveIfDirty();
}

void Analytics::Process(const std::shared_ptr<EventParams>& event) {
  // Counted before the test, so events held back count too: with a rule for counts 1 and 3, the
  // second is not sent, yet the next one is number 3.
  const EventDetail detail = localData.IncreaseCounter(event->eventName);
  if (!ShouldSendEvent(*event, detail)) return;
  if (event->accumulated) EventParamsExtension(event).AddParam("accumulated_count", detail.Count(event->withinSession));
  const std::string name = NormalizeEventName(GetEventNameToSend(detail));
  if (KitConfig()->common.showAnalyticsLog) {
    Log::Info("[VelGDK] Event <{}> (in session: {}, total: {})", name, detail.countInSession, detail.totalCount);
  }
  for (const Ref<AdapterInfo>& info : listAdapters) info->GetAdapterApi<IAnalyticAdapter>()->LogEvent(name, *event);
}

bool Analytics::ShouldSendEvent(const EventParams& event, const EventDetail& detail) {
  // A funnel event goes out only when its signature is new to `localData`; count rules and the
  // hook are not consulted for it.
  if (event.IsFunnelEvent()) return localData.AddFunnelSignature(event.funnelSignature);
  if (const auto rule = sendAtCount.find(event.eventName); rule != sendAtCount.end() && rule->second.listCount) {
    if (std::ranges::count(*rule->second.listCount, detail.Count(rule->second.withinSession)) == 0) return false;
  }
  return !logEventHook || logEventHook(detail);
}

// Works on the name as it was logged, which is the key of the rules. A count of 3 in a plain
// number format turns "song_start" into "song_start_3".
std::string Analytics::GetEventNameToSend(const EventDetail& detail) const {
  const auto rule = sendAtCount.find(detail.eventName);
  if (rule == sendAtCount.end() || !rule->second.appendCountToEventName) return detail.eventName;
  return detail.eventName + "_" + FormatNumber(detail.Count(rule->second.withinSession), rule->second.numberFormat);
}

void Analytics::Migrate(const Names& funnelEvents, const Counts& eventCounts) {
  // A log count of 0 marks the first migration, the only one that adds counts up. Later calls do
  // nothing unless the integrity check is configured, and are logged only when they find a
  // difference.
  const bool first = localData.migrationLog.count == 0;
  if (!first && !(KitConfig() && KitConfig()->common.checkMigrationIntegrity)) return;
  if (MergeData(funnelEvents, eventCounts, first) != Ok || first) UpdateMigrationLog();
}

int Analytics::MergeData(const Names& funnelEvents, const Counts& eventCounts, bool sumEventCount) {
  int flags = Ok;
  for (const std::string& signature : funnelEvents) {
    if (localData.AddFunnelSignature(signature)) flags |= NewFunnel;
  }
  for (const auto& [name, count] : eventCounts) {
    if (EventDetail* detail = localData.GetEventDetail(name, false)) {
      if (detail->totalCount != count) flags |= DifferentCount;
      // Added as doubles so that the sum cannot overflow an int: 5 stored and 7 migrated give 12.
      if (sumEventCount) detail->totalCount = TruncateToInt(double(detail->totalCount) + count);
      if (sumEventCount) localData.MarkDirty();
    } else {
      // An unknown event is stored with its count even when counts are not being summed.
      localData.GetEventDetail(name, true)->totalCount = count;
      flags |= NewEvent;
    }
  }
  return flags;
}

void Analytics::UpdateMigrationLog() {
  MigrationLog& log = localData.migrationLog;
  if (log.count == 0) {
    log = {Device::UniqueId(), Device::App().version, VelGDK::VERSION, 1};
    Logging::Log("Analytics data was migrated successfully");
  } else {
    log.count = TruncateToInt(log.count + 1.0);
    Logging::Log(fmt::format("Analytics data was migrated {} times", log.count));
  }
  localData.MarkDirty();
  // Equality makes this go out at the second logged migration and not at later ones. The values
  // sent are those recorded by the first migration.
  if (log.count == 2) {
    LogEvent("migration_error",
             {{"device_id", log.deviceId}, {"app_version", log.appVersion}, {"velgdk_version", log.velGDKVersion}});
  }
  localData.SaveIfDirty();
}

}  // namespace tessaly::telemetry
