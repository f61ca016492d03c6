// The default downloader: streams a file to the disk, with three tries on the main link and two on the backup.
#pragma once

#include <filesystem>

#include "content_sdk/tracing/activity.h"
#include "platform/time/routine.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk {

/// Serves one download, which ends with this object. Exactly one of the success and failure callbacks comes, and
/// nothing after it. The file takes its name only once it is whole.
class DownloaderAsync : public Object {
 public:
  using Text = const std::string&;
  /// The local path, the link that served it, and the retries used.
  using Completion = Callback<Text, Text, int>;

  /// The web client of the downloads: every request carries the app's cookie and gives up on a silent connection.
  class MyWebClient {
   public:
    MyWebClient();
    WebRequest DownloadFile(const std::string& url, const std::filesystem::path& path) const;

    HttpHeaders headers;
  };

  explicit DownloaderAsync(Span parent = {});

  DownloaderAsync& OnDownloadSuccess(Completion action) { return Set(callbacks.onComplete, action); }
  DownloaderAsync& OnDownloadFailure(ErrorCallback action) { return Set(callbacks.onFailure, action); }
  /// In whole percents.
  DownloaderAsync& OnProgress(ProgressCallback action) { return Set(callbacks.onProgress, action); }
  DownloaderAsync& OnFirstTimeDownload(Callback<> action) { return Set(callbacks.onFirstTimeDownload, action); }
  DownloaderAsync& OnRetryDownload(Callback<> action) { return Set(callbacks.onRetryDownload, action); }
  DownloaderAsync& SetRetry(int budget) { return Set(retry, budget); }
  DownloaderAsync& SetHeader(std::string name, std::string value);
  DownloaderAsync& SetHeader(std::string name, const std::vector<std::string>& values);

  /// `fileName` is taken within the data folder unless it is a full path.
  void DownloadFileAsyncWithRetryAndBackupLink(std::string url, std::filesystem::path fileName, std::string backupLink);
  /// The backup's run alone, with this downloader's budget.
  void DownloadFileAsyncWithRetry(std::string url, std::filesystem::path fileName);
  /// Stops the download and drops the callbacks.
  void Dispose();

  int retryToComplete() const { return LumoConstant::MAX_RETRY - retry; }

 private:
  struct Callbacks {
    Completion onComplete;
    ErrorCallback onFailure;
    ProgressCallback onProgress;
    Callback<> onFirstTimeDownload;
    Callback<> onRetryDownload;
  };

  struct Link {
    const char* LogLead() const { return isBackup ? "A- " : ""; }

    std::string url;
    bool isBackup = false;
  };

  template <class T>
  DownloaderAsync& Set(T& field, T& value) {
    field = std::move(value);
    return *this;
  }

  Routine RunMain(std::string url, std::string backupLink);
  Routine RunBackup(std::string url);
  /// Tries the link until the budget is used up, and gives the last request.
  Task<WebRequest> TryLink(Link link);
  /// Reports progress, and aborts a transfer that does not begin or does not end in time.
  Routine RunWithTimeout(const Link& link, WebRequest request, Span span);
  void LogOutcome(const Link& link, const WebRequest& request, double seconds) const;
  void Conclude(const std::string& url, const WebRequest& request);

  Span parent;
  Callbacks callbacks;
  std::optional<MyWebClient> webClient;  ///< Released when the download ends.
  std::filesystem::path localPath;
  RoutineHandle run;
  int retry = LumoConstant::MAX_RETRY;
  /// Kept over the tries of a link: one that has sent anything is held to the whole-file limit alone.
  int64_t downloadedSize = 0;
};

}  // namespace tessaly::content_sdk
