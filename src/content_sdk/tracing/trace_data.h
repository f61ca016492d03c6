// What one span says, and the flat event that the tracing service is sent for it.
#pragma once

#include "platform/data/json.h"
#include "platform/time/date_time.h"

namespace tessaly::content_sdk {

/// How far the value of a marked span field reaches through the tree of spans.
enum class ConsistentType {
  AllTrace = 0,  ///< The root and every span under it.
  Children = 1,  ///< The span and every span under it.
  Parent = 2,    ///< The span and its ancestors, at most 50 levels up.
};

/// Marks a span field whose value is kept equal across spans. `Activity::SetConsistent` does the copying.
struct ConsistentValueAttribute {
  ConsistentType Type;
};

/// Marks a setting that an editor would show greyed out. Nothing reads it while the game runs.
struct DeprecatedAttribute {
  bool EnableContent = true;
};

/// The part that every span has, with the SDK's values at the moment of its making.
struct BaseDataHoneyComb {
  BaseDataHoneyComb();
  /// Also adds the run's snapshots of the device and the app.
  ValueMap ToEvent() const;

  int64_t device_ts = 0;
  int result_code = 0;
  std::string result_message;
  std::string request_base_url;
  std::string status_code;
  std::string song_id;

  int64_t lumo_initialized_time = 0;
  int64_t lumo_first_initialized_time = 0;
  int64_t lumo_session_time = 0;
  std::string app_lumo_id;
  std::string app_product_code;
  std::string app_product_code_full;
  std::string lumo_version;
};

struct TraceData : BaseDataHoneyComb {
  /// With new random ids.
  explicit TraceData(std::string name);

  /// Joins the parent's trace.
  void SetParent(const TraceData& parent);
  void SetStartTime(DateTime time) { startTime = time; }
  /// Stamps the end and the duration.
  TraceData& FinishTrace();
  /// By the server's clock.
  DateTime CurrentTime() const { return DateTime::UtcNow() + TimeSpan{deltaTimestamp}; }
  /// The time of the event.
  DateTime Timestamp() const { return startTime; }
  bool SamplingStatus() const { return samplingStatus; }
  int SamplingValue() const { return samplingValue; }
  /// Most fields are left out while they hold nothing.
  ValueMap ToEvent() const;

  static constexpr ConsistentValueAttribute kLibHoneycombNameConsistency{ConsistentType::AllTrace};
  static constexpr ConsistentValueAttribute kCdnNameConsistency{ConsistentType::AllTrace};
  static constexpr ConsistentValueAttribute kSamplingConsistency{ConsistentType::Children};

  std::string lib_honeycomb_name;
  std::string lib_honeycomb_version;
  std::string endpoint;
  std::string span_id;
  std::string parent_id;
  std::string trace_id;
  std::string service_name;  ///< The span's name.
  float duration_ms = 0;
  int64_t deltaTimestamp = 0;  ///< The server's clock minus the device's, in ticks of 100 ns.
  bool firebase_config_fetched = false;
  std::string region_code;

  std::string limit;
  std::string keyword;
  std::string playlist;
  std::string sortBy;
  std::string sortType;
  std::string type;
  std::string where;
  std::string orderBy;
  std::string endPointPath;
  std::string endPointHostName;
  std::string searchToken;
  std::string resultCount;
  int resultPerPage = 0;
  std::string resultCacheSucceeded;
  bool searchResultFromCache = false;
  int searchResultOverridedCount = 0;

  bool error = false;
  std::string errorMessage;
  std::string errorStackTrace;

  std::string download_file_type;
  std::string download_song_name;
  std::string download_cdn;
  std::string download_cdn_name;
  int download_retry_time = 0;
  int download_ttfb = 0;  ///< Milliseconds to the first byte.
  std::string download_link;
  int download_complete_time = 0;  ///< Milliseconds.
  int download_file_size = 0;
  int download_speed = 0;  ///< Bytes per second.
  std::string download_reason;
  std::string download_condition;
  std::string download_result;
  std::string download_method;

  std::string override_data_hash;
  int override_data_size = 0;
  int override_song_count = 0;
  std::string override_data_header;

  int samplingValue = 0;                 ///< One trace in so many is kept.
  int64_t app_pause_system_time_ms = 0;  ///< System times count from the year 1, engine times from the start.
  int64_t app_resume_system_time_ms = 0;
  int64_t app_pause_engine_time_ms = 0;
  int64_t app_resume_engine_time_ms = 0;

  // Not sent.
  DateTime startTime;
  DateTime endTime;
  bool samplingStatus = false;
};

}  // namespace tessaly::content_sdk
