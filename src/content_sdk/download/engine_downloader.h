// The other downloader: it holds the file in memory until it is whole, and tries each of its two links three times.
#pragma once

#include <filesystem>

#include "content_sdk/download/customized_stop_watch.h"
#include "content_sdk/tracing/activity.h"
#include "platform/scene/component.h"

namespace tessaly {
class WebRequest;
}

namespace tessaly::content_sdk {

/// Lives on a node of its own, which outlasts scene loads and goes after the one success or failure callback.
class EngineDownloader : public Component {
 public:
  using Text = const std::string&;
  /// The local path, the link that served it, the tries made on that link, and the seconds in the foreground.
  using Completion = Callback<Text, Text, int, float>;
  /// The last try's error, and the seconds.
  using Failure = Callback<Text, float>;

  /// `fileName` is taken within the data folder unless it is a full path.
  static Ref<EngineDownloader> Create(std::string url, const std::filesystem::path& fileName, Span parent);

  EngineDownloader& SetBackupLink(std::string link) { return Set(backupLink, link); }
  EngineDownloader& OnDownloadSuccess(Completion action) { return Set(onComplete, action); }
  EngineDownloader& OnDownloadFailure(Failure action) { return Set(onFailure, action); }
  EngineDownloader& OnProgress(ProgressCallback action) { return Set(onProgress, action); }
  void StartDownload() { StartRoutine(TryDownload()); }

 private:
  template <class T>
  EngineDownloader& Set(T& field, T& value) {
    field = std::move(value);
    return *this;
  }

  void OnAppPause(bool paused) override { paused ? stopwatch.Stop() : stopwatch.Start(); }

  Routine TryDownload();
  Task<bool> TryLink(const char* spanName);
  Task<bool> Download(Span span);
  bool Keep(const WebRequest& request, Activity& span);
  void Report(float progress) const;

  std::string link;  ///< The one being tried.
  std::string backupLink;
  std::filesystem::path localPath;
  std::string randCode;
  Span parent;
  Completion onComplete;
  Failure onFailure;
  ProgressCallback onProgress;

  CustomizedStopWatch stopwatch;
  int tries = 0;
  std::string lastError;
};

}  // namespace tessaly::content_sdk
