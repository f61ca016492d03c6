// Carries finished spans to the tracing service, each at once or in batches, and stamps open ones at a pause.
#pragma once

#include "platform/scene/component.h"
#include "platform/services/tracing.h"

namespace tessaly::content_sdk {

class Activity;
struct TraceData;

class HoneycombManager : public Component {
 public:
  /// Milliseconds between batches.
  static constexpr float SEND_REQUENCY = 5000;

  /// Starts the chosen client for that server's dataset. Until a client is started, its spans are dropped.
  void Initialize(std::string_view endpoint);
  /// Both drop a span that is not sampled.
  void Send(TraceData& traceData);
  void SendDirect(const TraceData& traceData) const;

  void AddActivity(Activity& activity);
  void RemoveActivity(Activity& activity);

  bool UseBatchClient() const;
  std::string LibraryName() const { return UseBatchClient() ? "tessaly-tracing-batch" : "tessaly-tracing-direct"; }
  std::string LibraryVersion() const { return "1.0.0"; }

 private:
  void OnFrame() override;
  void OnDisabled() override { Flush(); }
  void OnAppQuit() override { Flush(); }
  void OnAppPause(bool paused) override;
  void Flush();

  std::optional<TracingClient> directClient;
  std::optional<TracingClient> batchClient;
  float tick = 0;  ///< Milliseconds since the last batch.
  bool wasPaused = false;
  std::vector<Ref<Activity>> activities;
};

}  // namespace tessaly::content_sdk
