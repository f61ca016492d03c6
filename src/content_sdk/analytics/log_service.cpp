/*
 * Turns event records into JSON, adds the SDK, device and app fields, checks and converts the
 * values, and hands the result to the analytics SDK. An event sent at once goes through Send, Log,
 * Build and Forward. One that is prepared goes through Build early and keeps its converted
 * parameters and the checks' messages; later, Set brings single values up to date, and Log writes
 * the messages and forwards it. Checks is what differs between the two paths. While forwarding is
 * off nothing goes to the SDK, but the event's name and the environment fields are still checked.
 */
#include "content_sdk/analytics/log_service.h"

#include "content_sdk/analytics/environment.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/base/text.h"
#include "platform/services/analytics.h"

namespace tessaly::content_sdk {

/// Where the checks of an event report: to the log at once, or to a list of lines that is logged later.
class LogService::Checks {
 public:
  // The list belongs to the caller and must outlive these checks. With null, messages are logged
  // at once.
  explicit Checks(std::vector<PreparedLog::Note>* kept = nullptr) : kept(kept) {}
  bool IsKeeping() const { return kept; }
  /// From now on, when keeping.
  void KeepIn(std::vector<PreparedLog::Note>* list) {
    // Checks that log at once stay so, which lets Build call this without asking which kind it
    // has.
    if (kept) kept = list;
  }

  /// As `LumoDebug` writes them.
  template <class... Args>
  void SdkWarning(fmt::format_string<Args...> pattern, Args&&... args) {
    Add(LogType::Warning, LumoDebug::TAG_WARNING, true, pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  void SdkError(fmt::format_string<Args...> pattern, Args&&... args) {
    // Logged as a warning like the one above; only the tag tells the two apart.
    Add(LogType::Warning, LumoDebug::TAG_ERROR, true, pattern, fmt::make_format_args(args...));
  }
  /// As the game's own.
  template <class... Args>
  void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    // Carries no tag and does not depend on LumoDebug::IsDebuggable, so it is logged even when the
    // SDK's own messages are off.
    Add(LogType::Error, {}, false, pattern, fmt::make_format_args(args...));
  }

 private:
  void Add(LogType type, std::string_view tag, bool fromSdk, fmt::string_view pattern, fmt::format_args args) {
    // The arguments are only referred to and may be gone after the call, so a note stores finished
    // text. It is kept whether or not debugging is on, as that is asked when the note is replayed.
    if (kept) return kept->push_back({type, fromSdk, fmt::format("{}{}", tag, fmt::vformat(pattern, args))});
    if (!fromSdk || LumoDebug::IsDebuggable()) tessaly::Log::Format(type, tag, pattern, args);
  }

  std::vector<PreparedLog::Note>* kept;
};

namespace {

// The analytics service's limits. Only the one on values is enforced here; the others are reported.
constexpr int kMaxNameLength = 40;
// A value of exactly 100 passes; one of 101 is left out whole, not cut.
constexpr int kMaxValueLength = 100;
constexpr size_t kMaxParameters = 25;

// Only reports: a long name is still sent as it is. The length counts UTF-16 units, so a character
// outside the basic plane, such as most emoji, counts as two.
template <class Checks>
void CheckName(Checks& checks, std::string_view kind, std::string_view name) {
  if (const int length = Utf16Length(name); length > kMaxNameLength) {
    checks.SdkError("{} name is longer than {} characters, name: {}, length: {}", kind, kMaxNameLength, name, length);
  }
}

template <class Checks>
void AppendEnvironment(Checks& checks, ValueMap& fields) {
  using DictionaryExtension::ToDictionary;
  // All three records are made anew for each event, so they show the state at this moment.
  for (const ValueMap& more : {ToDictionary(SDKInfo()), ToDictionary(DeviceInfo()), ToDictionary(ApplicationInfo())}) {
    for (const auto& [name, value] : more) {
      // A clash ends the whole merge, not just this field. If the event already had device_model,
      // the SDK fields added before it would stay, but the rest of the device fields and all of
      // the app's would be missing.
      if (fields.contains(name)) return checks.Error("The event already has a parameter named {}", name);
      fields[name] = value;
    }
  }
}

/// A 64-bit integer, a double or a text; none for a value that is not to be sent.
template <class Checks>
Value ToParameter(Checks& checks, const std::string& name, const Value& value) {
  // These two cases are reported, whereas an empty text further down is dropped without a message.
  if (name.empty() || value.IsNone()) {
    checks.Error("{}", name.empty() ? "Event param is empty" : "Event value is null");
    return {};
  }
  CheckName(checks, "Parameter", name);
  // Widened so that integers have a single type from here on, the one that PreparedLog::Set writes
  // and AppendText looks for.
  if (const int* number = value.Peek<int>()) return int64_t(*number);
  if (value.Peek<int64_t>() || value.Peek<double>()) return value;

  // Lists and maps become JSON text, and whatever else is left, such as a bool, becomes its plain
  // text. The limit is applied to that result, so a long list is dropped like a long string.
  const std::string text = value.Peek<Values>() || value.Peek<ValueMap>() ? ToJson(value) : value.ToText();
  if (const int length = Utf16Length(text); length > kMaxValueLength) {
    checks.SdkWarning("Parameter value is longer than {} characters, name: {}, value: {}, length: {}", kMaxValueLength,
                      name, text, length);
    return {};
  }
  return text.empty() ? Value() : Value(text);
}

// Texts and 64-bit integers are written straight into the listing, which spares a temporary string
// for each; doubles go through ToText.
void AppendText(std::string& out, const Value& value) {
  if (const auto* text = value.Peek<std::string>()) return void(out += *text);
  if (const auto* number = value.Peek<int64_t>()) return void(fmt::format_to(std::back_inserter(out), "{}", *number));
  out += value.ToText();
}

/// A session record of the given kind, which names its own event, with what the session says of itself.
template <class Record>
Record Describe(const Session& session) {
  // Constructing the record sets its event_name and device_ts, so the callers only add what is
  // special to their kind.
  Record record;
  record.playback_session_GUID = session.Guid();
  record.lumo_song_id = session.LumoId();
  record.content_URL = session.ContentUrl();
  record.playback_position = session.PlaybackPosition();
  record.playback_start_offset = session.PlaybackOffset();
  return record;
}

}  // namespace

void PreparedLog::Set(std::string_view parameter, int64_t value) {
  const auto entry = parameters.find(parameter);
  // Set replaces and never adds. A parameter that Build dropped, or a misspelt name, therefore
  // throws instead of going unnoticed.
  if (entry == parameters.end()) throw Error("The event {} was made without {}", eventName, parameter);
  entry->second = value;
}

template <class Record>
void LogService::Send(const Record& record) const {
  Log(record.event_name, ToJson(record));
}

// Gives false only when the event is to be sent at once and forwarding is off, as its parameters
// would then serve nobody.
bool LogService::Build(PreparedLog& event, std::string_view data, Checks& checks) const {
  CheckName(checks, "Event", event.eventName);
  // Data that is not a JSON object counts as empty, so such an event still goes out with the
  // environment fields alone.
  ValueMap fields = TryFromJson<ValueMap>(data).value_or(ValueMap());
  AppendEnvironment(checks, fields);
  // Has to come after the checks on the name and the environment and before those on the
  // parameters. Log replays the first group in any case and the second only while forwarding,
  // which matches what an event sent at once would have logged.
  checks.KeepIn(&event.parameterNotes);
  // A prepared event is built even with forwarding off, because Log asks again when it is sent.
  if (!forwarding && !checks.IsKeeping()) return false;

  for (const auto& [name, value] : fields) {
    Value parameter = ToParameter(checks, name, value);
    if (!parameter.IsNone()) event.parameters[name] = std::move(parameter);
  }
  return true;
}

void LogService::Forward(PreparedLog& event) const {
  // The text lives in the event, so logging the same prepared event again can reuse its memory.
  std::string& listing = event.listing;
  listing.clear();
  for (const auto& [name, parameter] : event.parameters) {
    listing += "    ";
    listing += name;
    listing += " = ";
    AppendText(listing, parameter);
    listing += ",\n";
  }
  LumoDebug::Log("Parameter count: {}\n{{\n{}}}", event.parameters.size(), listing);
  // Only reported: an event with 26 parameters is still sent whole. Up to 15 of them are
  // environment fields, 3 from the SDK, 4 from the device and 8 from the app, which leaves 10 for
  // the event itself.
  if (event.parameters.size() > kMaxParameters) {
    LumoDebug::Error("An event may have {} parameters, count: {}", kMaxParameters, event.parameters.size());
  }
  AnalyticsSdk::Instance().LogEvent(event.eventName, event.parameters);
}

void LogService::Log(Text eventName, std::string_view data) const {
  LumoDebug::Log("Send analytics log, event name : {}", eventName);
  PreparedLog event;
  event.eventName = eventName;
  Checks atOnce;
  if (Build(event, data, atOnce)) Forward(event);
}

PreparedLog LogService::Prepare(Text eventName, std::string_view data) const {
  PreparedLog event;
  event.eventName = eventName;
  Checks later(&event.fieldNotes);
  // The result can be ignored, since Build gives true whenever the checks keep their messages.
  Build(event, data, later);
  return event;
}

void LogService::Log(PreparedLog& event) const {
  LumoDebug::Log("Send analytics log, event name : {}", event.eventName);
  // Applies the same test as Checks::Add, but at the time of sending. The notes are not cleared,
  // so an event that is logged twice reports them twice.
  const auto replay = [](const std::vector<PreparedLog::Note>& notes) {
    for (const PreparedLog::Note& note : notes) {
      if (!note.fromSdk || LumoDebug::IsDebuggable()) tessaly::Log::Write(note.type, note.text);
    }
  };
  replay(event.fieldNotes);
  if (!forwarding) return;
  replay(event.parameterNotes);
  Forward(event);
}

void LogService::SetFireBaseProperty_UserVelId(Text userVelId) const {
  if (!forwarding) return LumoDebug::Warning("Please Enable Firebase Analytics");
  AnalyticsSdk::Instance().SetUserProperty("vel_id", userVelId);
}

void LogService::SendEvent_Init(Text honeyCombPluginVersion, Text endPointPath, Text endPointHostName, Text gameId,
                                Text gameName, Text productCode, Text mediaBaseUrl, Text cdnProvider,
                                bool useEngineDownloader, Text failureReason) const {
  DataRequest_Init record;
  record.honeycomb_version = honeyCombPluginVersion;
  record.endpoint_path = endPointPath;
  record.endpoint_hostname = endPointHostName;
  record.game_id = gameId;
  record.game_name = gameName;
  record.product_code = productCode;
  record.media_base_url = mediaBaseUrl;
  record.cdn_provider = cdnProvider;
  record.use_engine_downloader = useEngineDownloader;
  record.failure_reason = failureReason;
  Send(record);
}

void LogService::SendEvent_Search(Text endPointPath, Text endPointHostName, Text searchToken, int resultCount,
                                  int resultPerPage, bool resultIsCached) const {
  DataRequest_Search record;
  record.endpoint_path = endPointPath;
  record.endpoint_hostname = endPointHostName;
  record.search_token = searchToken;
  record.result_count = resultCount;
  record.result_per_page = resultPerPage;
  record.result_cache_succeeded = resultIsCached;
  Send(record);
}

// These three take records that the caller has filled, including fields that the longer overloads
// have no argument for.
void LogService::SendEvent_Init(const DataRequest_Init& record) const { Send(record); }
void LogService::SendEvent_Search(const DataRequest_Search& record) const { Send(record); }
void LogService::SendEvent_Download(const DataRequest_Download& record) const { Send(record); }

void LogService::SendEvent_DownloadContent_Start(Text fileType, Text songId, Text songName, Text downloadCDN) const {
  Send(DataDownloadContentStart{
      .file_type = fileType, .song_id = songId, .song_name = songName, .download_CDN = downloadCDN});
}

void LogService::SendEvent_DownloadContent_Success(Text fileType, Text songId, Text songName, Text downloadCDN,
                                                   int64_t completeTimeMs, int retryTime, int64_t fileSize) const {
  // In units of 1024 bytes per second: 3,145,728 bytes in 1500 ms are 3072 KB in 1.5 s, written as
  // "2048.00KB/s". A time below 1 ms gives 0, which avoids a division by zero.
  const float speed = completeTimeMs < 1 ? 0 : float(fileSize) / 1024 / (float(completeTimeMs) / 1000);
  Send(DataDownloadContentSuccess{.file_type = fileType,
                                  .complete_time = completeTimeMs,
                                  .retry_time = retryTime,
                                  .song_id = songId,
                                  .song_name = songName,
                                  .download_CDN = downloadCDN,
                                  .file_size = fileSize,
                                  .download_speed = fmt::format("{:.2f}KB/s", speed)});
}

void LogService::SendEvent_DownloadContent_Fail(Text fileType, Text songId, Text songName, Text downloadCDN,
                                                Text reason) const {
  Send(DataDownloadContentFail{
      .file_type = fileType, .reason = reason, .song_id = songId, .song_name = songName, .download_CDN = downloadCDN});
}

void LogService::SendEvent_GetSongContent_Condition(Text fileType, Text songId, Text downloadCDN,
                                                    Text condition) const {
  Send(DataGetContentCondition{
      .file_type = fileType, .song_id = songId, .download_CDN = downloadCDN, .download_condition = condition});
}

void LogService::SendEvent_GetSongContent_Result(Text fileType, Text songId, Text downloadCDN, Text result) const {
  Send(DataGetContentResult{.file_type = fileType, .song_id = songId, .download_CDN = downloadCDN, .result = result});
}

void LogService::SendEventSongRequest(Text songId) const { Send(DataSongRequest{.song_id = songId}); }

// Leaves content_id, play_type and song_name at their defaults. The record type brings the event's
// name with it, so the three callers differ in nothing else.
template <class Record>
void LogService::SendSongPlay(Text songId, int level, Text unlock) const {
  Record record;
  record.level = level;
  record.song_id = songId;
  record.unlock = unlock;
  Send(record);
}

void LogService::SendEventSongStart(Text songId, int level, Text unlock) const {
  SendSongPlay<DataSongStartRequest>(songId, level, unlock);
}

void LogService::SendEventSongEnd(Text songId, int level, Text unlock) const {
  SendSongPlay<DataSongEndRequest>(songId, level, unlock);
}

void LogService::SendEventSongFail(Text songId, int level, Text unlock) const {
  SendSongPlay<DataSongFailRequest>(songId, level, unlock);
}

void LogService::SendEventSongResult(Text songId, int level, Text unlock, int playtime) const {
  Send(DataSongResultRequest{.level = level, .playtime = playtime, .song_id = songId, .unlock = unlock});
}

// Goes to the tracing manager and not through Log, so forwarding has no say here. Without an SDK
// instance nothing is sent.
void LogService::SendEventHoneycomb(const TraceData& traceData) const {
  if (const Ref<LumoSDK> sdk = LumoSDK::FindInstance()) sdk->HoneycombManager()->SendDirect(traceData);
}

void LogService::SendEvent_Session_Start(const Session& session, Text startType) const {
  auto record = Describe<Data_SessionStart>(session);
  record.start_type = startType;
  Send(record);
}

void LogService::SendEvent_Session_End(const Session& session, Text reason) const {
  auto record = Describe<Data_SessionEnd>(session);
  record.end_reason = reason;
  Send(record);
}

void LogService::SendEvent_Session_Pause(const Session& session, Text reason) const {
  auto record = Describe<Data_SessionPause>(session);
  record.pause_reason = reason;
  Send(record);
}

void LogService::SendEvent_Session_Resume(const Session& session, Text reason) const {
  auto record = Describe<Data_SessionResume>(session);
  record.resume_reason = reason;
  Send(record);
}

void LogService::SendEvent_Session_ThresholdHit(const Session& session, int threshold) const {
  auto record = Describe<Data_SessionThresholdHit>(session);
  record.threshold_level = threshold;
  Send(record);
}

PreparedLog LogService::Prepare_Session_ThresholdHit(const Session& session) const {
  const auto record = Describe<Data_SessionThresholdHit>(session);
  return Prepare(record.event_name, ToJson(record));
}

void LogService::SendEvent_Session_ThresholdHit(const Session& session, int threshold, PreparedLog& event) const {
  // Only these three values are renewed. The session's GUID, song, URL and start offset stay as
  // they were when the event was prepared, so the event must come from this same session. An event
  // made without one of the three makes Set throw before anything is logged.
  event.Set("device_ts", Utils::UnixMilliseconds());
  event.Set("playback_position", session.PlaybackPosition());
  event.Set("threshold_level", threshold);
  Log(event);
}

}  // namespace tessaly::content_sdk
