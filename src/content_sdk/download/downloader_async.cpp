#include "content_sdk/download/downloader_async.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk {
namespace {

constexpr int kBackupRetries = 1;
constexpr int kConnectSeconds = LumoConfiguration::TIME_OUT_DOWNLOAD_REQUEST / 1000;

/// Only the time limits abort a request here.
bool TimedOut(const WebRequest& request) { return request.Outcome() == WebOutcome::Aborted; }

}  // namespace

DownloaderAsync::MyWebClient::MyWebClient() : headers{{"Cookie", Utils::BundleCookie()}} {}

WebRequest DownloaderAsync::MyWebClient::DownloadFile(const std::string& url, const std::filesystem::path& path) const {
  return WebRequest::Send({.url = url, .headers = headers}, {.saveTo = path, .connectTimeout = kConnectSeconds});
}

DownloaderAsync::DownloaderAsync(Span parent)
    : parent(parent ? std::move(parent) : std::make_shared<Activity>(HoneycombEvents::LUMO_DOWNLOADER_WEBCLIENT, 0)),
      webClient(std::in_place) {}

DownloaderAsync& DownloaderAsync::SetHeader(std::string name, std::string value) {
  if (webClient) webClient->headers.Add(std::move(name), std::move(value));
  return *this;
}

DownloaderAsync& DownloaderAsync::SetHeader(std::string name, const std::vector<std::string>& values) {
  return SetHeader(std::move(name), Join(values, ","));
}

void DownloaderAsync::DownloadFileAsyncWithRetryAndBackupLink(std::string url, std::filesystem::path fileName,
                                                              std::string backupLink) {
  localPath = Utils::ToSavablePath(fileName);
  run = RunRoutine(this, RunMain(std::move(url), std::move(backupLink)));
}

void DownloaderAsync::DownloadFileAsyncWithRetry(std::string url, std::filesystem::path fileName) {
  localPath = Utils::ToSavablePath(fileName);
  run = RunRoutine(this, RunBackup(std::move(url)));
}

void DownloaderAsync::Dispose() {
  callbacks = {};
  run.Stop();
  webClient.reset();
}

Routine DownloaderAsync::RunMain(std::string url, std::string backupLink) {
  LumoDebug::Log("Start downloading, url: {}, filename: {}", url, localPath.string());
  callbacks.onFirstTimeDownload();
  const Link link{url};
  const WebRequest last = co_await TryLink(link);
  if (!last.Failed() || backupLink.empty()) co_return Conclude(url, last);

  LumoDebug::Log("Retry download on backup link {} , reason : {}", backupLink,
                 TimedOut(last) ? "TIMEOUT" : last.Error());
  retry = kBackupRetries;
  co_await RunBackup(backupLink);
}

Routine DownloaderAsync::RunBackup(std::string url) {
  LumoDebug::Log("Start retry downloading, url: {}, filename: {}", url, localPath.string());
  const Link link{.url = url, .isBackup = true};
  const WebRequest last = co_await TryLink(link);
  Conclude(url, last);
}

Task<WebRequest> DownloaderAsync::TryLink(Link link) {
  using namespace HoneycombEvents;
  downloadedSize = 0;
  for (bool first = true;; first = false, --retry) {
    const double start = Time::Real();
    if (!webClient) throw Error("The download has been released");
    const WebRequest request = webClient->DownloadFile(link.url, localPath);
    if (!first) callbacks.onRetryDownload();
    const Span span = parent->CreateChild(link.isBackup ? LUMO_WEBCLIENT_DOWNLOAD_BACKUP : LUMO_WEBCLIENT_DOWNLOAD);
    span->SetDownloadCDN(Utils::GetCDNInformation(link.url)).SetDownloadRetryTime(retryToComplete());

    co_await RunWithTimeout(link, request, span);
    span->FinishSpan(TimedOut(request) ? "Download cancel by timeout" : request.Error());
    LogOutcome(link, request, Time::Real() - start);
    if (!request.Failed() || retry < 1) co_return request;
    const char* because = TimedOut(request) && !link.isBackup ? "because" : "because of";
    LumoDebug::Log("{}Retrying download {} {} {}", link.LogLead(), link.url, because,
                   TimedOut(request) ? "Timeout reached" : "error : " + request.Error());
  }
}

Routine DownloaderAsync::RunWithTimeout(const Link& link, WebRequest request, Span span) {
  using namespace LumoConfiguration;
  const double start = Time::Real();
  for (int64_t reported = 0; !request.IsDone();) {
    co_await NextFrame();
    const int elapsedMs = int((Time::Real() - start) * 1000);
    // The body of an error status is no part of the file.
    if (request.BytesReceived() > reported && !request.IsHttpError()) {
      if (reported == 0) {
        span->SetTimeToFirstByte_Milisec(elapsedMs);
        if (link.isBackup) LumoDebug::Log("Time to first byte: {}", elapsedMs);
      }
      downloadedSize = reported = request.BytesReceived();
      const float progress = float(int(request.Progress() * 100)) / 100;
      if (!request.Failed()) Guarded("a download's progress", [&] { callbacks.onProgress(progress); });
    }
    if (elapsedMs >= (downloadedSize > 0 ? TIME_OUT_DOWNLOAD_FILE : TIME_OUT_DOWNLOAD_FIRST_BYTE)) request.Abort();
  }
}

void DownloaderAsync::LogOutcome(const Link& link, const WebRequest& request, double seconds) const {
  const std::string figures = fmt::format("retryTime: {}, elapsedTime: {:.2f}, host: {}", retryToComplete(), seconds,
                                          Utils::GetCDNInformation(link.url));
  if (!request.Failed()) {
    LumoDebug::Log("{}Download succeed, {}", link.LogLead(), figures);
    LumoDebug::Log("{}Download file successfully {} {}", link.LogLead(),
                   link.isBackup ? "at" : "to path :", localPath.string());
  } else if (TimedOut(request)) {
    // A transfer here runs on no task of its own, so there is no task id to give.
    LumoDebug::Warning("{}Download was cancel by TimeOut, {}, taskId: ", link.LogLead(), figures);
  } else {
    LumoDebug::Log("{}Download error, {}", link.LogLead(), figures);
    LumoDebug::Warning("{}Download at {} has encountered an error : {}", link.LogLead(), link.url, request.Error());
  }
}

void DownloaderAsync::Conclude(const std::string& url, const WebRequest& request) {
  // Taken out first, since a callback may destroy the downloader.
  const Callbacks last = std::exchange(callbacks, {});
  webClient.reset();
  if (!request.Failed()) return last.onComplete(localPath.string(), url, retryToComplete());
  LumoDebug::Log("A- Download file failed, invoke callback");
  RemoveFile(localPath);
  last.onFailure(TimedOut(request) ? "A- Download request is timeout" : request.Error());
}

}  // namespace tessaly::content_sdk
