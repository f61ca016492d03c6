// The client of the tracing service at the address `tracing.url`. Main thread only; a failed delivery is not reported.
#pragma once

#include "platform/data/json.h"
#include "platform/time/date_time.h"

namespace tessaly {

struct TracingEvent {
  DateTime time;
  int sampleRate = 1;  ///< The event stands for so many.
  ValueMap data;
};

class TracingClient {
 public:
  TracingClient(std::string writeKey, std::string dataset)
      : writeKey(std::move(writeKey)), dataset(std::move(dataset)) {}

  void Send(TracingEvent event) const;
  /// Keeps the event for the next `Flush`, which sends all that were kept in one request.
  void Queue(TracingEvent event);
  void Flush();

 private:
  void Post(const Value& body) const;

  std::string writeKey;
  std::string dataset;
  Values queued;
};

}  // namespace tessaly
