/*
 * Turns a call's raw figures, its size, duration and the server's time header, into a speed and
 * tracing data.
 */
#include "content_sdk/service/operation.h"

#include <climits>

#include "platform/base/text.h"

namespace tessaly::content_sdk {

// Computed in double so that the multiplication cannot overflow, then capped at INT_MAX: 1,500,000
// bytes in 500 ms give 3,000,000.
int BytesPerSecond(int64_t bytes, int64_t milliseconds) {
  return milliseconds > 0 ? int(std::min(double(bytes) * 1000 / double(milliseconds), double(INT_MAX))) : 0;
}

std::optional<DateTime> ParseServerTime(std::string_view header) {
  const std::optional<int64_t> milliseconds = ParseInt64(header);
  if (!milliseconds) return std::nullopt;
  // A date beyond the calendar is held at its edge, and so reads back differently.
  const DateTime time = DateTime::FromUnixMilliseconds(*milliseconds);
  return time.UnixMilliseconds() == *milliseconds ? std::optional(time) : std::nullopt;
}

void TraceServerTime(Activity& call, const Observability& values, bool adoptSampling) {
  // An unusable time also leaves the server's sampling decision unadopted.
  if (!ParseServerTime(values.x_honeycomb_process_timestamp)) return;
  call.CreateChild(HoneycombEvents::LUMO_NETWORK_TIME, values.x_honeycomb_process_timestamp);
  if (adoptSampling) call.SetRootSampling(values.x_honeycomb_sampling_status, values.x_honeycomb_sampling_value);
}

}  // namespace tessaly::content_sdk
