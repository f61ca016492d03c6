// The copies that `AssetDownloader` keeps in the data folder, and the file that lists them.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"
#include "platform/reflect/reflect.h"

namespace tessaly::core {

struct DownloadedAssetItem {
  static void Reflect(Type<DownloadedAssetItem>& type);

  std::string url;
  std::string localPath;  ///< Full; empty when the copy could not be written.
  int version = 0;
  std::string dateCreated;  ///< UTC, in ISO 8601.
};

/// The list is read on first use and written with each stored copy; a removal reaches it only then.
class DownloadedAssetDatabase {
 public:
  static constexpr std::string_view kFileName = "4823754324275785482736";

  static void Reflect(Type<DownloadedAssetDatabase>& type);

  /// The path of the copy of that version. A copy of any other version is deleted.
  std::optional<std::string> CurrentCopy(const std::string& url, int version);
  void Store(const std::string& url, int version, ByteView content);
  void Remove(const std::string& url);
  /// Reads the list once; later calls do nothing.
  void Initialize();

 private:
  OrderedMap<std::string, DownloadedAssetItem> assets;
  bool isInitialized = false;
};

/// An address from its last "/" on; all of it when it has none.
std::string_view LastPartOf(std::string_view url);

}  // namespace tessaly::core
