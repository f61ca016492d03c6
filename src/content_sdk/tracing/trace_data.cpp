/*
 * Gathers what is known about one span and lays it out as a flat map of named values. Construction
 * reads the SDK's state and draws fresh ids, SetParent then ties the span into its parent's trace,
 * and FinishTrace fixes the end and the duration. ToEvent comes last and adds the span's fields to
 * those of the base. Most values are left out when they are zero, false or empty, so a missing key
 * stands for that value.
 */
#include "content_sdk/tracing/trace_data.h"

#include "content_sdk/analytics/environment.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "platform/crypto/secure_random.h"

namespace tessaly::content_sdk {
namespace {

template <class T>
void Put(ValueMap& event, const std::string& key, const T& value, const T& leftOut = {}) {
  // Without a third argument, the value left out is T's own empty one: 0, false or "". A measured
  // 0 therefore looks the same as one that was never set.
  if (value != leftOut) event[key] = value;
}

/// Numbers and flags are always sent, texts only when they say something.
template <class Snapshot>
void PutSnapshot(ValueMap& event, const std::string& prefix, const Snapshot& snapshot) {
  // Goes by the members of the type, so a member added to a snapshot is sent under the prefix and
  // its name without a change here.
  for (const Member& member : ClassOf<Snapshot>().Members()) {
    Put(event, prefix + member.name, member.Get(snapshot), Value(""));
  }
}

}  // namespace

BaseDataHoneyComb::BaseDataHoneyComb()
    : device_ts(Utils::UnixMilliseconds()), request_base_url("v3"), lumo_version(LumoVersion::VERSION) {
  const Ref<LumoSDK> sdk = LumoSDK::FindInstance();
  // Without an SDK these fields keep their defaults.
  if (!sdk) return;
  lumo_initialized_time = sdk->InitializedTime();
  lumo_first_initialized_time = sdk->FirstInitializedTime();
  lumo_session_time = sdk->SessionTime();
  app_lumo_id = sdk->GameId();
  app_product_code = sdk->ProductCode();
  app_product_code_full = sdk->ProductCodeFull();
}

ValueMap BaseDataHoneyComb::ToEvent() const {
  ValueMap event;
  event["device_ts"] = device_ts;
  Put(event, "result.code", result_code);
  Put(event, "result.message", result_message);
  Put(event, "request.base_url", request_base_url);
  Put(event, "status_code", status_code);
  Put(event, "song_id", song_id);

  Put(event, "app.lumo_initialized_time", lumo_initialized_time);
  Put(event, "app.lumo_first_initialized_time", lumo_first_initialized_time);
  Put(event, "app.lumo_session_time", lumo_session_time);
  Put(event, "app.lumo_id", app_lumo_id);
  Put(event, "app.product_code", app_product_code);
  Put(event, "app.product_full_code", app_product_code_full);
  Put(event, "app.lumo_version", lumo_version);

  // Asked for when the event is built, whereas the SDK's values above date from the construction
  // of the span.
  PutSnapshot(event, "device.", DeviceInfoExtend::GetDeviceInfoExtend());
  // Shares the "app." prefix with the keys above; a member of the same name would replace the
  // earlier value.
  PutSnapshot(event, "app.", ApplicationInfoExtend::GetApplicationInfoExtend());
  return event;
}

TraceData::TraceData(std::string name)
    : span_id(RandomHex(16)), trace_id(RandomHex(32)), service_name(std::move(name)) {
  const Ref<LumoSDK> sdk = LumoSDK::FindInstance();
  firebase_config_fetched = sdk && sdk->IsFirebaseConfigFetched();
}

void TraceData::SetParent(const TraceData& parent) {
  // Only this span changes. Spans already under it keep their old trace id, so a child should be
  // linked in before it gets children.
  trace_id = parent.trace_id;
  parent_id = parent.span_id;
  deltaTimestamp = parent.deltaTimestamp;
  samplingStatus = parent.samplingStatus;
  samplingValue = parent.samplingValue;
  // Inherited once: a method that the parent is given later does not reach this span.
  download_method = parent.download_method;
}

TraceData& TraceData::FinishTrace() {
  endTime = CurrentTime();
  // Subtracted as whole milliseconds and only then made a float, which could not hold Unix
  // milliseconds exactly. A start of 1000250 and an end of 1001000 give 750.
  duration_ms = float(endTime.UnixMilliseconds() - startTime.UnixMilliseconds());
  // Zero is also the value for which PreSampling keeps nothing. This only warns, and the span
  // finishes as usual.
  if (samplingValue == 0) LumoDebug::Warning("{} not set sampling value", service_name);
  return *this;
}

ValueMap TraceData::ToEvent() const {
  ValueMap event = BaseDataHoneyComb::ToEvent();
  Put(event, "honeycomb.lib_name", lib_honeycomb_name);
  Put(event, "honeycomb.lib_version", lib_honeycomb_version);
  Put(event, "endpoint", endpoint);
  Put(event, "trace.span_id", span_id);
  Put(event, "trace.parent_id", parent_id);
  Put(event, "trace.trace_id", trace_id);
  Put(event, "service_name", service_name);
  // Written directly, so a span shorter than a millisecond still reports its 0.
  event["duration_ms"] = duration_ms;
  Put(event, "deltaTimestamp", deltaTimestamp);
  Put(event, "firebase_config_fetched", firebase_config_fetched);
  Put(event, "region_code", region_code);

  Put(event, "search.limit", limit);
  Put(event, "search.keyword", keyword);
  Put(event, "search.playlist", playlist);
  Put(event, "search.sortBy", sortBy);
  Put(event, "search.sortType", sortType);
  Put(event, "search.type", type);
  Put(event, "search.where", where);
  Put(event, "search.orderBy", orderBy);
  Put(event, "search.endpoint_path", endPointPath);
  Put(event, "search.endpoint_hostname", endPointHostName);
  Put(event, "search.search_token", searchToken);
  Put(event, "search.result.count", resultCount);
  Put(event, "search.result.song_per_page", resultPerPage);
  Put(event, "search.result.cache_succeeded", resultCacheSucceeded);
  Put(event, "search.result.from_cache", searchResultFromCache);
  Put(event, "search.result.overrided_count", searchResultOverridedCount);

  // Written directly, because Put would drop the false of a success.
  event["error"] = error;
  Put(event, "error.message ", errorMessage);  // The blank is part of the key.
  Put(event, "error.stacktrace", errorStackTrace);

  Put(event, "download.file_type", download_file_type);
  Put(event, "download.song_name", download_song_name);
  Put(event, "download.cdn", download_cdn);
  Put(event, "download.cdn_name", download_cdn_name);
  // Here -1 is the value left out, so a download with 0 retries does report them.
  Put(event, "download.retry_time", download_retry_time, -1);
  Put(event, "download.ttfb_ms", download_ttfb);
  Put(event, "download.download_link", download_link);
  Put(event, "download.complete_time_ms", download_complete_time);
  Put(event, "download.file_size_bytes", download_file_size);
  Put(event, "download.download_speed_bps", download_speed);
  Put(event, "download.reason", download_reason);
  Put(event, "download.condition", download_condition);
  Put(event, "download.result", download_result);
  Put(event, "download.method", download_method);

  Put(event, "override.data_hash", override_data_hash);
  Put(event, "override.data_size_byte", override_data_size);
  Put(event, "override.song_count", override_song_count);
  Put(event, "override.data_header", override_data_header);

  // Sent even when it is 0, unlike the fields that go through Put.
  event["sampling_value"] = samplingValue;
  // Each holds one time, so after several pauses the event tells of the last pause and the last
  // resume.
  Put(event, "app.pause_system_time_ms", app_pause_system_time_ms);
  Put(event, "app.resume_system_time_ms", app_resume_system_time_ms);
  Put(event, "app.pause_engine_time_ms", app_pause_engine_time_ms);
  Put(event, "app.resume_engine_time_ms", app_resume_engine_time_ms);
  return event;
}

}  // namespace tessaly::content_sdk
