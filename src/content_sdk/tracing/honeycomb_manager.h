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

  /// The batching client's settings. It has no others: a batch is all that was queued, sent to `tracing.url`.
  struct Options {
    struct Settings {
      std::string WriteKey;
      std::string DefaultDataSet;
      float SendFrequency = SEND_REQUENCY;  ///< Milliseconds.
    };
    Settings Value;
  };

  /// The batching client's log sink, off unless switched on.
  class Logger {
   public:
    bool IsEnabled(int /*level*/) const { return Enable; }
    void BeginScope() const {}
    void Log(std::string_view message) const;

    bool Enable = true;
  };

  /// One web request of its own for each body that the batching client delivers.
  class HttpClient {
   public:
    void PostJson(std::string url, std::string body, HttpHeaders headers) const;
  };
  class HttpClientFactory {
   public:
    HttpClient CreateClient(std::string_view /*name*/) const { return {}; }
  };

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
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override { Flush(); }
  void OnAppQuit() override { Flush(); }
  void OnAppPause(bool paused) override;
  void Flush();

  HttpClientFactory httpClientFactory;
  Logger logger;
  std::optional<Options> settings;
  std::optional<TracingClient> directClient;
  std::optional<TracingClient> batchClient;
  float tick = 0;  ///< Milliseconds since the last batch.
  bool wasPaused = false;
  std::vector<Ref<Activity>> activities;
};

}  // namespace tessaly::content_sdk
