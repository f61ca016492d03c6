/*
 * Delivers the content file of one slot of a song from the nearest source that has it. `Fetch`
 * first gets the song's record, from a small memory cache or the server, then tries a file
 * embedded in the application, then one kept from an earlier download, and only then downloads. A
 * record that disables offline caching skips both local sources and needs a reachable network.
 * Either downloader ends in a `Transfer`, so the steps after a download are the same for both.
 * Tracing spans and log events are written along the way.
 */
#include "content_sdk/service/content_fetcher.h"

#include <algorithm>
#include <ranges>

#include "content_sdk/analytics/log_service.h"
#include "content_sdk/download/downloader_async.h"
#include "content_sdk/download/engine_downloader.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/service/operation.h"
#include "platform/storage/files.h"

namespace tessaly::content_sdk {
namespace {

using namespace HoneycombEvents;

constexpr size_t kSongCacheLimit = 40;
constexpr size_t kSongCacheTrim = 10;
constexpr size_t kFileTypeLength = 3;

constexpr char kLocal[] = "lumo_local";
constexpr char kRemote[] = "lumo_remote";
constexpr char kSucceeded[] = "lumo_result_success";
constexpr char kFailed[] = "lumo_result_fail";

/// An empty record when no content has that slot.
Content ContentOfSlot(auto&& contents, const std::string& slotId) {
  // Takes the first match in the order of the range, so a reversed list gives the last one.
  const auto found = std::ranges::find(contents, slotId, &Content::slot_id);
  return found == contents.end() ? Content() : *found;
}

/// At the path, or else at "file://" and the path.
bool LocalFileExists(const std::filesystem::path& path) {
  return FileExists(path) || FileExists("file://" + path.string());
}

}  // namespace

// What one fetch hands from step to step. The coroutines below take it by reference, which works
// because it lives in the frame of `Fetch` and `Fetch` awaits them.
struct ContentFetcher::Job {
  std::string LocalName() const { return CacheSongService::LocalNameOf(songId, slotId, contentUrl); }
  std::filesystem::path LocalPath() const { return CacheSongService::ContentFolder() / LocalName(); }

  std::string BackupLink() const {
    const std::string base = LumoConstant::BackupBaseUrl();
    // Without a backup host the link stays empty, rather than being a bare content address.
    return base.empty() ? "" : base + contentUrl;
  }

  std::string slotId;
  std::string songId;
  std::string songName;
  std::string contentUrl;
  std::string link;
  Span root;
  ProgressCallback onProgress;
};

/// How either downloader ended.
struct ContentFetcher::Transfer {
  std::string error;  ///< Empty on success.
  std::string link;
  int retries = 0;
  int milliseconds = 0;
};

Task<SdkResponse<DownloadInfo>> ContentFetcher::Fetch(std::string slotId, std::string songId, Span root,
                                                      ProgressCallback onProgress) {
  // Both ids become parts of file names further on, so they are checked before anything else uses
  // them.
  if (!Utils::IsPlainName(songId) || !Utils::IsPlainName(slotId)) throw Error("Invalid song id or slot id");

  const Span detail = root->CreateChild(LUMO_GET_SONG_CONTENTS);
  detail->SetSongId(songId);
  const std::optional<SingleSongResponse> song = co_await GetSongContent(songId, detail);
  // The code below reads through `song`, so it relies on `Abandon` not returning.
  if (!song) Abandon(*root, ResultCode::ContentNotFound, "SongData is null", "Get song data failed");

  // Stays empty when the song has no such slot. That is not an error yet, because an embedded file
  // is found by the two ids alone; the address is checked only before a download.
  const std::string contentUrl = ContentOfSlot(song->ContentList(), slotId).content_url;
  const Job job{slotId, songId, song->name, contentUrl, service.MediaBaseUrl() + contentUrl, root, onProgress};
  // The spans describe the last content with this slot, while the download takes the first. The
  // two differ only when several contents share the slot.
  if (const Content traced = ContentOfSlot(std::views::reverse(song->ContentList()), slotId); !traced.slot_id.empty()) {
    for (const Span& span : {root, detail}) Describe(*span, job, traced.file_type, traced.content_url);
  }

  if (!song->disable_offline_cache) {
    log.SendEvent_GetSongContent_Condition(slotId, songId, "", kLocal);
    detail->SetDownloadCondition(kLocal).FinishSpan();
    if (std::optional<DownloadInfo> file = LoadLocal(job)) {
      // No transfer reports progress for a local file, so completion is reported here.
      onProgress(1);
      log.SendEvent_GetSongContent_Result(slotId, songId, "", kSucceeded);
      co_return Succeed(*root, std::move(*file));
    }
  }

  detail->SetDownloadCondition(kRemote).FinishSpan();
  if (contentUrl.empty()) {
    Abandon(*root, ResultCode::InvalidUrl, "ContentUrl is empty",
            fmt::format("Content Url is empty. slotId : {}, songId: {} , songName: {}", slotId, songId, song->name));
  }
  // With caching disabled no local file was tried, so without a network nothing is left to serve
  // the request.
  if (song->disable_offline_cache && !Utils::IsInternetReachable()) {
    co_return Fail<DownloadInfo>(*root, ResultCode::LicenseOfflineRestriction, "License offline restriction");
  }
  co_return co_await ContentFile_Download(job);
}

// Takes the content address apart from the job, because `Fetch` passes that of the traced content,
// which may not be the job's own.
void ContentFetcher::Describe(Activity& span, const Job& job, const std::string& fileType,
                              const std::string& contentUrl) const {
  const std::string link = service.MediaBaseUrl() + contentUrl;
  span.SetFileType(fileType)
      .SetSongId(job.songId)
      .SetSongName(job.songName)
      .SetDownloadLink(link)
      .SetDownloadCDN(Utils::GetCDNInformation(link))
      .SetCDNName(service.CDNProvider());
}

Task<std::optional<SingleSongResponse>> ContentFetcher::GetSongContent(std::string songId, Span span) {
  const Span lookUp = span->CreateChild(LUMO_GET_SONG_CONTENT_FROM_MEMORY_CACHE);
  std::optional<SingleSongResponse> song = SongContent_GetFrom_MemCache(songId);
  if (song) {
    lookUp->FinishSpan();
    co_return song;
  }
  lookUp->KillEvent();
  song = co_await SongContent_Download(songId, span);
  // Only a record that arrived is cached, so after a failure the next request for the song asks
  // the server again.
  if (song) {
    SongContent_SetTo_MemCache(*song);
  } else {
    LumoDebug::Error("Cannot download song, songId: {}", songId);
  }
  co_return song;
}

Task<std::optional<SingleSongResponse>> ContentFetcher::SongContent_Download(std::string songId, Span span) {
  LumoDebug::Log("[FLOW] SongContent_Download");
  const Span call = span->CreateChild(LUMO_CALL_API);
  service.SetTracingHeader(*call);
  const std::string url = service.SongAddress(songId);
  const HttpResponse response = co_await service.ExecuteApi(url, RestType::GET, span);
  call->FinishSpan();
  span->SetEndpoint(url);
  // An `Error` from the failed response or from reading the body ends the same way: it is logged,
  // the span finishes with `DownloadFailure`, and the caller gets an empty result, which `Fetch`
  // turns into `ContentNotFound`.
  try {
    if (response.HasError) throw Error("{}", response.Problem());
    TraceServerTime(*span, response.observability);
    co_return ParseBody<SingleSongResponse>(response.Data);
  } catch (const Error& failure) {
    LumoDebug::Error("Download song has exception: {}", failure.what());
    span->FinishWith(ResultCode::DownloadFailure, failure.what());
  }
  co_return std::nullopt;
}

void ContentFetcher::SongContent_SetTo_MemCache(SingleSongResponse song) {
  LumoDebug::Log("[FLOW] SongContent_SetTo_MemCache");
  // An older record of the same song has to go first, since the look-up returns the first match
  // and would keep finding the old one.
  std::erase_if(songContentCache, [&](const SingleSongResponse& known) { return known.id == song.id; });
  songContentCache.push_back(std::move(song));
  // Records stand in the order they were stored, and a look-up does not move them. The 40th record
  // drops the ten oldest and leaves 30, so between calls the cache holds at most 39.
  if (songContentCache.size() >= kSongCacheLimit) {
    songContentCache.erase(songContentCache.begin(), songContentCache.begin() + kSongCacheTrim);
  }
}

std::optional<SingleSongResponse> ContentFetcher::SongContent_GetFrom_MemCache(const std::string& songId) const {
  LumoDebug::Log("[FLOW] SongContent_GetFrom_MemCache");
  const auto found = std::ranges::find(songContentCache, songId, &SingleSongResponse::id);
  // Gives a copy, so later trimming of the cache does not affect the caller's record.
  return found == songContentCache.end() ? std::nullopt : std::optional(*found);
}

bool ContentFetcher::ContentFile_Can_LoadFrom_StreamingAsset(const std::filesystem::path& path) {
  LumoDebug::Log("[FLOW] ContentFile_Can_LoadFrom_StreamingAsset");
  return LocalFileExists(path);
}

bool ContentFetcher::ContentFile_Can_LoadFrom_FileCache(const std::filesystem::path& path) {
  LumoDebug::Log("[FLOW] ContentFile_Can_LoadFrom_FileCache");
  return LocalFileExists(path);
}

DownloadInfo ContentFetcher::ContentFile_LoadFrom_Cache(const std::filesystem::path& path) {
  std::optional<Bytes> bytes = ReadFile(path);
  // The file may vanish between the check for it and this read.
  if (!bytes) throw Error("The file {} has gone", path.string());
  return {.Bytes = std::move(*bytes), .LocalPath = path};
}

DownloadInfo ContentFetcher::ContentFile_LoadFrom_StreamingAsset(const std::filesystem::path& path) {
  DownloadInfo file = ContentFile_LoadFrom_Cache(path);
  // No address served this file, so `Url` carries a marker of its source instead.
  file.Url = DownloadInfo::EMBED_FILE;
  return file;
}

DownloadInfo ContentFetcher::ContentFile_LoadFrom_FileCache(const std::filesystem::path& path) {
  DownloadInfo file = ContentFile_LoadFrom_Cache(path);
  file.Url = DownloadInfo::FILE_CACHE;
  return file;
}

std::optional<DownloadInfo> ContentFetcher::LoadLocal(const Job& job) const {
  // The embedded copy comes first and needs no recorded name. Song "12" and slot "3" give
  // "12&3.raw".
  const std::filesystem::path embedded = Utils::GetEmbeddedMusicFilePath(job.songId + "&" + job.slotId + ".raw");
  if (ContentFile_Can_LoadFrom_StreamingAsset(embedded)) {
    job.root->CreateChild(LUMO_LOAD_SONG_CONTENT_FROM_STREAMING_ASSET);
    return ContentFile_LoadFrom_StreamingAsset(embedded);
  }

  // Any other recorded name is an older version's, or none of our making.
  const bool isCurrent = files.GetLocalFileNameBySongIdAndSlotId(job.songId, job.slotId) == job.LocalName();
  // Both conditions are needed: a file may lie there without a matching record, and a name is
  // recorded before its download has finished.
  if (!ContentFile_Can_LoadFrom_FileCache(job.LocalPath()) || !isCurrent) return std::nullopt;
  job.root->CreateChild(LUMO_LOAD_SONG_CONTENT_FROM_FILE_CACHE);
  return ContentFile_LoadFrom_FileCache(job.LocalPath());
}

Task<SdkResponse<DownloadInfo>> ContentFetcher::ContentFile_Download(const Job& job) {
  LumoDebug::Log("[FLOW] ContentFile_Download");
  // "music/abc.mid" gives "abc.mid". Without a slash `rfind` gives `npos`, which wraps to 0 when 1
  // is added, so the whole address is the name.
  const std::string fileName = job.contentUrl.substr(job.contentUrl.rfind('/') + 1);
  // A shorter name would make the subtraction in the next line wrap around.
  if (fileName.size() < kFileTypeLength) throw Error("The content address names no file: {}", job.contentUrl);
  const std::string fileType = fileName.substr(fileName.size() - kFileTypeLength);
  const std::string cdn = Utils::GetCDNInformation(job.link);

  // Recorded ahead of the transfer, so an entry alone does not prove that the file exists;
  // `LoadLocal` looks for the file as well.
  files.UpdateSongIdSlotIdLocalName(job.songId, job.slotId, job.LocalName());
  log.SendEvent_GetSongContent_Condition(job.contentUrl, job.songId, cdn, kRemote);
  log.SendEvent_DownloadContent_Start(job.contentUrl, job.songId, job.songName, cdn);
  const Span span = job.root->CreateChild(LUMO_DOWNLOAD_FILE);
  for (const Span& described : {job.root, span}) Describe(*described, job, fileType, job.contentUrl);
  service.SetTracingHeader(*span);

  // Both branches produce the same kind of task, and the single await below serves either
  // downloader.
  Task<Transfer> download =
      service.UseEngineDownloader() ? RunEngineDownloader(job, span) : RunDownloaderAsync(job, span);
  const Transfer transfer = co_await download;
  if (!transfer.error.empty()) {
    log.SendEvent_DownloadContent_Fail(job.contentUrl, job.songId, job.songName, cdn, transfer.error);
    log.SendEvent_GetSongContent_Result(job.contentUrl, job.songId, cdn, kFailed);
    co_return Fail<DownloadInfo>(*job.root, ResultCode::DownloadFailure, transfer.error);
  }

  // The downloaders hand over no bytes; the file is read back from the path they were given.
  DownloadInfo file = ContentFile_LoadFrom_Cache(job.LocalPath());
  file.Url = transfer.link;
  file.DownloadedTime = transfer.milliseconds;
  const int size = int(file.Bytes.size());
  // The link that finally served the file may be the backup, so its CDN is worked out anew. `cdn`
  // belongs to the link that was tried first.
  const std::string servedBy = Utils::GetCDNInformation(transfer.link);
  log.SendEvent_DownloadContent_Success(job.contentUrl, job.songId, job.songName, servedBy, transfer.milliseconds,
                                        transfer.retries, size);
  log.SendEvent_GetSongContent_Result(job.contentUrl, job.songId, servedBy, kSucceeded);
  job.root->SetCompleteTime(transfer.milliseconds)
      .SetFileSize(size)
      .SetDownloadSpeed(BytesPerSecond(size, transfer.milliseconds));
  co_return Succeed(*job.root, std::move(file));
}

// Turns the downloader's callbacks into one awaited result. Each callback holds its own copy of
// the receiver, and the coroutine sleeps until one of them delivers a `Transfer`.
Task<ContentFetcher::Transfer> ContentFetcher::RunEngineDownloader(const Job& job, Span parent) {
  LumoDebug::Log("[FLOW] ContentFile_Download EngineDownloader");
  const Span span = parent->CreateChild(LUMO_DOWNLOADER_ENGINE_WEB_REQUEST);
  const Answer<Transfer> ended;
  const auto end = ended.Receiver();
  EngineDownloader::Create(job.link, job.LocalPath(), span)
      ->SetBackupLink(job.BackupLink())
      .OnProgress(job.onProgress)
      .OnDownloadFailure(Unowned([end](const std::string& error, float) { end({.error = error}); }))
      .OnDownloadSuccess(Unowned([end](const std::string&, const std::string& link, int tries, float seconds) {
        // Seconds become whole milliseconds, with any fraction cut off: 1.5 gives 1500.
        end({.link = link, .retries = tries, .milliseconds = int(seconds * 1000)});
      }))
      .StartDownload();
  co_await ended;
  // The error is empty after a success, so one call closes the span for both outcomes.
  span->FinishSpan(ended->error);
  co_return *ended;
}

Task<ContentFetcher::Transfer> ContentFetcher::RunDownloaderAsync(const Job& job, Span parent) {
  LumoDebug::Log("[FLOW] ContentFile_Download DownloaderAsync");
  const Span span = parent->CreateChild(LUMO_DOWNLOADER_WEBCLIENT);
  // The list shares the watch so that `OnAppPause` can stop it while the application is in the
  // background. The local copy of the pointer stays valid when other downloads make the list grow.
  const auto watch = stopWatches.emplace_back(std::make_shared<CustomizedStopWatch>());
  const Answer<Transfer> ended;
  const auto end = ended.Receiver();
  // Lives in the coroutine's frame, and so until after the answer has arrived.
  DownloaderAsync downloader(span);
  // The watch starts from this callback and not when it is created, so the time before the
  // callback is not measured.
  downloader.OnFirstTimeDownload(Unowned([watch] { watch->Start(); }))
      .OnProgress(job.onProgress)
      .OnDownloadFailure(Unowned([end](const std::string& error) { end({.error = error}); }))
      .OnDownloadSuccess(Unowned([end, watch](const std::string&, const std::string& link, int retries) {
        end({.link = link, .retries = retries, .milliseconds = int(watch->ElapsedTime().TotalMilliseconds())});
      }))
      .DownloadFileAsyncWithRetryAndBackupLink(job.link, job.LocalPath(), job.BackupLink());
  co_await ended;
  watch->EndLife();
  // Erased by value, because other downloads may have changed the list during the wait.
  std::erase(stopWatches, watch);
  span->FinishSpan(ended->error);
  co_return *ended;
}

void ContentFetcher::OnAppPause(bool paused) {
  LumoDebug::Log("Application {0} , let's {1} all stopwatches", paused ? "pause" : "resume",
                 paused ? "pause" : "start");
  // Ended watches are dropped before the rest are stopped, so the next resume cannot start them
  // again.
  if (paused) RemoveEndLifeWatches();
  for (const auto& watch : stopWatches) paused ? watch->Stop() : watch->Start();
}

void ContentFetcher::RemoveEndLifeWatches() {
  std::erase_if(stopWatches, [](const auto& watch) { return watch->WatchState() == EnumWatchState::EndLifeCycle; });
}

}  // namespace tessaly::content_sdk
