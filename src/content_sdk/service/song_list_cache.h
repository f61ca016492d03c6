// Keeps playlists on show while the service is away: from the last answer, or else from the copy that the app ships.
#pragma once

#include <filesystem>

#include "content_sdk/records.h"
#include "content_sdk/search_query.h"

namespace tessaly::content_sdk {

class Activity;

/// True for the first page of a playlist, unnarrowed. Queries that differ only in order, filter or limit share a file.
bool SongList_ShouldCache(const SearchQuery& query);
/// True when the page was handed to the writer.
bool SongList_SaveTo_FileCache(const SearchQuery& query, const SearchSongResponse& page, Activity& searchSpan);
std::optional<SearchSongResponse> SongList_LoadFrom_FileCache(const SearchQuery& query, Activity& parent);

/// The stored page, or nothing when it is damaged; the shipped one only when no page was ever stored.
std::optional<SearchSongResponse> GetEmbeddedPLaylist(const std::string& playlist, std::string_view pageToken);
bool HasEmbeddedPurePlaylist(const std::string& playlist);
std::optional<SearchSongResponse> LoadEmbeddedPurePlaylist(const std::string& playlist);
bool HasCachedPurePlaylist(const std::string& playlist);

/// Each logs a failure, and answers false or empty text.
bool StreamingAssetFileExists(const std::filesystem::path& path);
std::string GetStringFromStreamingAsset(const std::filesystem::path& path);

}  // namespace tessaly::content_sdk
