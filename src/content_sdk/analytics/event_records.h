// The SDK's analytics events. A record's fields are the event's parameters, under these names and in this order.
#pragma once

#include "content_sdk/base/utils.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk {

// The base of every event record, directly or through another record.
struct BaseData {
  static void Reflect(Type<BaseData>& type);
  // Read from the clock when the record is constructed, so it tells when the event was described
  // rather than when it was sent. The default also applies where a record is made with named
  // initialisers that leave it out. Unix milliseconds are far beyond the range of 32 bits.
  int64_t device_ts = Utils::UnixMilliseconds();
};

struct DataRequest_Init : BaseData {
  static void Reflect(Type<DataRequest_Init>& type);
  // Send takes the name of the event from this member, so whoever fills the record must leave it
  // as it is.
  std::string event_name = "lumo_init";
  std::string honeycomb_version;
  std::string endpoint_path;
  std::string endpoint_hostname;
  std::string game_id;
  std::string game_name;
  std::string product_code;
  std::string media_base_url;
  std::string cdn_provider;
  bool use_engine_downloader = false;
  // While empty, it is left out of the event.
  std::string failure_reason;
};

struct DataRequest_Search : BaseData {
  static void Reflect(Type<DataRequest_Search>& type);
  std::string event_name = "lumo_search";
  std::string endpoint_path;
  std::string endpoint_hostname;
  std::string endpoint_ip;
  int search_page_index = 0;
  std::string search_token;
  int result_count = 0;
  int result_per_page = 0;
  bool result_cache_succeeded = false;
};

/// A song-detail call. Times are in milliseconds, the speed in bytes per second.
struct DataRequest_Download : BaseData {
  static void Reflect(Type<DataRequest_Download>& type);
  std::string event_name = "lumo_download";
  std::string data_type;
  int64_t start_time = 0;
  int64_t end_time = 0;
  int64_t duration = 0;
  int64_t ttfb = 0;
  int64_t size = 0;
  // An int holds up to 2,147,483,647, which is about 2.1 GB a second.
  int speed = 0;
  std::string link;
  std::string hostname;
  std::string host_ip;
  std::string cdn_name;
  std::string lumo_song_id;
  std::string failure_reason;
};

// Has no constructor and so stays an aggregate, which lets log_service.cpp fill it with named
// initialisers. Adding a constructor would break those calls, and the initialisers have to follow
// the order of the members. The same goes for the result, download and content records below.
struct DataSongRequest : BaseData {
  static void Reflect(Type<DataSongRequest>& type);
  std::string event_name = "lumo_song_request";
  std::string song_id;
  std::string song_name;
};

/// The start, end or failure of a song; only the event name differs.
struct DataSongPlay : BaseData {
  static void Reflect(Type<DataSongPlay>& type);
  std::vector<std::string> content_id;
  // Empty here: the three records below name the event in their constructors, and a plain
  // DataSongPlay has no name until its user gives one.
  std::string event_name;
  int level = 0;
  std::string play_type;
  std::string song_id;
  std::string song_name;
  std::string unlock;
};

/// Each of the three names its own event.
struct DataSongStartRequest : DataSongPlay {
  // Needed even with no fields to add, since the inherited Reflect takes a Type of DataSongPlay
  // and not of this record.
  static void Reflect(Type<DataSongStartRequest>& type) { type.Base<DataSongPlay>(); }
  // Assigned in the body because a constructor cannot initialise a member of its base in its own
  // list. With a constructor the record is no aggregate, so its fields are set one by one.
  DataSongStartRequest() { event_name = "lumo_song_start"; }
};

struct DataSongEndRequest : DataSongPlay {
  static void Reflect(Type<DataSongEndRequest>& type) { type.Base<DataSongPlay>(); }
  DataSongEndRequest() { event_name = "lumo_song_end"; }
};

struct DataSongFailRequest : DataSongPlay {
  static void Reflect(Type<DataSongFailRequest>& type) { type.Base<DataSongPlay>(); }
  DataSongFailRequest() { event_name = "lumo_song_fail"; }
};

// Stands apart from DataSongPlay and so remains an aggregate with its own default name.
struct DataSongResultRequest : BaseData {
  static void Reflect(Type<DataSongResultRequest>& type);
  std::vector<std::string> content_id;
  std::string event_name = "lumo_song_result";
  int level = 0;
  std::string play_type;
  int playtime = 0;
  std::string song_id;
  std::string song_name;
  std::string unlock;
};

struct DataDownloadContentStart : BaseData {
  static void Reflect(Type<DataDownloadContentStart>& type);
  std::string event_name = "lumo_download_content_start";
  std::string file_type;
  std::string song_id;
  std::string song_name;
  std::string download_CDN;
};

struct DataDownloadContentSuccess : BaseData {
  static void Reflect(Type<DataDownloadContentSuccess>& type);
  std::string event_name = "lumo_download_content_success";
  std::string file_type;
  // A length of time in milliseconds, not a moment: the sender divides the file size by it.
  int64_t complete_time = 0;
  int retry_time = 0;
  std::string song_id;
  std::string song_name;
  std::string download_CDN;
  int64_t file_size = 0;
  // Worked out by the sender and already formatted, as in "2048.00KB/s".
  std::string download_speed;
};

struct DataDownloadContentFail : BaseData {
  static void Reflect(Type<DataDownloadContentFail>& type);
  std::string event_name = "lumo_download_content_fail";
  std::string file_type;
  std::string reason;
  std::string song_id;
  std::string song_name;
  std::string download_CDN;
};

struct DataGetContentCondition : BaseData {
  static void Reflect(Type<DataGetContentCondition>& type);
  std::string event_name = "lumo_get_content_condition";
  std::string file_type;
  std::string song_id;
  std::string song_name;
  std::string download_CDN;
  std::string download_condition;
};

struct DataGetContentResult : BaseData {
  static void Reflect(Type<DataGetContentResult>& type);
  std::string event_name = "lumo_get_content_result";
  std::string file_type;
  std::string song_id;
  std::string song_name;
  std::string download_CDN;
  std::string result;
};

/// What the five events of a playback session share. Positions are in milliseconds.
struct Data_SessionBase : BaseData {
  static void Reflect(Type<Data_SessionBase>& type);
  // Has to be asked for, since the constructor below would otherwise suppress it, and the five
  // session records rely on it before they assign their names.
  Data_SessionBase() = default;
  // For a session event that is named by its user instead of by a derived record.
  explicit Data_SessionBase(std::string eventName) : event_name(std::move(eventName)) {}
  std::string playback_session_GUID;
  std::string lumo_song_id;
  std::string content_URL;
  int playback_position = 0;
  int playback_start_offset = 0;
  std::string event_name;
};

struct Data_SessionStart : Data_SessionBase {
  static void Reflect(Type<Data_SessionStart>& type);
  // Describe makes its record with this constructor and never sets the name itself, so each
  // session record must name its event here.
  Data_SessionStart() { event_name = "content_playback_session_start"; }
  std::string start_type;
};

struct Data_SessionEnd : Data_SessionBase {
  static void Reflect(Type<Data_SessionEnd>& type);
  Data_SessionEnd() { event_name = "content_playback_session_end"; }
  std::string end_reason;
};

struct Data_SessionPause : Data_SessionBase {
  static void Reflect(Type<Data_SessionPause>& type);
  Data_SessionPause() { event_name = "content_playback_session_pause"; }
  std::string pause_reason;
};

struct Data_SessionResume : Data_SessionBase {
  static void Reflect(Type<Data_SessionResume>& type);
  Data_SessionResume() { event_name = "content_playback_session_resume"; }
  std::string resume_reason;
};

struct Data_SessionThresholdHit : Data_SessionBase {
  static void Reflect(Type<Data_SessionThresholdHit>& type);
  Data_SessionThresholdHit() { event_name = "content_playback_session_threshold_hit"; }
  // In an event prepared ahead of time, this 0 only holds the place until the level is known.
  int threshold_level = 0;
};

}  // namespace tessaly::content_sdk
