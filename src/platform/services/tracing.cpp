/*
 * Turns tracing events into JSON and posts them: `Send` delivers one event at once as an object,
 * while `Queue` collects events until `Flush` delivers them as one list. Both ways end in
 * `Deliver`, which builds the address and the headers.
 */
#include "platform/services/tracing.h"

#include "platform/data/settings.h"
#include "platform/web/url.h"
#include "platform/web/web_request.h"

namespace tessaly {
namespace {

constexpr float kTimeoutSeconds = 30;

Value ToWire(TracingEvent event) {
  ValueMap wire{{"time", event.time.Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'")}, {"samplerate", event.sampleRate}};
  wire["data"] = std::move(event.data);
  return wire;
}

}  // namespace

void TracingClient::Send(TracingEvent event) const { Deliver(ToWire(std::move(event))); }

void TracingClient::Queue(TracingEvent event) { queued.push_back(ToWire(std::move(event))); }

void TracingClient::Flush() {
  // The exchange empties `queued`, so no event is delivered twice.
  if (!queued.empty()) Deliver(std::exchange(queued, {}));
}

void TracingClient::Deliver(const Value& body) const {
  std::string url = Settings::Text("tracing.url") + PercentEncode(dataset);
  HttpHeaders headers{{"x-write-key", writeKey}};
  if (post) return post(std::move(url), ToJson(body), std::move(headers));
  WebRequest::PostJson(std::move(url), ToJson(body), std::move(headers), {.timeout = kTimeoutSeconds}).Detach();
}

}  // namespace tessaly
