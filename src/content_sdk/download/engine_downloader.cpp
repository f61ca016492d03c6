#include "content_sdk/download/engine_downloader.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "platform/storage/files.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk {
namespace {

using namespace LumoConfiguration;

// A transfer that is more than half done shortly before its limit is given half as long again.
constexpr int kExtensionCheckMs = TIME_OUT_DOWNLOAD_FILE - 2000;
constexpr int kExtendedTimeoutMs = TIME_OUT_DOWNLOAD_FILE * 3 / 2;

}  // namespace

REGISTER_CLASS(EngineDownloader);

Ref<EngineDownloader> EngineDownloader::Create(std::string url, const std::filesystem::path& fileName, Span parent) {
  const std::string code = Utils::RandomCode(2);
  const Ref<Node> node = Node::Create("EngineDownloader_" + code);
  node->KeepAcrossScenes();
  const Ref<EngineDownloader> downloader = node->Add<EngineDownloader>();
  downloader->link = std::move(url);
  downloader->localPath = Utils::ToSavablePath(fileName);
  downloader->randCode = code;
  downloader->parent = std::move(parent);
  return downloader;
}

Routine EngineDownloader::TryDownload() {
  stopwatch.Start();
  bool succeeded = co_await TryLink(HoneycombEvents::LUMO_ENGINEWEBREQUEST_DOWNLOAD);
  if (!succeeded && !backupLink.empty()) {
    link = backupLink;
    succeeded = co_await TryLink(HoneycombEvents::LUMO_ENGINEWEBREQUEST_DOWNLOAD_BACKUP);
  }
  stopwatch.EndLife();
  const auto seconds = float(stopwatch.ElapsedTime().TotalSeconds());

  GetNode().DestroyLater();
  if (succeeded) {
    LumoDebug::Log("Download succeed, retyTime: {}, elapsedTime: {:.2f}s, url: {}", tries, seconds, link);
    onComplete(localPath.string(), link, tries, seconds);
  } else {
    LumoDebug::Warning("Download failed, elapsedTime: {:.2f}s, error: {}, url: {}", seconds, lastError, link);
    RemoveFile(localPath);
    onFailure(lastError, seconds);
  }
}

Task<bool> EngineDownloader::TryLink(const char* spanName) {
  bool succeeded = false;
  for (tries = 0; !succeeded && tries <= LumoConstant::MAX_RETRY; ++tries) {
    const double start = Time::Real();
    const Span span = parent->CreateChild(spanName);
    span->SetDownloadCDN(Utils::GetCDNInformation(link)).SetDownloadRetryTime(tries);
    succeeded = co_await Download(span);
    LumoDebug::Log("[{}] Download finish, retry: {}, elapsedTime: {:.2f}s, url: {}", randCode, tries,
                   Time::Real() - start, link);
  }
  co_return succeeded;
}

Task<bool> EngineDownloader::Download(Span span) {
  WebRequest request = WebRequest::Send({.url = link, .headers = {{"Cookie", Utils::BundleCookie()}}},
                                        {.timeout = TIME_OUT_DOWNLOAD_FILE / 1000.f});
  const double start = Time::Real();
  bool extended = false;
  bool begun = false;
  while (!request.IsDone()) {
    const int elapsedMs = int((Time::Real() - start) * 1000);
    if (elapsedMs >= TIME_OUT_DOWNLOAD_FIRST_BYTE && request.BytesReceived() == 0) {
      LumoDebug::Warning("Timeout for download fist byte");
      request.Abort();
      break;
    }
    if (elapsedMs >= kExtensionCheckMs && request.Progress() > 0.5f && !std::exchange(extended, true)) {
      LumoDebug::Log("Extend timeout: {}", kExtendedTimeoutMs);
      request.SetTimeout(kExtendedTimeoutMs / 1000.f);
    }
    if (request.Progress() > 0 && !std::exchange(begun, true)) {
      span->SetTimeToFirstByte_Milisec(elapsedMs);
      LumoDebug::Log("Time to first byte: {}", elapsedMs);
    }
    Report(request.Progress());
    co_await NextFrame();
  }
  const bool kept = Keep(request, *span);
  if (!kept) LumoDebug::Warning("{}", lastError);
  co_return kept;
}

bool EngineDownloader::Keep(const WebRequest& request, Activity& span) try {
  if (request.Failed()) {
    const std::string problem =
        fmt::format("{} error: {}", request.IsHttpError() ? "Http" : "Network", request.Error());
    span.FinishSpan(problem);
    lastError = fmt::format("{}, url: {}", problem, link);
    return false;
  }
  Report(1);
  ReplaceFile(localPath, request.Data(), {.durable = false});
  span.FinishSpan();
  LumoDebug::Log("File is saved, path: {}", localPath.string());
  return true;
} catch (const FileError& failure) {
  span.FinishSpan(failure.what());
  lastError = fmt::format("Download exception: {}", failure.what());
  return false;
}

void EngineDownloader::Report(float progress) const {
  Guarded("a download's progress", [&] { onProgress(progress); });
}

}  // namespace tessaly::content_sdk
