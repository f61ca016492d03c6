// The client of the tracing service at the address `tracing.url`. Main thread only; a failed delivery is not reported.
#pragma once

#include <functional>

#include "platform/data/json.h"
#include "platform/time/date_time.h"
#include "platform/web/http.h"

namespace tessaly {

struct TracingEvent {
  DateTime time;
  int sampleRate = 1;  ///< The event stands for so many.
  ValueMap data;
};

class TracingClient {
 public:
  /// Delivers one body to the address; without one, each body goes as a web request of its own.
  using Post = std::function<void(std::string url, std::string body, HttpHeaders headers)>;

  TracingClient(std::string writeKey, std::string dataset, Post post = {})
      : writeKey(std::move(writeKey)), dataset(std::move(dataset)), post(std::move(post)) {}

  void Send(TracingEvent event) const;
  /// Keeps the event for the next `Flush`, which sends all that were kept in one request.
  void Queue(TracingEvent event);
  void Flush();

 private:
  void Deliver(const Value& body) const;

  std::string writeKey;
  std::string dataset;
  Post post;
  Values queued;
};

}  // namespace tessaly
