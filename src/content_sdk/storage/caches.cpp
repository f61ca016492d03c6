/*
 * Keeps three kinds of data as JSON files: playlist pages, the local names of downloaded song
 * files, and the song parameters. The playlist service holds nothing in memory and goes to the
 * file each time. The other two load their file on construction, answer from memory, and write the
 * whole value out after each change. Reads happen at once, while writes are handed to FileService
 * and report back through a callback that only logs.
 */
#include "content_sdk/storage/caches.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/storage/file_service.h"
#include "platform/crypto/hash.h"
#include "platform/data/json.h"
#include "platform/storage/files.h"

namespace tessaly::content_sdk {
namespace {

template <class T>
void Load(const char* fileName, T& value) try {
  const std::filesystem::path path = Utils::ToSavablePath(fileName);
  // The value is assigned only once parsing has succeeded, so a missing or damaged file leaves it
  // as it was. For the constructors below that means an empty map or no configuration.
  if (FileService::FileExist(path)) value = FromJson<T>(FileService::ReadText(path));
} catch (const std::exception& failure) {
  LumoDebug::Warning("Load SongIdLocalPathMap got problem {}", failure.what());
}

void Save(const char* fileName, std::string json) {
  FileService::WriteAsync(Utils::ToSavablePath(fileName), std::move(json), true, [](const std::string& error) {
    if (error.empty()) return LumoDebug::Log("Save SongIdLocalPathMap successfully");
    LumoDebug::Warning("Save file SongIdLocalPathMap got problem : {}", error);
  });
}

std::filesystem::path PlaylistPath(const std::string& playlist) {
  return Utils::ToSavablePath(CachePlaylistService::GetLocalPurePlaylistFileName(playlist));
}

}  // namespace

bool CachePlaylistService::IsPurePlaylist(std::string_view playlist, std::string_view pageToken) {
  return !playlist.empty() && pageToken.empty() && Utils::IsPlainName(playlist);
}

std::string CachePlaylistService::GetLocalPurePlaylistFileName(const std::string& playlist) {
  return playlist + LumoConstant::CACHE_PLAYLIST_SUFFIX;
}

void CachePlaylistService::SavePurePlaylist(const std::string& playlist, const SearchSongResponse& page) {
  if (!Utils::IsPlainName(playlist)) return;
  // The callback holds its own copy of the id, because the write may end after this function has
  // returned.
  FileService::WriteAsync(PlaylistPath(playlist), ToJson(page), true, Unowned([playlist](const std::string& error) {
                            if (error.empty()) return LumoDebug::Log("Cache playlist {} successful", playlist);
                            LumoDebug::Error("Cache playlist {} failed", playlist);
                          }));
}

bool CachePlaylistService::HasLocalPurePlaylistCached(const std::string& playlist) {
  return Utils::IsPlainName(playlist) && FileService::FileExist(PlaylistPath(playlist));
}

std::optional<SearchSongResponse> CachePlaylistService::GetCachedPurePlaylist(const std::string& playlist) try {
  // A playlist that was never stored is answered here, without the warning about damage below.
  if (!HasLocalPurePlaylistCached(playlist)) return std::nullopt;
  return FromJson<SearchSongResponse>(FileService::ReadText(PlaylistPath(playlist)));
} catch (const std::exception& failure) {
  Log::Warning("The stored playlist {} is damaged: {}", playlist, failure.what());
  return std::nullopt;
}

CacheSongService::CacheSongService() {
  LoadFile();
  std::error_code noFolderYet;
  // The error code keeps a content folder that does not exist yet from throwing; the loop then has
  // nothing to visit.
  for (const auto& entry : std::filesystem::directory_iterator(ContentFolder(), noFolderYet)) {
    if (entry.path().extension() == ".partial" || entry.path().extension() == ".draft") RemoveFile(entry.path());
  }
}

std::filesystem::path CacheSongService::ContentFolder() {
  return Utils::ToSavablePath(LumoConstant::CONTENT_CACHE_FOLDER_NAME);
}

std::string CacheSongService::LocalNameOf(std::string_view songId, std::string_view slotId,
                                          std::string_view contentUrl) {
  // Kept so that no text from the service can steer a path (unsafe input): the name is a digest and a cleaned tail.
  constexpr size_t kDigestLength = 24;
  constexpr size_t kMaxReadableLength = 64;

  // Without a '/', rfind gives npos, and adding 1 wraps to 0, so the whole address is used.
  std::string_view segment = contentUrl.substr(contentUrl.rfind('/') + 1);
  // Cuts from the front, so a long segment keeps its ending. The full name has at most 24 + 1 + 64
  // = 89 characters.
  segment.remove_prefix(segment.size() - std::min(segment.size(), kMaxReadableLength));
  // The address is part of the digest, so a song's slot gets a new name when its address changes.
  std::string name = Sha256Hex(fmt::format("{}/{}/{}", songId, slotId, contentUrl)).substr(0, kDigestLength) + '-';
  for (const char c : segment) {
    // A dot directly after a dot is replaced, so "a..b" becomes "a._b". The '-' added above means
    // back() always has a character to read.
    const bool harmless = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                          (c == '.' && name.back() != '.');
    name += harmless ? c : '_';
  }
  return name;
}

void CacheSongService::UpdateSongIdSlotIdLocalName(const std::string& songId, const std::string& slotId,
                                                   std::string localName) {
  names[songId][slotId] = std::move(localName);
  SaveFile();
}

std::string CacheSongService::GetLocalFileNameBySongIdAndSlotId(const std::string& songId,
                                                                const std::string& slotId) const {
  // at() throws for a missing key, so both levels are checked first.
  if (names.contains(songId) && names.at(songId).contains(slotId)) return names.at(songId).at(slotId);
  LumoDebug::Warning("Get local songId music files encountered an error : no entry for {} of {}", slotId, songId);
  return "";
}

void CacheSongService::LoadFile() { Load(CACHE_FILE_NAME, names); }
void CacheSongService::SaveFile() const { Save(CACHE_FILE_NAME, ToJson(names)); }

CacheSongParamConfigService::CacheSongParamConfigService() { Load(CACHE_FILE_NAME, songParamConfig); }

void CacheSongParamConfigService::SetSongParamConfig(SongParamConfig config) {
  // Memory changes before the file, so readers get the new configuration at once, even if the
  // write later fails.
  songParamConfig = std::move(config);
  Save(CACHE_FILE_NAME, ToJson(songParamConfig));
}

}  // namespace tessaly::content_sdk
