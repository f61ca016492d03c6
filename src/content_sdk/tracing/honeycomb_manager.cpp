#include "content_sdk/tracing/honeycomb_manager.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/tracing/activity.h"

namespace tessaly::content_sdk {
namespace {

TracingEvent EventOf(const TraceData& trace) { return {trace.Timestamp(), trace.samplingValue, trace.ToEvent()}; }

}  // namespace

REGISTER_CLASS(HoneycombManager);

bool HoneycombManager::UseBatchClient() const {
  const Ref<LumoSDK> sdk = GetNode().GetInParents<LumoSDK>();
  return sdk && sdk->GameService().UseQueuedTracing();
}

void HoneycombManager::Initialize(std::string_view endpoint) {
  LumoDebug::Log("Tracing client: {}", LibraryName());
  const std::string key = LumoConstant::TracingWriteKey();
  const std::string dataset = Utils::GetDataSet(endpoint);
  if (Utils::IsBlank(key) || Utils::IsBlank(dataset)) return LumoDebug::Error("The Honeycomb key or dataSet is empty");

  if (UseBatchClient()) Flush();  // What the old client holds belongs to the old dataset.
  (UseBatchClient() ? batchClient : directClient).emplace(key, dataset);
  LumoDebug::Log("Honeycomb is ready to go with key: {}, dataSet: {}", Utils::MaskingString(key, 4, 4), dataset);
}

void HoneycombManager::Send(TraceData& traceData) {
  if (!traceData.samplingStatus) return;
  traceData.lib_honeycomb_name = LibraryName();
  traceData.lib_honeycomb_version = LibraryVersion();
  if (!UseBatchClient()) return SendDirect(traceData);
  if (batchClient) batchClient->Queue(EventOf(traceData));
}

void HoneycombManager::SendDirect(const TraceData& traceData) const {
  if (traceData.samplingStatus && directClient) directClient->Send(EventOf(traceData));
}

void HoneycombManager::AddActivity(Activity& activity) { activities.emplace_back(&activity); }

void HoneycombManager::RemoveActivity(Activity& activity) {
  std::erase_if(activities, [&](const Ref<Activity>& open) { return !open || open == &activity; });
}

void HoneycombManager::OnFrame() {
  tick += Time::UnscaledDelta() * 1000;
  if (!batchClient || tick < SEND_REQUENCY) return;
  tick = 0;
  Flush();
}

void HoneycombManager::Flush() {
  if (batchClient) batchClient->Flush();
}

void HoneycombManager::OnAppPause(bool paused) {
  if (std::exchange(wasPaused, paused) == paused) return;  // The start of the app is no resume of a span.
  const auto engineMs = int64_t(Time::Real() * 1000);
  for (const Ref<Activity>& activity : activities) {
    if (!activity) continue;
    const int64_t systemMs = activity->Trace().CurrentTime().Ticks() / TimeSpan::kTicksPerMillisecond;
    paused ? activity->SetAppPauseTime(systemMs, engineMs) : activity->SetAppResumeTime(systemMs, engineMs);
  }
}

}  // namespace tessaly::content_sdk
