// A span: one timed step of an operation, in a tree of them.
#pragma once

#include <source_location>

#include "content_sdk/sdk_response.h"
#include "content_sdk/search_query.h"
#include "content_sdk/tracing/trace_data.h"
#include "content_sdk/tracing/trace_names.h"

namespace tessaly::content_sdk {

class Activity;
class HoneycombManager;

/// An operation holds its root and a parent its children; the way back up, and the list of open spans, own nothing.
using Span = std::shared_ptr<Activity>;

/// The first finish wins: what is set or finished after it is never sent.
class Activity : public Object {
 public:
  using Text = const std::string&;
  using Place = std::source_location;

  /// A root. `clockOffset` is the server's clock minus the device's, in ticks.
  Activity(std::string name, int64_t clockOffset);
  Activity(const Activity&) = delete;

  Span CreateChild(std::string name);
  /// Starts at the given Unix milliseconds. Throws for a text that is no whole number.
  Span CreateChild(std::string name, std::string_view startText);
  void AddChild(const Span& child);

  const TraceData& Trace() const { return trace; }
  const std::string& TraceId() const { return trace.trace_id; }
  bool IsRoot() const { return trace.parent_id.empty(); }
  bool IsFinished() const { return finished; }

  /// Whether a trace is among the one in `value` that are kept. The service decides alike from the same id.
  static bool PreSampling(int value, std::string_view id);
  /// Decides for this span and those under it.
  Activity& PresamplingWithValue(int value);
  /// Sets the whole tree, and gives its root.
  Activity& SetRootSampling(bool status, int value);

  /// Finishes the spans under this one and then itself. An empty message means success.
  void FinishSpan(Text errorMessage = {}, Place caller = Place::current());
  void FinishWith(ResultCode code, Text errorMessage = {}, Place caller = Place::current()) {
    SetResultCode(code).FinishSpan(errorMessage, caller);
  }
  /// This span alone.
  void Finish(bool isError, Text message);
  /// Ends this span and those under it unsent.
  void KillEvent();

  Activity& SetResultCode(ResultCode code);
  Activity& SetStatusCode(int status) { return SetStatusCode(std::to_string(status)); }
  Activity& SetStatusCode(Text status) { return Set(trace.status_code, status); }
  /// Sets the whole tree.
  Activity& SetCDNName(Text name);
  Activity& SetAppPauseTime(int64_t systemMs, int64_t engineMs);
  Activity& SetAppResumeTime(int64_t systemMs, int64_t engineMs);
  Activity& SetSearchSongProperties(Text endpoint, const SearchQuery& query);
  Activity& SetSearchSongParams(Text endPointPath, Text endPointHostName, Text searchToken, int resultCount,
                                int resultPerPage, bool resultCacheSucceeded);
  Activity& SetSearchResultCount(int count);
  Activity& SetEndpoint(Text value) { return Set(trace.endpoint, value); }
  Activity& SetSongId(Text value) { return Set(trace.song_id, value); }
  Activity& SetRegionCode(Text value) { return Set(trace.region_code, value); }
  Activity& SetSearchResultFromCache(bool value) { return Set(trace.searchResultFromCache, value); }
  Activity& SetSearchResultOverideCount(int value) { return Set(trace.searchResultOverridedCount, value); }

  Activity& SetFileType(Text value) { return Set(trace.download_file_type, value); }
  Activity& SetSongName(Text value) { return Set(trace.download_song_name, value); }
  Activity& SetDownloadMethod(Text value) { return Set(trace.download_method, value); }
  Activity& SetDownloadLink(Text value) { return Set(trace.download_link, value); }
  Activity& SetDownloadCDN(Text value) { return Set(trace.download_cdn, value); }
  Activity& SetDownloadCondition(Text value) { return Set(trace.download_condition, value); }
  Activity& SetDownloadResult(Text value) { return Set(trace.download_result, value); }
  Activity& SetReason(Text value) { return Set(trace.download_reason, value); }
  Activity& SetCompleteTime(int value) { return Set(trace.download_complete_time, value); }
  Activity& SetFileSize(int value) { return Set(trace.download_file_size, value); }
  Activity& SetDownloadSpeed(int value) { return Set(trace.download_speed, value); }
  Activity& SetDownloadRetryTime(int value) { return Set(trace.download_retry_time, value); }
  Activity& SetTimeToFirstByte_Milisec(int value) { return Set(trace.download_ttfb, value); }

  Activity& SetOverrideData_Hash(Text value) { return Set(trace.override_data_hash, value); }
  Activity& SetOverrideData_Size(int value) { return Set(trace.override_data_size, value); }
  Activity& SetOverrideData_SongCount(int value) { return Set(trace.override_song_count, value); }
  Activity& SetOverrideData_Header(Text value) { return Set(trace.override_data_header, value); }

 private:
  template <class T>
  Activity& Set(T& field, const T& value) {
    field = value;
    return *this;
  }

  /// Sets a marked field as far as its mark reaches.
  template <class T>
  Activity& SetConsistent(ConsistentValueAttribute mark, T TraceData::*field, const T& value);
  /// Sets a field here and in every span below.
  template <class T>
  Activity& Spread(T TraceData::*field, const T& value);
  Activity& Root() { return parent ? parent->Root() : *this; }

  TraceData trace;
  Ref<HoneycombManager> manager;
  Ref<Activity> parent;
  std::vector<Span> children;
  bool finished = false;
  bool hasStackTrack = false;
};

}  // namespace tessaly::content_sdk
