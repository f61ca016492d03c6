// The client of the content service behind `LumoSDK`: the login, the stored choices and the calls. Main thread only.
#pragma once

#include <array>

#include "content_sdk/overrides/song_overrides.h"
#include "content_sdk/service/content_fetcher.h"
#include "content_sdk/service/rest_api_handler_async.h"

namespace tessaly::content_sdk {

class LogService;
class LumoSDK;

/// Each family keeps the sampling value that the service last sent for it.
enum class CallFamily { Init, Refresh, Search, Content };

/// Every operation calls back exactly once. Without a key it does so inside the call.
class GameService : public Object {
 public:
  GameService(LumoSDK& sdk, std::string deviceUniqueId);
  /// Ends everything under way, unanswered.
  void Release() { EndLife(); }

  // The login (game_service_login.cpp).
  /// The key counts for later calls from now on, even when this one fails.
  void Init(std::string key, ResponseCallback<InitResponse> callback, const Span& parent = {});
  void Refresh(ResponseCallback<RefreshResponse> callback, const Span& parent = {});
  /// True when a new login arrived within 15 seconds.
  Task<bool> InitAsync(Span parent);
  Task<bool> RefreshAsync(Span parent);
  void UpdateEndpointAndAccessKey(std::string newBaseUrl, std::string newGameKey, ErrorCallback error,
                                  Callback<> success);
  /// After a 401 it renews the login and repeats the call once.
  Task<HttpResponse> ExecuteApi(std::string url, RestType type, Span parent);

  // Queries (game_service_queries.cpp).
  void GetSearchSong(SearchQuery query, ResponseCallback<SearchSongResponse> callback);
  /// The same, criterion by criterion.
  void GetSearchSong(std::string keyword, std::string playlist, std::string type, std::string paramKey,
                     std::string paramValue, std::vector<std::string> songIds,
                     std::vector<std::string> includeContentIds, std::string pageToken,
                     ResponseCallback<SearchSongResponse> callback, std::string sortBy, Sort_Type sortType,
                     bool isOnlyPlaylist, int limit, std::string where, std::string orderBy) {
    GetSearchSong({.keyword = std::move(keyword),
                   .playlist = std::move(playlist),
                   .type = std::move(type),
                   .paramKey = std::move(paramKey),
                   .paramValue = std::move(paramValue),
                   .songIds = std::move(songIds),
                   .includeContentIds = std::move(includeContentIds),
                   .pageToken = std::move(pageToken),
                   .sortBy = std::move(sortBy),
                   .sortType = sortType,
                   .isOnlyPlaylist = isOnlyPlaylist,
                   .where = std::move(where),
                   .orderBy = std::move(orderBy),
                   .limit = limit},
                  std::move(callback));
  }
  std::optional<SearchSongResponse> StoredPlaylist(std::string playlistId);
  void GetSong(std::string songId, ResponseCallback<SingleSongResponse> callback);
  void SearchArtist(std::string keyword, std::string pageToken, int limit, ResponseCallback<ArtistResponse> callback);
  /// Songs that are not in the list come first.
  static void SortSongsBySongIds(SearchSongResponse& page, const std::vector<std::string>& songIds);
  /// The address of a song's detail, with the id as one segment of the path.
  std::string SongAddress(std::string_view songId) const;

  void DownloadContent(std::string slotId, std::string songId, ResponseCallback<DownloadInfo> callback,
                       ProgressCallback onProgress);

  void SetOverrideData(std::string_view content, Delimiter delimiter);
  void SetSongParams(std::shared_ptr<const ISongReader> reader) { overrides.SetSongParams(std::move(reader)); }
  const std::vector<std::string>& GetSongIdOfOverridedParams() const { return overrides.GetSongIdOfOverridedParams(); }
  /// Merge the installed table into the records, which are changed in place and given back.
  SearchSongResponse& OverrideSongParam(SearchSongResponse& page, Activity& span) {
    overrides.OverrideSongParam(page, span);
    return page;
  }
  SingleSongResponse& OverrideSongParam(SingleSongResponse& song, Activity& span) const {
    overrides.OverrideSongParam(song, span);
    return song;
  }
  /// Unknown keys are appended. True when any key was known.
  static bool ReplaceSongParam(const std::vector<SongParam>& params, SongData& song) {
    return SongOverrides::ReplaceSongParam(params, song.song_params);
  }
  static bool ReplaceSongParam(const std::vector<SongParam>& params, SingleSongResponse& song) {
    return SongOverrides::ReplaceSongParam(params, song.song_params);
  }
  static std::optional<std::vector<SongParam>> GetNewSongParam(const SongData& song, const SongParamConfig& config) {
    return SongOverrides::GetNewSongParam(song.id, config);
  }
  static std::optional<std::vector<SongParam>> GetNewSongParam(const SingleSongResponse& song,
                                                               const SongParamConfig& config) {
    return SongOverrides::GetNewSongParam(song.id, config);
  }

  /// A root on the server's clock, sampled by the family's value.
  Span OpenSpan(const char* name, CallFamily family) const;
  /// Makes the next calls part of the span's trace; after a finished span they carry no trace.
  void SetTracingHeader(const Activity& span);
  void RemoveTracingHeader();

  // These last until the app ends.
  void SetEndpoint(std::string url);
  void SetRegionCode(std::string code);
  void SetupLocale();
  // These are also stored.
  void SetMediaBaseUrl(std::string url);
  void SetGameId(std::string id) { SetValueAndSavePrefs(kGameIdKey, std::move(id), gameId); }
  void SetProductCode(std::string code) { SetValueAndSavePrefs(kProductCodeKey, std::move(code), productCode); }
  void SetCDNProvider(std::string name);
  void SetUseEngineDownloader(bool on);
  void SetUseQueuedTracing(bool on);
  void SetUseBatchTelemetry(bool on) { SetUseQueuedTracing(on); }
  void SetSamplingValue(CallFamily family, int value);

  bool HasAccessKey() const { return !accessKey.empty(); }
  std::string CurrentToken() const;
  std::string RefreshToken() const;
  const std::string& Endpoint() const { return endpoint; }
  const std::string& MediaBaseUrl() const { return mediaBaseUrl; }
  const std::string& GameId() const { return gameId; }
  const std::string& GameName() const { return gameName; }
  const std::string& ProductCode() const { return productCode; }
  const std::string& CDNProvider() const { return cdnProvider; }
  const std::string& RegionCode() const { return regionCode; }
  const std::string& Language() const { return language; }
  const std::string& DeviceUniqueId() const { return deviceUniqueId; }
  bool UseEngineDownloader() const { return useEngineDownloader; }
  bool UseQueuedTracing() const { return useQueuedTracing; }
  bool UseBatchTelemetry() const { return useQueuedTracing; }
  int SamplingValue(CallFamily family) const { return samplingValues[size_t(family)]; }

 private:
  static constexpr char kGameIdKey[] = "key_game_id";
  static constexpr char kProductCodeKey[] = "key_product_code";

  void SetValueAndSavePrefs(const char* key, std::string value, std::string& field);

  Task<SdkResponse<InitResponse>> SendInit(Span span);
  Task<SdkResponse<RefreshResponse>> SendRefresh(Span span);
  /// Takes the tokens and the media address from an answer. Throws, and changes nothing, unless it holds a login
  /// and `server`, which was asked, is still the endpoint.
  template <class Login>
  Login AcceptLogin(const std::string& server, const HttpResponse& response, Activity& span);
  /// The stored tokens outlast a change of server, but only the one that issued them is shown them.
  bool IsLoginOfAnotherServer() const;
  void UpdateTokenHeader();
  void ReportInit(const std::string& url, const std::string& failureReason) const;

  Task<SdkResponse<SearchSongResponse>> SendSearch(SearchQuery query, Span span);
  SdkResponse<SearchSongResponse> AnswerFromStoredList(const SearchQuery& query, Activity& span);
  Task<SdkResponse<SingleSongResponse>> SendGetSong(std::string songId, Span span);
  Task<SdkResponse<ArtistResponse>> SendSearchArtist(std::string url, Span span);
  /// The awaited calls of the three questions: a record, or nothing with the reason logged.
  Task<std::optional<SearchSongResponse>> ExecuteGetSearchSongApi(std::string url, RestType type, Span span, Span call);
  Task<std::optional<SingleSongResponse>> ExecuteGetSongApi(std::string url, RestType type, std::string songId,
                                                            Span span, Span call);
  Task<std::optional<ArtistResponse>> ExecuteArtistApi(std::string url, RestType type, Span span, Span call);
  /// A call under the span `call`, whose headers set the family's sampling value.
  Task<HttpResponse> TracedGet(std::string url, RestType type, Span call, CallFamily family);

  LogService& logService;
  RestAPIHandlerAsync api;
  SongOverrides overrides;
  ContentFetcher content;

  std::string endpoint;
  std::string accessKey;
  std::string deviceUniqueId;
  std::string regionCode;
  std::string language;
  std::string gameName;
  std::string gameId;
  std::string productCode;
  std::string mediaBaseUrl;
  std::string cdnProvider;
  bool useEngineDownloader;
  bool useQueuedTracing;
  std::array<int, 4> samplingValues{};
  int64_t deltaTimestamp = 0;  ///< The server's clock minus the device's, in ticks.
};

}  // namespace tessaly::content_sdk
