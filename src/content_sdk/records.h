// What the content service sends and receives. Field names are the JSON keys; a missing key leaves its field empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace tessaly {
template <class T>
class Type;
}

namespace tessaly::content_sdk {

struct InitRequest {
  static void Reflect(Type<InitRequest>& type);
  std::string access_key;
  std::string device_id;
  std::string region;
};

struct RefreshRequest {
  static void Reflect(Type<RefreshRequest>& type);
  std::string refresh_token;
};

struct RefreshResponse {
  static void Reflect(Type<RefreshResponse>& type);
  std::string game;
  std::string media;  ///< The base address of content files.
  std::string refresh_token;
  std::string token;
};

struct InitResponse {
  static void Reflect(Type<InitResponse>& type);
  std::string game;
  std::string media;
  std::string refresh_token;
  std::string token;
  std::string game_id;
  std::string product_code;
};

struct Artist {
  static void Reflect(Type<Artist>& type);
  std::string id;
  std::string name;
  std::string romanized_name;
};

struct SongName {
  static void Reflect(Type<SongName>& type);
  std::string name;
  std::string romanized_name;
};

struct SongParam {
  static void Reflect(Type<SongParam>& type);
  bool operator==(const SongParam&) const = default;
  std::string key;
  std::string value;
};

/// One file of a song.
struct Content {
  static void Reflect(Type<Content>& type);
  std::string id;
  std::string content_url;  ///< Relative to the media base address.
  std::string file_type;
  std::string content_type;
  std::string slot_id;  ///< The file's role in the song, by which callers ask for it.
};

/// A song in a page of search results.
struct SongData {
  static void Reflect(Type<SongData>& type);
  std::vector<Artist> artist;
  std::vector<Artist> artists;
  int bit_rates = 0;
  int duration = 0;
  std::string file_type;
  std::string id;
  std::string name;
  SongName song_name;
  std::string thumbnail_url;
  std::string version;
  std::string length;
  bool disable_offline_cache = false;  ///< The song's files may not be served from a local copy.
  std::vector<SongParam> song_params;
  std::vector<Content> contents;
};

/// The detail of one song.
struct SingleSongResponse {
  static void Reflect(Type<SingleSongResponse>& type);
  /// The content list, empty when the answer has none.
  const std::vector<Content>& ContentList() const;

  std::vector<Artist> artist;
  std::optional<std::vector<Content>> contents;  ///< None when the answer has no list, which differs from an empty one.
  std::string duration;
  std::string id;
  std::string name;
  SongName song_name;
  std::string version;
  std::string length;
  bool disable_offline_cache = false;
  std::vector<SongParam> song_params;
};

/// The page tokens of the following and the preceding page.
struct Cursor {
  static void Reflect(Type<Cursor>& type);
  std::string after;
  std::string before;
};

struct Paging {
  static void Reflect(Type<Paging>& type);
  Cursor cursors;
  std::string next;  ///< The query of the following page, with its token after the "="; empty on the last page.
  std::string previous;
};

struct SearchSongResponse {
  static void Reflect(Type<SearchSongResponse>& type);
  std::vector<SongData> data;
  Paging paging;
  int total = 0;  ///< Over all pages.
};

struct ArtistResponse {
  static void Reflect(Type<ArtistResponse>& type);
  std::vector<Artist> data;
  Paging paging;
  int total = 0;
};

struct ParamConfig {
  static void Reflect(Type<ParamConfig>& type);
  std::string id;
  std::optional<std::vector<SongParam>> song_params;
};

/// Song-parameter overrides in their JSON form.
struct SongParamConfig {
  static void Reflect(Type<SongParamConfig>& type);
  std::vector<ParamConfig> configs;
};

/// A fetched content file.
struct DownloadInfo {
  /// What `Url` holds for a file among the app's own files, and for one of the SDK's file cache.
  static constexpr char EMBED_FILE[] = "Embed File", FILE_CACHE[] = "LocalCache - NA";

  tessaly::Bytes Bytes;
  int DownloadedTime = 0;  ///< Milliseconds; 0 for a local source.
  std::string LocalPath;
  std::string Url;  ///< The address that served it, or `EMBED_FILE` or `FILE_CACHE`.
};

}  // namespace tessaly::content_sdk
