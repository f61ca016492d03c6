/*
 * Builds a tree of timed spans and ends them. A span lists itself with the manager when it is
 * made, takes its trace id and sampling from its parent when it is linked in, and hands its data
 * to the manager on its first finish. Values that must agree between spans are set through a mark,
 * which says whether they reach the whole trace, the spans below or the spans above.
 */
#include "content_sdk/tracing/activity.h"

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/base/text.h"

namespace tessaly::content_sdk {
namespace {

/// Two running hashes, which take the UTF-16 units in turns.
uint32_t HashOf(std::string_view id) {
  // For "ab" the first hash becomes 5381 * 33 ^ 97 = 177604 and the second 5381 * 33 ^ 98 =
  // 177607. Overflow wraps, as unsigned arithmetic does, and is part of the result.
  uint32_t hashes[] = {5381, 5381};
  size_t turn = 0;
  for (const char16_t unit : ToUtf16(id)) {
    if (unit == 0) break;
    uint32_t& hash = hashes[turn++ % 2];
    hash = hash * 33 ^ unit;
  }
  return hashes[0] + hashes[1] * 1566083941u;
}

/// "file:class:method:line"
std::string Describe(const std::source_location& place) {
  const std::string_view signature = place.function_name();
  // "void a::B::Run(int)" is cut at the bracket, then at the last blank, which leaves "a::B::Run":
  // class "B", method "Run". A name without "::" gives an empty class.
  const std::vector<std::string> names = Split(Split(signature.substr(0, signature.find('(')), ' ').back(), "::");
  return fmt::format("{}:{}:{}:{}", Split(place.file_name(), '/').back(), names.size() > 1 ? names.end()[-2] : "",
                     names.back(), place.line());
}

}  // namespace

template <class T>
Activity& Activity::Spread(T TraceData::*field, const T& value) {
  for (const Span& child : children) child->Spread(field, value);
  return Set(trace.*field, value);
}

template <class T>
Activity& Activity::SetConsistent(ConsistentValueAttribute mark, T TraceData::*field, const T& value) {
  // Bounds the climb, not the spreading. From a span 60 levels down, AllTrace stops at level 10
  // and sets just the spans from there on down.
  constexpr int kMaxSteps = 50;
  switch (mark.Type) {
    case ConsistentType::AllTrace: {
      Activity* top = this;
      for (int step = 0; top->parent && step < kMaxSteps; ++step) top = top->parent.Get();
      top->Spread(field, value);
      break;
    }
    case ConsistentType::Children:
      Spread(field, value);
      break;
    case ConsistentType::Parent: {
      // Starts at the parent, so this span keeps its own value.
      Activity* up = parent.Get();
      for (int level = 0; up && level < kMaxSteps; ++level, up = up->parent.Get()) up->Set(up->trace.*field, value);
      break;
    }
  }
  return *this;
}

Activity::Activity(std::string name, int64_t clockOffset) : trace(std::move(name)) {
  trace.deltaTimestamp = clockOffset;
  trace.SetStartTime(trace.CurrentTime());
  // Without an SDK the span has no manager: it still takes its times, but is neither listed nor
  // sent.
  if (const Ref<LumoSDK> sdk = LumoSDK::FindInstance()) manager = sdk->HoneycombManager();
  if (manager) manager->AddActivity(*this);
}

Span Activity::CreateChild(std::string name) {
  const Span child = std::make_shared<Activity>(std::move(name), trace.deltaTimestamp);
  AddChild(child);
  return child;
}

Span Activity::CreateChild(std::string name, std::string_view startText) {
  // Parsed before the child is made, so a bad text leaves the tree unchanged.
  const std::optional<int64_t> start = ParseInt64(startText);
  if (!start) throw Error("The start of the span {} is not a whole number", name);
  const Span child = CreateChild(std::move(name));
  child->trace.SetStartTime(DateTime::FromUnixMilliseconds(*start));
  return child;
}

void Activity::AddChild(const Span& child) {
  children.push_back(child);
  child->parent = this;
  // The values are copied at this moment. A later change in the parent reaches the child only if
  // it is spread.
  child->trace.SetParent(trace);
  // A newcomer takes what is marked to hold for the whole trace.
  child->trace.download_cdn_name = trace.download_cdn_name;
  child->trace.lib_honeycomb_name = trace.lib_honeycomb_name;
  // A parent that has ended takes no live child: the latecomer is ended unsent.
  if (finished) child->KillEvent();
}

bool Activity::PreSampling(int value, std::string_view id) {
  // For a value of 4 the limit is 4294967294 / 4 = 1073741823, which about a quarter of all hashes
  // do not exceed. Zero keeps nothing, and is tested first because it cannot divide.
  return value != 0 && HashOf(id) <= uint32_t(int64_t{0xFFFFFFFE} / value);
}

Activity& Activity::PresamplingWithValue(int value) {
  constexpr ConsistentValueAttribute mark = TraceData::kSamplingConsistency;
  // The verdict is worked out once, from this span's trace id, and then spread with the value
  // under the same mark, so that the two stay together.
  return SetConsistent(mark, &TraceData::samplingValue, value)
      .SetConsistent(mark, &TraceData::samplingStatus, PreSampling(value, TraceId()));
}

Activity& Activity::SetRootSampling(bool status, int value) {
  constexpr ConsistentValueAttribute mark = TraceData::kSamplingConsistency;
  return Root()
      .SetConsistent(mark, &TraceData::samplingValue, value)
      .SetConsistent(mark, &TraceData::samplingStatus, status);
}

void Activity::FinishSpan(Text errorMessage, Place caller) {
  // The place is left out when the direct parent has recorded one. The flag is set before the
  // children are finished, so that they can see it.
  if (!errorMessage.empty() && !(parent && parent->hasStackTrack)) {
    trace.errorStackTrace = Describe(caller);
    hasStackTrack = true;
  }
  for (const Span& child : children) child->FinishSpan(errorMessage, caller);
  Finish(!errorMessage.empty(), errorMessage);
}

void Activity::Finish(bool isError, Text message) {
  // The flag also stands after KillEvent, so a span is sent at most once.
  if (std::exchange(finished, true)) return;
  trace.error = isError;
  trace.errorMessage = message;
  trace.FinishTrace();
  if (!manager) return;
  manager->Send(trace);
  // Send may drop the span as not sampled, but it leaves the list either way.
  manager->RemoveActivity(*this);
}

void Activity::KillEvent() {
  finished = true;
  if (manager) manager->RemoveActivity(*this);
  for (const Span& child : children) child->KillEvent();
}

Activity& Activity::SetResultCode(ResultCode code) {
  return Set(trace.result_code, int(code)).Set(trace.result_message, EnumName(code));
}

Activity& Activity::SetCDNName(Text name) {
  return SetConsistent(TraceData::kCdnNameConsistency, &TraceData::download_cdn_name, name);
}

Activity& Activity::SetAppPauseTime(int64_t systemMs, int64_t engineMs) {
  return Set(trace.app_pause_system_time_ms, systemMs).Set(trace.app_pause_engine_time_ms, engineMs);
}

Activity& Activity::SetAppResumeTime(int64_t systemMs, int64_t engineMs) {
  return Set(trace.app_resume_system_time_ms, systemMs).Set(trace.app_resume_engine_time_ms, engineMs);
}

Activity& Activity::SetSearchSongProperties(Text endpoint, const SearchQuery& query) {
  trace.keyword = query.keyword;
  trace.playlist = query.playlist;
  trace.type = query.type;
  trace.sortBy = query.sortBy;
  trace.sortType = EnumName(query.sortType);
  trace.limit = std::to_string(query.limit);
  trace.where = query.where;
  trace.orderBy = query.orderBy;
  return SetEndpoint(endpoint);
}

Activity& Activity::SetSearchSongParams(Text endPointPath, Text endPointHostName, Text searchToken, int resultCount,
                                        int resultPerPage, bool resultCacheSucceeded) {
  trace.endPointPath = endPointPath;
  trace.endPointHostName = endPointHostName;
  trace.searchToken = searchToken;
  trace.resultPerPage = resultPerPage;
  trace.resultCacheSucceeded = BoolText(resultCacheSucceeded);
  return SetSearchResultCount(resultCount);
}

Activity& Activity::SetSearchResultCount(int count) {
  // A count of 0 becomes the text "null", which is still sent, whereas an empty text would be left
  // out of the event.
  trace.resultCount = count < 1 ? "null" : std::to_string(count);
  return *this;
}

}  // namespace tessaly::content_sdk
