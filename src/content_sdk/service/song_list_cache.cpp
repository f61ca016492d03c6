/*
 * Decides which searches may be stored, and finds a page to show when the service gives none. A
 * save passes through ShouldCache in the caller and then IsPurePlaylist here, before
 * CachePlaylistService writes the file. A load makes the same two checks, then looks in the data
 * folder and after that among the shipped files. Failures along the way are logged and end as
 * false, empty text or an empty optional, so a search never fails because of the cache.
 */
#include "content_sdk/service/song_list_cache.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/storage/caches.h"
#include "content_sdk/storage/file_service.h"
#include "content_sdk/tracing/activity.h"

namespace tessaly::content_sdk {
namespace {

// Shipped copies use the same file name as stored ones, so a playlist is found by its id in either
// place.
std::filesystem::path EmbeddedPath(const std::string& playlist) {
  return Utils::GetEmbeddedPlaylistPath(CachePlaylistService::GetLocalPurePlaylistFileName(playlist));
}

}  // namespace

bool SongList_ShouldCache(const SearchQuery& query) {
  using Utils::IsBlank;
  return !IsBlank(query.playlist) && IsBlank(query.keyword) && IsBlank(query.type) && IsBlank(query.paramKey) &&
         query.songIds.empty() && IsBlank(query.pageToken);
}

bool SongList_SaveTo_FileCache(const SearchQuery& query, const SearchSongResponse& page, Activity& searchSpan) {
  const Span span = searchSpan.CreateChild(HoneycombEvents::LUMO_SAVE_SONG_LIST_TO_FILE_CACHE);
  // Stricter than ShouldCache about the id: one that is no plain name gets this far and is turned
  // away here.
  if (!CachePlaylistService::IsPurePlaylist(query.playlist, query.pageToken)) {
    span->FinishSpan("Cannot cache song list");
    return false;
  }
  LumoDebug::Log("SongList cache succeed, playlist: {}", query.playlist);
  CachePlaylistService::SavePurePlaylist(query.playlist, page);
  span->FinishSpan();
  return true;
}

std::optional<SearchSongResponse> SongList_LoadFrom_FileCache(const SearchQuery& query, Activity& parent) {
  const Span span = parent.CreateChild(HoneycombEvents::LUMO_LOAD_SONG_LIST_FROM_FILE_CACHE);
  std::optional<SearchSongResponse> page = GetEmbeddedPLaylist(query.playlist, query.pageToken);
  span->FinishSpan();
  if (page) LumoDebug::Log("SongList is loaded from cached, song count: {}", page->data.size());
  return page;
}

std::optional<SearchSongResponse> GetEmbeddedPLaylist(const std::string& playlist, std::string_view pageToken) {
  if (!CachePlaylistService::IsPurePlaylist(playlist, pageToken)) return std::nullopt;
  // A stored page that cannot be read answers nothing: the shipped copy stands in only where no page was ever stored.
  if (HasCachedPurePlaylist(playlist)) return CachePlaylistService::GetCachedPurePlaylist(playlist);
  if (!HasEmbeddedPurePlaylist(playlist)) return std::nullopt;
  return LoadEmbeddedPurePlaylist(playlist);
}

bool HasEmbeddedPurePlaylist(const std::string& playlist) {
  // The name is checked before a path is built from it.
  return Utils::IsPlainName(playlist) && StreamingAssetFileExists(EmbeddedPath(playlist));
}

std::optional<SearchSongResponse> LoadEmbeddedPurePlaylist(const std::string& playlist) try {
  // Checked again because this function can be called without HasEmbeddedPurePlaylist.
  if (!Utils::IsPlainName(playlist)) return std::nullopt;
  // A file that cannot be read arrives as empty text, since GetStringFromStreamingAsset has
  // already caught the failure. What FromJson throws is caught below.
  return FromJson<SearchSongResponse>(GetStringFromStreamingAsset(EmbeddedPath(playlist)));
} catch (const std::exception& failure) {
  LumoDebug::Warning("Load embedded playlist encountered an error: {}", failure.what());
  return std::nullopt;
}

bool HasCachedPurePlaylist(const std::string& playlist) {
  return CachePlaylistService::HasLocalPurePlaylistCached(playlist);
}

bool StreamingAssetFileExists(const std::filesystem::path& path) try {
  return FileService::FileExist(path);
} catch (const std::exception& failure) {
  LumoDebug::Warning("Check existed StreamingAsset has exception: {}", failure.what());
  return false;
}

std::string GetStringFromStreamingAsset(const std::filesystem::path& path) try {
  return FileService::ReadText(path);
} catch (const std::exception& failure) {
  LumoDebug::Warning("Load string from streamming assets encountered an error: {}", failure.what());
  return "";
}

}  // namespace tessaly::content_sdk
