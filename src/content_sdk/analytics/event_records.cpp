/*
 * Lists, for each event record, which members go into the event, under which names and in which
 * order. LogService::Send writes a record as JSON through these lists and Build reads that JSON
 * back into a map, so a member left out here never reaches the analytics service. The lists chain
 * through Base, which puts device_ts first and the shared session fields before those of a single
 * session event. Build then adds the SDK, device and app fields to the same map, so names must not
 * clash with theirs.
 */
#include "content_sdk/analytics/event_records.h"

namespace tessaly::content_sdk {

// PreparedLog::Set looks this parameter up by its text, so a new name here needs the same change
// where the prepared threshold event is sent, or that call throws.
void BaseData::Reflect(Type<BaseData>& type) { type.Field("device_ts", &BaseData::device_ts); }

// event_name goes out twice: Send passes it on as the name of the event, and it also stays in the
// JSON as a parameter.
void DataRequest_Init::Reflect(Type<DataRequest_Init>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataRequest_Init::event_name)
      .Field("honeycomb_version", &DataRequest_Init::honeycomb_version)
      .Field("endpoint_path", &DataRequest_Init::endpoint_path)
      .Field("endpoint_hostname", &DataRequest_Init::endpoint_hostname)
      .Field("game_id", &DataRequest_Init::game_id)
      .Field("game_name", &DataRequest_Init::game_name)
      .Field("product_code", &DataRequest_Init::product_code)
      .Field("media_base_url", &DataRequest_Init::media_base_url)
      .Field("cdn_provider", &DataRequest_Init::cdn_provider)
      .Field("use_engine_downloader", &DataRequest_Init::use_engine_downloader)
      .Field("failure_reason", &DataRequest_Init::failure_reason);
}

// Numbers are sent even when zero, while empty texts are dropped. A search sent without a page
// index or an address thus carries search_page_index 0 and no endpoint_ip.
void DataRequest_Search::Reflect(Type<DataRequest_Search>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataRequest_Search::event_name)
      .Field("endpoint_path", &DataRequest_Search::endpoint_path)
      .Field("endpoint_hostname", &DataRequest_Search::endpoint_hostname)
      .Field("endpoint_ip", &DataRequest_Search::endpoint_ip)
      .Field("search_page_index", &DataRequest_Search::search_page_index)
      .Field("search_token", &DataRequest_Search::search_token)
      .Field("result_count", &DataRequest_Search::result_count)
      .Field("result_per_page", &DataRequest_Search::result_per_page)
      .Field("result_cache_succeeded", &DataRequest_Search::result_cache_succeeded);
}

// The 64-bit times and the int speed all leave as 64-bit integers, so the width of a member does
// not show in the event. A link of more than 100 characters is left out whole, not cut, while
// hostname can still tell where the download came from.
void DataRequest_Download::Reflect(Type<DataRequest_Download>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataRequest_Download::event_name)
      .Field("data_type", &DataRequest_Download::data_type)
      .Field("start_time", &DataRequest_Download::start_time)
      .Field("end_time", &DataRequest_Download::end_time)
      .Field("duration", &DataRequest_Download::duration)
      .Field("ttfb", &DataRequest_Download::ttfb)
      .Field("size", &DataRequest_Download::size)
      .Field("speed", &DataRequest_Download::speed)
      .Field("link", &DataRequest_Download::link)
      .Field("hostname", &DataRequest_Download::hostname)
      .Field("host_ip", &DataRequest_Download::host_ip)
      .Field("cdn_name", &DataRequest_Download::cdn_name)
      .Field("lumo_song_id", &DataRequest_Download::lumo_song_id)
      .Field("failure_reason", &DataRequest_Download::failure_reason);
}

void DataSongRequest::Reflect(Type<DataSongRequest>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataSongRequest::event_name)
      .Field("song_id", &DataSongRequest::song_id)
      .Field("song_name", &DataSongRequest::song_name);
}

// The start, end and fail records add nothing to this list, so a field added here reaches all
// three. content_id goes out as one JSON text, and as an empty list is still text in JSON, it is
// not dropped as an empty string is.
void DataSongPlay::Reflect(Type<DataSongPlay>& type) {
  type.Base<BaseData>()
      .Field("content_id", &DataSongPlay::content_id)
      .Field("event_name", &DataSongPlay::event_name)
      .Field("level", &DataSongPlay::level)
      .Field("play_type", &DataSongPlay::play_type)
      .Field("song_id", &DataSongPlay::song_id)
      .Field("song_name", &DataSongPlay::song_name)
      .Field("unlock", &DataSongPlay::unlock);
}

// Has the fields of DataSongPlay plus playtime, but does not derive from it, so a field meant for
// both has to be added to both.
void DataSongResultRequest::Reflect(Type<DataSongResultRequest>& type) {
  type.Base<BaseData>()
      .Field("content_id", &DataSongResultRequest::content_id)
      .Field("event_name", &DataSongResultRequest::event_name)
      .Field("level", &DataSongResultRequest::level)
      .Field("play_type", &DataSongResultRequest::play_type)
      .Field("playtime", &DataSongResultRequest::playtime)
      .Field("song_id", &DataSongResultRequest::song_id)
      .Field("song_name", &DataSongResultRequest::song_name)
      .Field("unlock", &DataSongResultRequest::unlock);
}

// The capitals in download_CDN are part of the parameter's name. The five download and content
// records spell it alike, so renaming it in one would split the value over two parameters.
void DataDownloadContentStart::Reflect(Type<DataDownloadContentStart>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataDownloadContentStart::event_name)
      .Field("file_type", &DataDownloadContentStart::file_type)
      .Field("song_id", &DataDownloadContentStart::song_id)
      .Field("song_name", &DataDownloadContentStart::song_name)
      .Field("download_CDN", &DataDownloadContentStart::download_CDN);
}

// download_speed is a text with its unit, whereas file_size and complete_time leave as integers,
// so averages are better worked out from those two.
void DataDownloadContentSuccess::Reflect(Type<DataDownloadContentSuccess>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataDownloadContentSuccess::event_name)
      .Field("file_type", &DataDownloadContentSuccess::file_type)
      .Field("complete_time", &DataDownloadContentSuccess::complete_time)
      .Field("retry_time", &DataDownloadContentSuccess::retry_time)
      .Field("song_id", &DataDownloadContentSuccess::song_id)
      .Field("song_name", &DataDownloadContentSuccess::song_name)
      .Field("download_CDN", &DataDownloadContentSuccess::download_CDN)
      .Field("file_size", &DataDownloadContentSuccess::file_size)
      .Field("download_speed", &DataDownloadContentSuccess::download_speed);
}

// A reason of more than 100 characters does not reach the service: the event goes without it, and
// a warning is logged.
void DataDownloadContentFail::Reflect(Type<DataDownloadContentFail>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataDownloadContentFail::event_name)
      .Field("file_type", &DataDownloadContentFail::file_type)
      .Field("reason", &DataDownloadContentFail::reason)
      .Field("song_id", &DataDownloadContentFail::song_id)
      .Field("song_name", &DataDownloadContentFail::song_name)
      .Field("download_CDN", &DataDownloadContentFail::download_CDN);
}

// The sender of this event gives no song_name, which then stays empty and is dropped.
void DataGetContentCondition::Reflect(Type<DataGetContentCondition>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataGetContentCondition::event_name)
      .Field("file_type", &DataGetContentCondition::file_type)
      .Field("song_id", &DataGetContentCondition::song_id)
      .Field("song_name", &DataGetContentCondition::song_name)
      .Field("download_CDN", &DataGetContentCondition::download_CDN)
      .Field("download_condition", &DataGetContentCondition::download_condition);
}

void DataGetContentResult::Reflect(Type<DataGetContentResult>& type) {
  type.Base<BaseData>()
      .Field("event_name", &DataGetContentResult::event_name)
      .Field("file_type", &DataGetContentResult::file_type)
      .Field("song_id", &DataGetContentResult::song_id)
      .Field("song_name", &DataGetContentResult::song_name)
      .Field("download_CDN", &DataGetContentResult::download_CDN)
      .Field("result", &DataGetContentResult::result);
}

// playback_position is also looked up by its text when a prepared threshold event is brought up to
// date, so the name is used in two places.
void Data_SessionBase::Reflect(Type<Data_SessionBase>& type) {
  type.Base<BaseData>()
      .Field("playback_session_GUID", &Data_SessionBase::playback_session_GUID)
      .Field("lumo_song_id", &Data_SessionBase::lumo_song_id)
      .Field("content_URL", &Data_SessionBase::content_URL)
      .Field("playback_position", &Data_SessionBase::playback_position)
      .Field("playback_start_offset", &Data_SessionBase::playback_start_offset)
      .Field("event_name", &Data_SessionBase::event_name);
}

void Data_SessionStart::Reflect(Type<Data_SessionStart>& type) {
  type.Base<Data_SessionBase>().Field("start_type", &Data_SessionStart::start_type);
}

// The end, pause and resume events each have a parameter of their own for the reason, so a query
// over all three has to read three names.
void Data_SessionEnd::Reflect(Type<Data_SessionEnd>& type) {
  type.Base<Data_SessionBase>().Field("end_reason", &Data_SessionEnd::end_reason);
}

void Data_SessionPause::Reflect(Type<Data_SessionPause>& type) {
  type.Base<Data_SessionBase>().Field("pause_reason", &Data_SessionPause::pause_reason);
}

void Data_SessionResume::Reflect(Type<Data_SessionResume>& type) {
  type.Base<Data_SessionBase>().Field("resume_reason", &Data_SessionResume::resume_reason);
}

// Being a number, the level is in a prepared event even while it is 0, which lets PreparedLog::Set
// replace it. A text left empty would have been dropped by then, and Set would throw.
void Data_SessionThresholdHit::Reflect(Type<Data_SessionThresholdHit>& type) {
  type.Base<Data_SessionBase>().Field("threshold_level", &Data_SessionThresholdHit::threshold_level);
}

}  // namespace tessaly::content_sdk
