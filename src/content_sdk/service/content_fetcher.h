// Gets one file of a song from the first source that has it: the embedded files, the file cache, the CDN, its backup.
#pragma once

#include "content_sdk/download/customized_stop_watch.h"
#include "content_sdk/storage/caches.h"
#include "content_sdk/tracing/activity.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk {

class GameService;
class LogService;

class ContentFetcher : public Object {
 public:
  ContentFetcher(GameService& service, LogService& log) : service(service), log(log) {}

  /// The song's detail comes first, so even a local file needs the service once in each run. Throws for the failures
  /// that have no code of their own.
  Task<SdkResponse<DownloadInfo>> Fetch(std::string slotId, std::string songId, Span root, ProgressCallback onProgress);
  /// Time in the background does not count as download time.
  void OnAppPause(bool paused);

  static bool ContentFile_Can_LoadFrom_StreamingAsset(const std::filesystem::path& path);
  static bool ContentFile_Can_LoadFrom_FileCache(const std::filesystem::path& path);
  /// The whole file, with no address.
  static DownloadInfo ContentFile_LoadFrom_Cache(const std::filesystem::path& path);
  static DownloadInfo ContentFile_LoadFrom_StreamingAsset(const std::filesystem::path& path);
  static DownloadInfo ContentFile_LoadFrom_FileCache(const std::filesystem::path& path);

 private:
  struct Job;
  struct Transfer;

  Task<std::optional<SingleSongResponse>> GetSongContent(std::string songId, Span span);
  Task<std::optional<SingleSongResponse>> SongContent_Download(std::string songId, Span span);
  void SongContent_SetTo_MemCache(SingleSongResponse song);
  std::optional<SingleSongResponse> SongContent_GetFrom_MemCache(const std::string& songId) const;

  void Describe(Activity& span, const Job& job, const std::string& fileType, const std::string& contentUrl) const;
  std::optional<DownloadInfo> LoadLocal(const Job& job) const;
  Task<SdkResponse<DownloadInfo>> ContentFile_Download(const Job& job);
  Task<Transfer> RunEngineDownloader(const Job& job, Span parent);
  Task<Transfer> RunDownloaderAsync(const Job& job, Span parent);
  void RemoveEndLifeWatches();

  GameService& service;
  LogService& log;
  CacheSongService files;
  std::vector<SingleSongResponse> songContentCache;  ///< Oldest first.
  std::vector<std::shared_ptr<CustomizedStopWatch>> stopWatches;
};

}  // namespace tessaly::content_sdk
