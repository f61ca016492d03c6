// The SDK's fixed vocabulary, and the addresses that it reads from the section `contentSdk` of the settings.
#pragma once

#include <string>

#include "platform/base/enum.h"

namespace tessaly::content_sdk {

NAMED_ENUM(InitState, Entry, Failed, Initializing, Successful);
NAMED_ENUM(SortBy, Name, Duration, Speed, BitRates, SongParams);
NAMED_ENUM(Sort_Type, None, ASC, DESC);
/// Between the cells of an override table.
NAMED_ENUM(Delimiter, AutoDetect, Comma, Tab);

namespace LumoVersion {
constexpr int MAJOR = 3, MINOR = 2, REVISION = 4;
constexpr char VERSION[] = "3.2.4";
}  // namespace LumoVersion

/// What a search's keyword is matched against.
namespace LumoSearchType {
constexpr char NAME[] = "name";
constexpr char ARTIST_NAME[] = "artist";
constexpr char GENRE[] = "music_genres";
constexpr char TAG[] = "tag";
constexpr char MOOD[] = "mood";
constexpr char INSTRUMENT[] = "instrument";
constexpr char ARTIST_ID[] = "artist_id";
}  // namespace LumoSearchType

namespace LumoSortBy {
constexpr char NAME[] = "name";
constexpr char DURATION[] = "duration";
constexpr char SPEED[] = "speed";
constexpr char BIT_RATES[] = "bit_rates";
constexpr char SONG_PARAMS[] = "song_params";
}  // namespace LumoSortBy

namespace LumoConstant {
constexpr int MAX_RETRY = 2;
constexpr int SONG_PER_PAGE = 50;
constexpr int ARTIST_PER_PAGE = 50;
constexpr char EMBEDDED_MUSIC_FOLDER_NAME[] = "EmbeddedMusicFiles";
constexpr char EMBEDDED_PLAYLIST_FOLDER_NAME[] = "EmbeddedPlaylists";
/// In the data folder. It holds downloaded files and nothing else.
constexpr char CONTENT_CACHE_FOLDER_NAME[] = "ContentCache";
constexpr char CACHE_PLAYLIST_SUFFIX[] = ".playlist";
constexpr char GENRE_TYPE[] = "tag";
constexpr char SONG_PARAM_PREFIX[] = "song_params.";
namespace SearchType = LumoSearchType;

std::string API_BASE_URL();
std::string API_BASE_URL_STAGING();
std::string API_BASE_URL_DEV();
/// Empty when there is no second source of content files.
std::string BackupBaseUrl();
std::string TracingWriteKey();
}  // namespace LumoConstant

namespace LumoHoneycombDataSet {
std::string PRODUCTION();
std::string STAGING();
std::string DEVELOP();
}  // namespace LumoHoneycombDataSet

namespace LumoRemoteConfig {
constexpr char CDN[] = "lumo_cdn";
constexpr char USE_ENGINE_DOWNLOADER[] = "lumo_engine_downloader";
constexpr char USE_QUEUED_TRACING[] = "lumo_queued_tracing";
}  // namespace LumoRemoteConfig

namespace CDNProvider {
constexpr char AWS[] = "aws";
constexpr char FLEX[] = "flex";
}  // namespace CDNProvider

namespace PrefKey {
constexpr char FIRST_INITIALIZED_TIME[] = "key_first_initialized_time_stamp";
}

/// Entries of the secure store.
namespace SecureKey {
constexpr char TOKEN[] = "@Lumo_cached_token@";
constexpr char REFRESH_TOKEN[] = "@Lumo_cached_refresh_token@";
constexpr char MEDIA_BASE_URL[] = "@Lumo_cached_base_url@";
}  // namespace SecureKey

/// Milliseconds.
namespace LumoConfiguration {
constexpr int TIME_OUT_DOWNLOAD_REQUEST = 10000;
constexpr int TIME_OUT_DOWNLOAD_FIRST_BYTE = 15000;
constexpr int TIME_OUT_DOWNLOAD_FILE = 45000;
constexpr int TIME_OUT_HTTP_REQUEST = 60000;
}  // namespace LumoConfiguration

}  // namespace tessaly::content_sdk
