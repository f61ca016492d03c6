// The entry point of the content SDK: one scene object that lasts the whole run. Main thread only.
//
// An operation answers exactly once, through one of its callbacks (either may be empty), and then through its event.
// It never throws. Until `Initialize` has sent a key, searches and song details fail inside the call.
#pragma once

#include "content_sdk/base/mono_singleton_lumo.h"
#include "content_sdk/lumo_search_action.h"
#include "content_sdk/playback/session_manager.h"

namespace tessaly::content_sdk {

class DeviceService;
class GameService;
class HoneycombManager;
class ISongReader;
class LogService;

/// The section `LumoSetting` of the settings. When it holds a key, all of it replaces the scene's values.
struct LumoSetting {
  static void Reflect(Type<LumoSetting>& type);
  static LumoSetting Load();

  std::string accessKey;
  bool autoInitialize = true;
  int initTimeout = 0;  ///< Seconds after which no further try begins; below 1 there is no limit.
  std::vector<std::string> embeddedPlaylistIds;
  bool debuggable = true;
  bool enableFirebaseAnalytics = true;
};

/// Who the service says that the game is.
class ILumoSDK {
 public:
  virtual ~ILumoSDK() = default;
  virtual std::string GameId() const = 0;
  virtual std::string GameName() const = 0;
  virtual std::string ProductCodeFull() const = 0;
};

/// What a developer's tools need to point the SDK at another server.
class ILumoSDK_GM {
 public:
  virtual ~ILumoSDK_GM() = default;
  /// Logs in to that server now, and then raises `OnSwitchEndpointResult`.
  virtual void SubmitSwitching(std::string gameServer, std::string gameKey, ErrorCallback error,
                               Callback<> success) = 0;
  /// Sends nothing: the next `Initialize` uses both.
  virtual void SetEndpoint(std::string serverUrl, std::string accessKey) = 0;
};

class LumoSDK : public MonoSingletonLumo<LumoSDK>, public ILumoSDK, public ILumoSDK_GM {
 public:
  using InitializeEvent = WiredEvent<const std::optional<SdkResponse<InitResponse>>&>;
  using GetSongEvent = WiredEvent<const SdkResponse<SingleSongResponse>&>;
  using DownloadContentEvent = WiredEvent<const SdkResponse<DownloadInfo>&>;
  using SearchSongEvent = WiredEvent<const SdkResponse<SearchSongResponse>&>;
  using SearchArtistEvent = WiredEvent<const SdkResponse<ArtistResponse>&>;
  using InitializationSuccessEvent = WiredEvent<>;
  using InitializationFailureEvent = WiredEvent<const std::string&>;
  using SwitchEndpointEvent = WiredEvent<bool, const std::string&>;

  static constexpr const char* VERSION = LumoVersion::VERSION;

  static void Reflect(Type<LumoSDK>& type);
  LumoSDK();
  ~LumoSDK() override;

  /// Tries up to 20 times to log in. It ends with `OnResponse_Initialize`, then the success or the failure event.
  void Initialize();
  void SetEndpoint(std::string serverUrl, std::string accessKey) override;
  void SubmitSwitching(std::string gameServer, std::string gameKey, ErrorCallback error, Callback<> success) override;

  // Searches. One for the first page of a playlist is answered from a stored copy when the service is away.
  /// A page of up to 50 songs: `Search({.playlist = id, .pageToken = token}, error, success)`.
  void Search(SearchQuery query, ErrorCallback error, SuccessCallback<SearchSongResponse> success);
  /// That stored copy, at once, for a caller who cannot wait until a silent service times out.
  std::optional<SearchSongResponse> StoredPlaylist(std::string playlistId);
  [[nodiscard]] LumoSearchAction SearchSong(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchPlaylist(std::string playlistId);
  [[nodiscard]] LumoSearchAction SearchSong_ByIds(std::vector<std::string> songIds);
  [[nodiscard]] LumoSearchAction SearchSong_ByName(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByGenre(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByMood(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByInstrument(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByTag(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByArtistId(std::string artistId);
  [[nodiscard]] LumoSearchAction SearchSong_ByArtistName(std::string keyword);
  [[nodiscard]] LumoSearchAction SearchSong_ByParam(std::string key, std::string value);
  [[nodiscard]] LumoSearchAction SearchSong_ByPageToken(std::string pageToken);
  /// Asks for the preferred songs, or else the first embedded playlist. The answer reaches the event alone.
  void LoadFirstSonglist();
  void SearchArtist(std::string keyword, std::string pageToken, ErrorCallback error,
                    SuccessCallback<ArtistResponse> success);

  /// Always asks the service.
  void GetSong(std::string songId, ErrorCallback error, SuccessCallback<SingleSongResponse> success);
  /// From the embedded files, the file cache, the CDN or its backup. A local file may be answered inside the call.
  void DownloadContent(std::string slotId, std::string songId, ErrorCallback failure,
                       SuccessCallback<DownloadInfo> success, ProgressCallback progress = {});

  /// Installs a table of song parameters that later search and song answers carry. A bad text changes nothing.
  void SetOverrideData(std::string_view content, Delimiter delimiter = Delimiter::AutoDetect);
  /// Null removes the overrides.
  void SetSongParams(std::shared_ptr<const ISongReader> reader);

  void SendEventSongRequest(const std::string& songId);
  void SendEventSongStart(const std::string& songId, int level, const std::string& unlock);
  void SendEventSongEnd(const std::string& songId, int level, const std::string& unlock);
  void SendEventSongFail(const std::string& songId, int level, const std::string& unlock);
  void SendEventSongResult(const std::string& songId, int level, const std::string& unlock, int playtime);
  void SetUserVelId(const std::string& id);

  void SetDebuggable(bool on);
  void SetEnableFirebaseAnalytics(bool on);
  /// Once `Initialize` has been called it also refreshes the login, which brings the new provider's media address.
  void SetCDNProvider(std::string name);
  void SetUseEngineDownloader(bool on);
  /// Takes effect when tracing is next initialised.
  void SetUseQueuedTracing(bool on);
  /// For a host that fetches the remote configuration itself: applies the SDK's keys.
  void NotifyFirebaseConfigFetched();

  InitState CurrentInitState() const { return initState; }
  const std::string& AccessKey() const { return settings.accessKey; }
  bool IsAutoInitialize() const { return settings.autoInitialize; }
  int InitTimeout() const { return settings.initTimeout; }
  bool IsDebuggable() const { return settings.debuggable; }
  bool IsEnableFirebaseAnalytics() const { return settings.enableFirebaseAnalytics; }
  bool IsFirebaseConfigFetched() const { return remoteConfigFetched; }
  const std::vector<std::string>& EmbeddedPlaylistIds() const { return settings.embeddedPlaylistIds; }
  const std::vector<std::string>& PrefetchPlaylistIds() const { return EmbeddedPlaylistIds(); }
  bool HasPrefferedSonngList() const { return !preferredSongIds.empty(); }
  // Unix milliseconds; 0 until known.
  int64_t FirstInitializedTime() const { return firstInitializedTime; }
  int64_t InitializedTime() const { return initializedTime; }
  int64_t SessionTime() const { return sessionTime; }

  std::string Endpoint() const;
  std::string GameId() const override;
  std::string GameName() const override;
  std::string ProductCode() const;
  /// With "a" appended on Android and "i" on iOS.
  std::string ProductCodeFull() const override;
  std::string CDNProvider() const;
  std::string RegionCode() const;
  std::string Locale() const;
  bool IsUseEngineDownloader() const;
  std::string Version() const { return VERSION; }

  content_sdk::GameService& GameService() const { return *gameService; }
  content_sdk::LogService& LogService() const { return *logService; }
  content_sdk::DeviceService& DeviceService() const { return *deviceService; }
  const Ref<content_sdk::HoneycombManager>& HoneycombManager() const { return honeycombManager; }
  /// Empty until the SDK's first frame.
  const Ref<content_sdk::SessionManager>& SessionManager() const { return sessionManager; }

  /// With the last answer; with none when no try was sent.
  InitializeEvent OnResponse_Initialize;
  GetSongEvent OnResponse_GetSong;
  DownloadContentEvent OnResponse_DownloadContent;
  SearchSongEvent OnResponse_SearchSong;
  SearchArtistEvent OnResponse_SearchArtist;
  InitializationSuccessEvent OnInitializationSuccess;
  InitializationFailureEvent OnInitializationFailure;
  SwitchEndpointEvent OnSwitchEndpointResult;
  Event<bool> OnApplicationPaused;

  std::vector<std::string> preferredSongIds;

 private:
  friend class LumoSearchAction;

  void OnInstanceCreated() override;
  void OnStarted() override;
  void OnAppPause(bool paused) override { OnApplicationPaused.Raise(paused); }
  void OnDestroyed() override;

  Routine InitLoop();
  void RecordInitializedTime();

  void SendSearch(SearchQuery query, ErrorCallback error, SuccessCallback<SearchSongResponse> success);
  LumoSearchAction SearchByType(const char* type, std::string keyword);
  /// A handler that passes an answer to one of the callbacks and then to the event.
  template <class T>
  ResponseCallback<T> Dispatch(ErrorCallback error, SuccessCallback<T> success,
                               WiredEvent<const SdkResponse<T>&>& event);

  Routine FetchFirebaseConfig();
  void ParseConfig_CDNProvider();
  void ParseConfig_DownloadMethod();
  void ParseConfig_QueuedTracing();

  // The scene's values.
  std::string lumo_gameKey;
  bool autoInit = true;
  bool debuggable = true;
  bool enableFirebaseAnalytics = true;
  int initTimeout = 30;
  std::vector<std::string> _listPlaylistIdToPreFetch;

  LumoSetting settings;  ///< The values in force.
  InitState initState = InitState::Entry;
  bool remoteConfigFetched = false;
  int64_t firstInitializedTime = 0;
  int64_t initializedTime = 0;
  int64_t sessionTime = 0;

  std::unique_ptr<content_sdk::LogService> logService;
  std::unique_ptr<content_sdk::DeviceService> deviceService;
  std::unique_ptr<content_sdk::GameService> gameService;
  Ref<content_sdk::HoneycombManager> honeycombManager;
  Ref<content_sdk::SessionManager> sessionManager;
};

}  // namespace tessaly::content_sdk
