/*
 * Connects the sample's main screen to the SDK. Start-up subscribes to the popups, picks the
 * stored or default server and initializes the SDK; both outcomes then ask for the song list,
 * which arrives through callbacks of its own, while the response listeners here only log. A
 * preview runs from a tap on a row through the row's file fetch to cPlayAudio, and playingItem,
 * audioLoad and session together say how far it has come. StopPreview resets all three, so it has
 * to run before another row takes over.
 */
#include "content_sdk/sample/main/demo_layer.h"

#include <array>

#include "content_sdk/base/utils.h"
#include "content_sdk/constants.h"
#include "content_sdk/records.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/popups/popup_server.h"
#include "content_sdk/sdk_response.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/reflect/reflect.h"
#include "platform/services/remote_config.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "platform/time/random.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr std::array LOAD_TEXTS{"|", "/", "---", "\\"};
constexpr char kVelId[] = "vel_id";

// Called at start-up and again after an accepted switch, so that the flag follows the server in
// force. Only an exact match with the production address turns it off.
void ForwardAnalyticsUnlessProduction(const std::string& endpoint) {
  LumoSDK::Instance()->SetEnableFirebaseAnalytics(endpoint != LumoConstant::API_BASE_URL());
}

Routine FetchRemoteConfig() {
  const bool available = CheckServiceDependencies() == DependencyStatus::Available;
  Log::Info("Firebase check dependencies: {}", Value(CheckServiceDependencies()).ToText());
  co_await Seconds(0.1f);
  if (!available) co_return;

  RemoteConfig& config = RemoteConfig::Instance();
  const Answer<TaskEnd> end;
  config.SetDefaults({});
  config.Fetch(TimeSpan(), end.Receiver<TaskEnd>());
  co_await end;
  if (*end == TaskEnd::Completed) {
    Log::Info("RemoteConfig fetching task completed");
  } else {
    Log::Error("RemoteConfig fetching task {}", *end == TaskEnd::Canceled ? "canceled" : "faulted");
  }
  // The branch above only logs how the task ended; this status alone decides whether the values
  // are activated.
  if (config.LastFetch().status != RemoteConfig::FetchStatus::Success)
    co_return Log::Warning("RemoteConfig fetch data NOT success");
  config.Activate();
  Log::Info("RemoteConfig fetch data success");
}

// The describe argument is called only after a success, so it may read the data without a check of
// its own. A failed OnGetSong comes out as "[New]OnGetSong: Error: message(code)".
template <class T>
void LogAnswer(std::string_view listener, std::string_view failure, const SdkResponse<T>& answer, auto describe) {
  if (answer.IsSuccess()) return Log::Info("[New]{}: {}", listener, describe(answer.Data()));
  Log::Error("[New]{}: {} {}({})", listener, failure, answer.ErrorMessage(), Value(answer.ResultCode()).ToText());
}

}  // namespace

REGISTER_CLASS(DemoLayer);

void DemoLayer::SetVelUserId() {
  if (Preferences::GetString(kVelId).empty()) {
    Preferences::SetString(kVelId, fmt::format("VEL_ID_{}", Random::Range(1000, 9999)));
    Preferences::Save();
  }
  LumoSDK::Instance()->SetUserVelId(Preferences::GetString(kVelId));
}

void DemoLayer::OnlogMessageReceived(const std::string& condition, const std::string&, LogType type) {
  ConsoleLayer::SystemLog(condition, type);
}

void DemoLayer::Reflect(Type<DemoLayer>& type) {
  type.Field("popupSongCache", &DemoLayer::popupSongCache)
      .Field("popupSongInfo", &DemoLayer::popupSongInfo)
      .Field("popupSetting", &DemoLayer::popupSetting)
      .Field("popupSearchListId", &DemoLayer::popupSearchListId)
      .Field("popupOtherDemo", &DemoLayer::popupOtherDemo)
      .Field("popupSearch", &DemoLayer::popupSearch)
      .Field("popupAppInfo", &DemoLayer::popupAppInfo)
      .Field("content", &DemoLayer::content)
      .Field("btnLoadMore", &DemoLayer::btnLoadMore)
      .Field("itemRef", &DemoLayer::itemRef)
      .Field("itemArtistRef", &DemoLayer::itemArtistRef)
      .Field("serverUI", &DemoLayer::serverUI)
      .Field("audioSource", &DemoLayer::audioSource)
      .Field("txtLoadMore", &DemoLayer::txtLoadMore)
      .Field("txtTotalSong", &DemoLayer::txtTotalSong)
      .Field("contentSizeFitter", &DemoLayer::contentSizeFitter)
      .Field("scrollRect", &DemoLayer::scrollRect)
      .Method("OnClick_AppInfo", &DemoLayer::OnClick_AppInfo)
      .Method("OnClick_Setting", &DemoLayer::OnClick_Setting)
      .Method("OnClick_Server", &DemoLayer::OnClick_Server)
      .Method("OnClick_SwitchDemo", &DemoLayer::OnClick_SwitchDemo)
      .Method("OnClick_Search", &DemoLayer::OnClick_Search)
      .Method("OnClick_LoadMore", &DemoLayer::OnClick_LoadMore);
}

void DemoLayer::OnCreated() {
  Log::Written().Add(this, [](const LogEntry& line) {
    OnlogMessageReceived(std::string(line.text), std::string(line.trace), line.type);
  });
  itemRef->GetNode().SetActive(false);
  itemArtistRef->GetNode().SetActive(false);
  btnLoadMore->SetActive(false);
  ReadAccessKey();
}

void DemoLayer::OnStarted() {
  popupSetting->OnServerChanged.Add(this, &DemoLayer::OnServerChanged);
  popupSetting->OnSearch.Add(this, static_cast<void (DemoLayer::*)(const std::string&)>(&DemoLayer::OnSearch));
  popupSetting->OnSearchArtist.Add(this, &DemoLayer::GetArtistList);
  popupSearchListId->OnSearchSongIds.Add(this, &DemoLayer::OnSearchSongIds);
  popupSearch->OnSearch.Add(this, static_cast<void (DemoLayer::*)(LumoSearchAction&)>(&DemoLayer::OnSearch));
  btnLoadMore->SetActive(false);
  StartRoutine(cUpdateUI());
  StartRoutine(cFetchCountry());
  StartRoutine(cFetchCountryList());
  StartRoutine(InitializeFirebaseConfig());
  InitializeLumo();
  ConsoleLayer::Debug("Location & Region: " + LumoSDK::Instance()->Locale());
}

void DemoLayer::InitializeLumo() {
  std::string endpoint = Preferences::GetString(KEY_ENDPOINT), gameKey = SecureStore::GetString(KEY_GAMEKEY);
  playlist = Preferences::GetString(KEY_PLAYLIST);
  // Endpoint and key are used only as a pair. With a stored endpoint but no key, all three stored
  // values are dropped: the key comes from the settings, the playlist is empty and the endpoint
  // falls through to staging below.
  if (endpoint.empty() || gameKey.empty()) {
    endpoint = playlist = "";
    gameKey = SampleSettings::Load().accessKey;
  }
  // An endpoint that is stored but not valid also ends at staging, here with the stored key and
  // playlist kept.
  if (endpoint.empty() || !Utils::IsValidEndpoint(endpoint)) endpoint = LumoConstant::API_BASE_URL_STAGING();
  serverUI->SetData(endpoint, gameKey, playlist);
  pageToken.clear();

  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  // The listeners go on before Initialize, so that its answer cannot come before anyone listens.
  sdk->OnInitializationFailure.Add(this, &DemoLayer::OnInitaliationFailure);
  sdk->OnInitializationSuccess.Add(this, &DemoLayer::OnInitializationSuccess);
  sdk->OnResponse_Initialize.Add(this, &DemoLayer::OnInitialized);
  sdk->OnResponse_SearchSong.Add(this, &DemoLayer::OnSearchSong);
  sdk->OnResponse_SearchArtist.Add(this, &DemoLayer::OnSearchArtist);
  sdk->OnResponse_GetSong.Add(this, &DemoLayer::OnGetSong);
  sdk->OnResponse_DownloadContent.Add(this, &DemoLayer::OnDownloadContent);
  sdk->SetEndpoint(endpoint, gameKey);
  ForwardAnalyticsUnlessProduction(endpoint);
  sdk->Initialize();
  CanvasLoading::Show();
}

// The overlay stays up here: taking it down is left to the answer to GetSongList, good or bad.
void DemoLayer::OnInitializationSuccess() {
  ConsoleLayer::Debug("LumoSDK is initialized!");
  GetSongList();
}

void DemoLayer::OnInitaliationFailure(const std::string& reason) {
  CanvasLoading::Hide();
  ConsoleLayer::Error("LumoSDK initialize is failed. Reason: " + reason);
  GetSongList();
}

void DemoLayer::OnInitialized(const std::optional<SdkResponse<InitResponse>>& answer) {
  constexpr char kFailure[] = "LumoSDK initialize is failed. Reason:";
  if (!answer) return Log::Error("[New]OnInitialized: {} no answer", kFailure);
  LogAnswer("OnInitialized", kFailure, *answer, [](const auto&) { return "LumoSDK is initialized!"; });
}

void DemoLayer::OnSearchSong(const SdkResponse<SearchSongResponse>& answer) {
  LogAnswer("OnSearchSong", "Error", answer,
            [](const auto& page) { return fmt::format("Total song: {}", page.total); });
}

void DemoLayer::OnSearchArtist(const SdkResponse<ArtistResponse>& answer) {
  LogAnswer("OnSearchArtist", "Error", answer,
            [](const auto& page) { return fmt::format("Total Artist: {}", page.total); });
}

void DemoLayer::OnGetSong(const SdkResponse<SingleSongResponse>& answer) {
  LogAnswer("OnGetSong", "Error:", answer, [](const auto& song) { return "Song name: " + song.name; });
}

void DemoLayer::OnDownloadContent(const SdkResponse<DownloadInfo>& answer) {
  LogAnswer("OnDownloadContent", "Error:", answer,
            [](const auto& file) { return fmt::format("data size: {}, url: {}", file.Bytes.size(), file.Url); });
}

Routine DemoLayer::InitializeFirebaseConfig() {
  // An exception from the fetch stops here, so that the SDK is still told that the fetch is over
  // and the user id is still set.
  try {
    co_await FetchRemoteConfig();
  } catch (const std::exception& failure) {
    Log::Error("InitFirebaseConfig exception: {}", failure.what());
  }
  LumoSDK::Instance()->NotifyFirebaseConfigFetched();
  SetVelUserId();
}

Routine DemoLayer::cUpdateUI() {
  for (size_t loadIndex = 1;; ++loadIndex) {
    if (playingItem && playingItem->State() == PlayState::Playing) playingItem->UpdatePlayTime(*audioSource);
    // The position falls below 0 when the list is pulled past its end. GetSongList sets lastToken
    // to pageToken at once, so HasNextPage turns false and later rounds do not repeat the request:
    // with A asked for last and B next, a pull asks for B, and another pull counts only after C
    // has come. A failure puts A back, which allows another try.
    if (const float position = scrollRect->NormalizedPosition().y; HasNextPage() && position < 0) {
      GetSongList();
      Log::Info("{}", position);
    }
    txtLoadMore->SetText(LOAD_TEXTS[loadIndex % LOAD_TEXTS.size()]);
    co_await Seconds(0.3f);
  }
}

void DemoLayer::OnClick_Server() { Popup_Server::ShowPopup({this, &DemoLayer::OnServerChanged}); }

// The screen takes on the new server before the SDK has accepted it, but nothing is stored until
// then. After a refusal the list stays empty and the next start reads the earlier choice.
void DemoLayer::OnServerChanged(const std::string& endpoint, const std::string& gameKey,
                                const std::string& playlistId) {
  serverUI->SetData(endpoint, gameKey, playlistId);
  playlist = playlistId;
  // This stops the preview and drops answers still due for the old server's list. The token goes
  // too, since it belongs to a page of that list.
  ClearItem();
  pageToken.clear();
  btnLoadMore->SetActive(false);
  CanvasLoading::Show();
  const auto refused = [](const std::string& message) {
    ConsoleLayer::Error(message);
    CanvasLoading::Hide();
  };
  // The arguments are references that may be gone when the server answers, so the lambda keeps
  // copies.
  const auto switched = [=, this] {
    ConsoleLayer::Debug("Switch server and game key successful");
    Preferences::SetString(KEY_ENDPOINT, endpoint);
    SecureStore::SetString(KEY_GAMEKEY, gameKey);
    Preferences::SetString(KEY_PLAYLIST, playlistId);
    Preferences::Save();
    SaveAccessKey(gameKey);
    ForwardAnalyticsUnlessProduction(endpoint);
    GetSongList();
  };
  LumoSDK::Instance()->SubmitSwitching(endpoint, gameKey, refused, {this, switched});
}

// Three cases: a row other than the current one starts a fetch, while the current one pauses if
// playing and resumes if not. The session is null until cPlayAudio has the song running, so both
// of the latter check it.
void DemoLayer::OnItem_Play(SongItem& row) {
  Log::Info("Click play on item, songId: {}", row.GetSongData()->id);
  if (playingItem.Get() != &row) {
    // Has to come before the assignment: it empties playingItem and marks the row found there as
    // stopped, which would otherwise be the new row.
    StopPreview();
    playingItem = &row;
    row.OnPrepareMp3();
  } else if (row.State() == PlayState::Playing) {
    audioSource->Pause();
    row.OnPauseMp3();
    if (session) session->PauseSession("pause");
  } else {
    audioSource->Play();
    row.OnPlayMp3();
    if (session) session->ResumeSession("resume");
  }
}

void DemoLayer::OnItem_ContentDownloaded(SongItem& row) {
  // Kept against a plainly wrong result: a row that another tap has overtaken would play its song under the new row.
  if (playingItem.Get() != &row) return;
  row.OnPlayMp3();
  audioLoad = StartRoutine(cPlayAudio(&row));
}

Routine DemoLayer::cPlayAudio(Ref<SongItem> row) {
  const WebRequest file = WebRequest::Get(row->Mp3Path());
  co_await file;
  std::shared_ptr<AudioClip> clip;
  if (!file.Failed()) {
    clip = AudioClip::FromBytes(Bytes(file.Data().begin(), file.Data().end()), row->GetSongData()->name);
    co_await *clip;
  }
  // The row stays marked as playing, and no session opens: another tap on it, or on another row, goes on from there.
  if (!clip || clip->HasFailed()) co_return ConsoleLayer::Error("Download mp3 error, path: " + row->Mp3Path());
  audioSource->SetClip(clip);
  audioSource->Play();
  const SongData& song = *row->GetSongData();
  // Opened only after playback has begun, so a song that failed to load has no session.
  // StopPreview ends it.
  session = LumoSDK::Instance()->SessionManager()->NewSession(song.id, row->Mp3Url(), song.name, audioSource, 0);
  session->StartSession("play");
}

// Can be called with nothing playing, as ClearItem does on an empty list: the exchanges then yield
// null and the calls are skipped. Each exchange also empties its member before the call, so a
// second stop does not end a session twice.
void DemoLayer::StopPreview() {
  // First, or a load still under way could set its clip and start playing after the source has
  // been silenced.
  audioLoad.Stop();
  audioSource->Stop();
  audioSource->SetClip(nullptr);
  if (const Ref<SongItem> row = std::exchange(playingItem, nullptr)) row->OnStopMp3();
  if (const auto ended = std::exchange(session, nullptr)) ended->EndSession("stop");
}

}  // namespace tessaly::content_sdk::sample
