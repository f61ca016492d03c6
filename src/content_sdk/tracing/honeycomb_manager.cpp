/*
 * Turns finished spans into events for a tracing client, and keeps a list of open spans to stamp
 * when the app pauses or resumes. Send asks for the mode on each call: events go to the direct
 * client at once, or wait in the batching client until the frame timer, a disable or a quit
 * flushes them.
 */
#include "content_sdk/tracing/honeycomb_manager.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/tracing/activity.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk {
namespace {

TracingEvent EventOf(const TraceData& trace) { return {trace.Timestamp(), trace.SamplingValue(), trace.ToEvent()}; }

}  // namespace

REGISTER_CLASS(HoneycombManager);

bool HoneycombManager::UseBatchClient() const {
  // With no SDK above this node the answer is false, which selects direct sending.
  const Ref<LumoSDK> sdk = GetNode().GetInParents<LumoSDK>();
  return sdk && sdk->GameService().UseQueuedTracing();
}

void HoneycombManager::Initialize(std::string_view endpoint) {
  LumoDebug::Log("Tracing client: {}", LibraryName());
  const std::string key = LumoConstant::TracingWriteKey();
  const std::string dataset = Utils::GetDataSet(endpoint);
  // Returns before a client is replaced, so one that was started earlier stays in use.
  if (Utils::IsBlank(key) || Utils::IsBlank(dataset)) return LumoDebug::Error("The Honeycomb key or dataSet is empty");

  if (UseBatchClient()) {
    Flush();  // What the old client holds goes first, to its own dataset: dropped with it, it would be lost data.
    // Filled before the client is made, because the delivery callback and OnFrame both read the
    // settings through this object.
    settings.emplace(Options{.Value = {.WriteKey = key, .DefaultDataSet = dataset, .SendFrequency = SEND_REQUENCY}});
    batchClient.emplace(key, dataset, [this](std::string url, std::string body, HttpHeaders headers) {
      logger.Log(fmt::format("Sending a batch to {}", settings->Value.DefaultDataSet));
      httpClientFactory.CreateClient("honeycomb").PostJson(std::move(url), std::move(body), std::move(headers));
    });
  } else {
    directClient.emplace(key, dataset);
  }
  LumoDebug::Log("Honeycomb is ready to go with key: {}, dataSet: {}", Utils::MaskingString(key, 4, 4), dataset);
}

void HoneycombManager::Send(TraceData& traceData) {
  if (!traceData.SamplingStatus()) return;
  // Stamped on sending, because the name follows the mode in force now.
  traceData.lib_honeycomb_name = LibraryName();
  traceData.lib_honeycomb_version = LibraryVersion();
  if (!UseBatchClient()) return SendDirect(traceData);
  if (batchClient) batchClient->Queue(EventOf(traceData));
}

void HoneycombManager::SendDirect(const TraceData& traceData) const {
  // Checked again, since this can be called without going through Send.
  if (traceData.SamplingStatus() && directClient) directClient->Send(EventOf(traceData));
}

void HoneycombManager::AddActivity(Activity& activity) { activities.emplace_back(&activity); }

void HoneycombManager::RemoveActivity(Activity& activity) {
  // Entries whose span is already gone are cleared out on the way.
  std::erase_if(activities, [&](const Ref<Activity>& open) { return !open || open == &activity; });
}

void HoneycombManager::Logger::Log(std::string_view message) const {
  if (Enable) tessaly::Log::Info("ILogger: {}", message);
}

void HoneycombManager::HttpClient::PostJson(std::string url, std::string body, HttpHeaders headers) const {
  constexpr float kTimeoutSeconds = 30;
  WebRequest::PostJson(std::move(url), std::move(body), std::move(headers), {.timeout = kTimeoutSeconds}).Detach();
}

void HoneycombManager::OnCreated() { logger.Enable = false; }

void HoneycombManager::OnFrame() {
  // Frames of 0.016 seconds add 16 each, so a batch leaves after about 313 of them. The count also
  // runs while there is no client, so the first check after one starts may flush at once.
  tick += Time::UnscaledDelta() * 1000;
  if (!settings || !batchClient || tick < settings->Value.SendFrequency) return;
  tick = 0;
  Flush();
}

void HoneycombManager::Flush() {
  if (batchClient) batchClient->Flush();
}

void HoneycombManager::OnAppPause(bool paused) {
  if (std::exchange(wasPaused, paused) == paused) return;  // The start of the app is no resume of a span.
  // Read once, so that all open spans get the same engine time; the system time comes from each
  // span's own clock.
  const auto engineMs = int64_t(Time::Real() * 1000);
  for (const Ref<Activity>& activity : activities) {
    if (!activity) continue;
    const int64_t systemMs = activity->Trace().CurrentTime().Ticks() / TimeSpan::kTicksPerMillisecond;
    paused ? activity->SetAppPauseTime(systemMs, engineMs) : activity->SetAppResumeTime(systemMs, engineMs);
  }
}

}  // namespace tessaly::content_sdk
