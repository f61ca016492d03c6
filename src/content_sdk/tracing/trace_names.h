// The names of the spans, and of the headers that join the service's spans to ours.
#pragma once

namespace tessaly::content_sdk {

namespace HoneycombEvents {
// Fixes the texts that tracing shares with the service: the span names, then the header names,
// value patterns and time patterns used to join spans across a request. They are plain
// compile-time strings with no code around them. A changed value therefore changes what is sent or
// matched wherever the constant is used.
constexpr char LUMO_INIT[] = "lumo_init";
constexpr char LUMO_REFRESH[] = "lumo_refresh";
constexpr char LUMO_DOWNLOAD_CONTENT[] = "lumo_download_content";
constexpr char LUMO_GET_SONG_CONTENTS[] = "lumo_get_song_contents";
constexpr char LUMO_LOAD_SONG_CONTENT_FROM_STREAMING_ASSET[] = "lumo_load_song_content_from_streaming_asset";
constexpr char LUMO_GET_SONG_CONTENT_FROM_MEMORY_CACHE[] = "lumo_get_song_content_from_memory_cache";
constexpr char LUMO_LOAD_SONG_CONTENT_FROM_FILE_CACHE[] = "lumo_load_song_content_from_file_cache";
constexpr char LUMO_GET_EMBEDDED_PLAYLIST[] = "lumo_get_embedded_playlist";
constexpr char LUMO_LOAD_SONG_LIST_FROM_FILE_CACHE[] = "lumo_load_song_list_from_file_cache";
constexpr char LUMO_SAVE_SONG_LIST_TO_FILE_CACHE[] = "lumo_save_song_list_to_file_cache";
constexpr char LUMO_SET_OVERRIDE_DATA[] = "lumo_set_override_data";
constexpr char LUMO_DOWNLOAD_FILE[] = "lumo_download_file";
constexpr char LUMO_GET_SONG[] = "lumo_get_song";
constexpr char LUMO_GET_SEARCH_SONG[] = "lumo_get_search_song";
constexpr char LUMO_GET_SEARCH_SONG_SUCCESS[] = "lumo_get_search_song_success";
constexpr char LUMO_CALL_API[] = "lumo_call_api";
constexpr char LUMO_CALL_API_ERROR[] = "lumo_call_api_error";
constexpr char LUMO_CACHE_PLAYLIST[] = "lumo_cache_playlist";
constexpr char LUMO_NETWORK_TIME[] = "lumo_network_time";
constexpr char LUMO_LOAD_FROM_CACHE[] = "lumo_load_from_cache";
constexpr char LUMO_DOWNLOADER_WEBCLIENT[] = "lumo_downloader_webclient";
// The value runs "enginewebrequest" together although the constant's name splits it, so the text
// cannot be derived by lower-casing the name.
constexpr char LUMO_DOWNLOADER_ENGINE_WEB_REQUEST[] = "lumo_downloader_enginewebrequest";
constexpr char LUMO_WEBCLIENT_DOWNLOAD[] = "lumo_webclient_download";
constexpr char LUMO_WEBCLIENT_DOWNLOAD_BACKUP[] = "lumo_webclient_download_backup";
constexpr char LUMO_ENGINEWEBREQUEST_DOWNLOAD[] = "lumo_enginewebrequest_download";
constexpr char LUMO_ENGINEWEBREQUEST_DOWNLOAD_BACKUP[] = "lumo_enginewebrequest_download_backup";
constexpr char LUMO_SEARCH_ARTIST[] = "lumo_search_artist";
}  // namespace HoneycombEvents

namespace TraceConstants {
constexpr char HEADER_HONEYCOMB_TRACE[] = "x-honeycomb-trace";
// The places are numbered: trace id first, parent id second. With ids a1 and b2 the header reads
// "1;trace_id=a1,parent_id=b2". The keys repeat the two constants below by hand, so they must
// change together.
constexpr char HEADER_HONEYCOMB_TRACE_VALUES_FORMAT[] = "1;trace_id={0},parent_id={1}";
constexpr char HONEYCOMB_TRACE_ID[] = "trace_id";
constexpr char HONEYCOMB_PARENT_ID[] = "parent_id";
constexpr char HEADER_HONEYCOMB_TIMESTAMP[] = "x-honeycomb-timestamp";
// The quoted parts, the closing Z among them, are copied as they stand. The pattern converts
// nothing, so the time must already be in UTC. Twelve milliseconds past 07:08:09 ends as
// "T07:08:09.012Z".
constexpr char TIMESTAMP_FORMAT[] = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";
// Points at the same characters, so an edit to the pattern above changes both.
constexpr const char* TIMESTAMP_NETWORK_FORMAT = TIMESTAMP_FORMAT;
}  // namespace TraceConstants

}  // namespace tessaly::content_sdk
