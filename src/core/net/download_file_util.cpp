/*
 * Runs a download as a routine that asks the request cache, then sends a request and watches its
 * progress frame by frame. A stall drops the request and starts the next try, while a request that
 * ends, in success or in error, is reported and finishes the routine. Past the check for an empty
 * address, the receiver gets its one answer through `Report`, which also logs it.
 */
#include "core/net/download_file_util.h"

#include "core/base/global_data.h"
#include "core/net/resource_loader_manager.h"
#include "core/util/game_utils.h"

namespace tessaly::core {
namespace {

constexpr int kRoundsPerTimeoutUnit = 10;
constexpr int kIdleRoundsPerPause = 21;
constexpr float kPauseSeconds = 0.05f;

struct Download {
  void Report(const WebRequest* request) const {
    Log::Info("<{}> Download {}, time: {:.3f}, url: {}", tag, request && !request->Failed() ? "succeed" : "failed",
              Time::Real() - began, url);
    result(request);
  }

  std::string url;
  DownloadFileUtil::Result result;
  Callback<float> progress;
  float stallLimit;  ///< In rounds.
  bool cache;
  int maxRetry;
  float wait;
  std::string tag = GameUtils::RandomCode(4);
  // Set when the download is asked for, so the logged time includes `wait` and the stalled tries.
  double began = Time::Real();
};

/// One round a frame; false when the request stalled.
Task<bool> Follow(const WebRequest& request, const Download& download) {
  float last = 0;
  int stalled = 0;
  int idle = 0;
  while (!request.IsDone()) {
    const float progress = request.Progress();
    const bool moved = std::exchange(last, progress) != progress;
    stalled = moved ? 0 : stalled + 1;
    // A timeout of 5 gives a limit of 50, so the 51st round in a row without progress gives up.
    if (float(stalled) > download.stallLimit) co_return false;
    download.progress(progress);
    // `idle` is not reset by progress: every 21st idle round of the try adds the pause to its
    // frame.
    if (!moved && ++idle % kIdleRoundsPerPause == 0) co_await Seconds(kPauseSeconds);
    co_await NextFrame();
  }
  co_return true;
}

// Taken by value to live in the routine's own frame, since `Follow` refers to it across frames.
Routine OnDownloadFileRoutine(Download download) {
  if (download.wait > 0) co_await Seconds(download.wait);
  ResourceLoaderManager& caches = *ResourceLoaderManager::Instance();
  int retries = 0;
  do {
    // Asked before each try, as another download of this address may have finished meanwhile.
    if (const std::optional<WebRequest> cached = caches.GetWWW(download.url)) {
      download.Report(&*cached);
      download.progress(1);
      co_return;
    }
    const WebRequest request = WebRequest::Get(download.url);
    const bool ended = co_await Follow(request, download);
    if (ended) {
      if (download.cache) caches.Keep(download.url, request);
      download.Report(&request);
      co_return;
    }
  } while (retries++ < download.maxRetry);
  // Reached after `maxRetry` + 1 stalls: 3 allows four requests.
  download.Report(nullptr);
}

}  // namespace

REGISTER_CLASS(DownloadFileUtil);

void DownloadFileUtil::OnDownloadFile(std::string url, Result resultCallback, Callback<float> processCallback,
                                      float secondTimeout, bool isCacheWWW, int maxRetry, float wait) {
  if (url.empty()) return resultCallback(nullptr);
  const float stallLimit = (secondTimeout < 0 ? 1 : secondTimeout) * kRoundsPerTimeoutUnit;
  StartRoutine(OnDownloadFileRoutine({url, resultCallback, processCallback, stallLimit, isCacheWWW, maxRetry, wait}));
}

// Kept at creation rather than at the first frame, against a stuck screen: a scene load before that frame took the
// download under way with the node, and its caller waited for an answer that never came.
void DownloadFileUtil::OnCreated() { GetNode().GetOrAdd<GlobalData>(); }

}  // namespace tessaly::core
