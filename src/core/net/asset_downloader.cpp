/*
 * Runs each download as a coroutine that owns its address, callbacks and stall limit, bundled in
 * an `Order`. `Watch` polls the transfer, reports progress and handles stalls; the coroutine that
 * awaits it then tells success from failure. The versioned fetch first asks the database for a
 * current copy and reads that through the same kind of request, so progress and the stall limit
 * apply to stored files too.
 */
#include "core/net/asset_downloader.h"

#include "platform/web/url.h"

namespace tessaly::core {
namespace {

constexpr float kCheckInterval = 0.1f;

}  // namespace

REGISTER_CLASS(AssetDownloader);

Ref<AssetDownloader> AssetDownloader::Instance() {
  static Ref<AssetDownloader> instance;
  if (instance) return instance;
  const Ref<Node> node = Node::Create("AssetDownloader");
  node->KeepAcrossScenes();
  return instance = node->Add<AssetDownloader>();
}

void AssetDownloader::DownloadAsset(std::string url, Progress progress, Fail fail, Finished finished, float timeout) {
  StartRoutine(CoroutineDownloadAsset({url, progress, fail, finished, timeout}));
}

void AssetDownloader::DownloadAndCacheAsset(std::string url, int version, Progress progress, Fail fail,
                                            Finished finished, float timeout, bool debugMode) {
  StartRoutine(CoroutineDownloadAndCacheAsset({url, progress, fail, finished, timeout}, version, debugMode));
}

void AssetDownloader::DownloadAndCacheAssetBundle(std::string url, int, Progress progress, Fail fail, Finished finished,
                                                  float timeout) {
  StartRoutine(CoroutineDownloadAndCacheAssetBundle({EscapeUrl(url), progress, fail, finished, timeout}));
}

void AssetDownloader::DeleteCachedAsset(std::string url, int) {
  StartRoutine(CoroutineDeleteCachedAsset(std::move(url)));
}

// True means only that the transfer ended, perhaps with an error, so callers still test `Failed`.
// After false they must just leave, as `fail` has been called. Both references point into the
// awaiting coroutine, which has to keep them alive until this returns.
Task<bool> AssetDownloader::Watch(const WebRequest& request, const Order& order) {
  float last = 0;
  double lastRise = Time::Real();
  while (!request.IsDone()) {
    const float progress = request.Progress();
    order.progress(progress);
    // Only a rise above the highest progress so far restarts the clock. With a limit of 10 and the
    // last rise at second 3, the first look at or after second 13 reports the stall.
    if (progress > last) {
      last = progress;
      lastRise = Time::Real();
    }
    if (Time::Real() - lastRise >= order.timeout) {
      order.fail("Request timed out");
      co_return false;
    }
    co_await Seconds(kCheckInterval);
  }
  co_return true;
}

Routine AssetDownloader::Fetch(Order order, bool nameAddressInError) {
  const WebRequest request = WebRequest::Get(order.url);
  const bool ended = co_await Watch(request, order);
  if (!ended) co_return;
  if (!request.Failed()) {
    order.finished(request);
  } else {
    order.fail(nameAddressInError ? request.Error() + "\nurl: " + request.Address() : request.Error());
  }
}

Routine AssetDownloader::CoroutineDownloadAndCacheAsset(Order order, int version, bool debugMode) {
  const std::optional<std::string> copy = db.CurrentCopy(order.url, version);
  const std::string address = copy ? "file://" + *copy : order.url;
  if (debugMode) Log::Error("{}", address);

  const WebRequest request = WebRequest::Get(address);
  const bool ended = co_await Watch(request, order);
  if (!ended) co_return;
  if (request.Failed()) {
    Log::Info("Download error: {}\nurl: {}", request.Error(), request.Address());
    order.fail(request.Error());
  } else if (order.finished) {
    // Stored under the caller's address and before the callback runs, so `finished` can already
    // count on the copy. A file that came from the store isn't written again, and without a
    // `finished` callback nothing is stored.
    if (!copy) db.Store(order.url, version, request.Data());
    order.finished(request);
  }
}

// Requests the address and logs how that ended. The database isn't touched, so a stored copy stays
// until `RemoveAsset` is called.
Routine AssetDownloader::CoroutineDeleteCachedAsset(std::string url) {
  const WebRequest request = WebRequest::Get(EscapeUrl(url));
  co_await request;
  if (request.Failed()) {
    Log::Warning("Error in delete file : {}\t Error: {}", url, request.Error());
  } else {
    Log::Info("Deleted : {}", url);
  }
}

}  // namespace tessaly::core
