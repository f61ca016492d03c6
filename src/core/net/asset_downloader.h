// Fetches files by address, with or without a versioned copy in the data folder. Main thread only.
#pragma once

#include "core/net/downloaded_assets.h"
#include "platform/scene/component.h"
#include "platform/web/web_request.h"

namespace tessaly::core {

/// A fetch calls at most one of `fail` and `finished`. Its `timeout` is a stall limit: the real seconds for which it
/// may make no progress, however long it runs in all.
class AssetDownloader : public Component {
 public:
  using Progress = Callback<float>;
  using Fail = Callback<const std::string&>;
  using Finished = Callback<const WebRequest&>;

  /// Made on first use, on a node that survives scene loads.
  static Ref<AssetDownloader> Instance();
  /// Reads the list of stored copies, once; the first cached fetch does it too.
  static void Initialize() { Instance()->db.Initialize(); }

  /// From the last "/" on, that one included.
  static std::string ExtractFileNameFromURL(std::string_view url) { return std::string(LastPartOf(url)); }

  void DownloadAsset(std::string url, Progress progress, Fail fail, Finished finished, float timeout);

  /// Serves the stored copy when it has this version, and otherwise stores what it fetches, provided that someone
  /// still waits for it.
  void DownloadAndCacheAsset(std::string url, int version, Progress progress, Fail fail, Finished finished,
                             float timeout, bool debugMode = false);
  void RemoveAsset(const std::string& url) { db.Remove(url); }

  /// The platform keeps no bundles of its own, so these two only fetch the escaped address.
  void DownloadAndCacheAssetBundle(std::string url, int version, Progress progress, Fail fail, Finished finished,
                                   float timeout);
  void DeleteCachedAsset(std::string url, int version);

 private:
  struct Order {
    std::string url;
    Progress progress;
    Fail fail;
    Finished finished;
    float timeout;
  };

  /// False when the transfer stalled, which has then been reported.
  static Task<bool> Watch(const WebRequest& request, const Order& order);
  static Routine Fetch(Order order, bool nameAddressInError);
  /// A plain fetch, whose failure names the address; the bundle's fetch does not name it.
  static Routine CoroutineDownloadAsset(Order order) { return Fetch(std::move(order), true); }
  static Routine CoroutineDownloadAndCacheAssetBundle(Order order) { return Fetch(std::move(order), false); }
  static Routine CoroutineDeleteCachedAsset(std::string url);
  Routine CoroutineDownloadAndCacheAsset(Order order, int version, bool debugMode);

  DownloadedAssetDatabase db;
};

}  // namespace tessaly::core
