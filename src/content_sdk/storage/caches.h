// What the SDK keeps in the data folder. A damaged file reads as an absent one, and writes go on in the background.
#pragma once

#include <filesystem>
#include <map>

#include "content_sdk/records.h"

namespace tessaly::content_sdk {

/// The first page of each playlist, in "<id>.playlist".
class CachePlaylistService {
 public:
  /// Also false for an id that cannot be a file's name; the other calls pass such an id over.
  static bool IsPurePlaylist(std::string_view playlist, std::string_view pageToken);
  static std::string GetLocalPurePlaylistFileName(const std::string& playlist);
  static void SavePurePlaylist(const std::string& playlist, const SearchSongResponse& page);
  static bool HasLocalPurePlaylistCached(const std::string& playlist);
  static std::optional<SearchSongResponse> GetCachedPurePlaylist(const std::string& playlist);
};

/// Which file of the content folder holds which slot of which song.
class CacheSongService {
 public:
  using Names = std::map<std::string, std::map<std::string, std::string>>;
  static constexpr char CACHE_FILE_NAME[] = "SongIdSlotIdLocalName.maping";

  /// Loads the map, and clears away what an interrupted download left in the content folder.
  CacheSongService();

  static std::filesystem::path ContentFolder();
  /// A harmless file name that differs for every song, slot and address, and ends as the address does.
  static std::string LocalNameOf(std::string_view songId, std::string_view slotId, std::string_view contentUrl);

  const Names& DictionarySongIdSlotIdLocalName() const { return names; }
  void UpdateSongIdSlotIdLocalName(const std::string& songId, const std::string& slotId, std::string localName);
  /// Empty when there is none. The file may never have arrived.
  std::string GetLocalFileNameBySongIdAndSlotId(const std::string& songId, const std::string& slotId) const;
  void LoadFile();
  void SaveFile() const;

 private:
  Names names;
};

class CacheSongParamConfigService {
 public:
  static constexpr char CACHE_FILE_NAME[] = "SongParamConfig.cache";

  CacheSongParamConfigService();
  const std::optional<SongParamConfig>& GetSongParamConfig() const { return songParamConfig; }
  void SetSongParamConfig(SongParamConfig config);

 private:
  std::optional<SongParamConfig> songParamConfig;
};

}  // namespace tessaly::content_sdk
