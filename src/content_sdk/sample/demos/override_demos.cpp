/*
 * Starts the SDK on two screens and lists songs with their parameters, with a different step
 * between start and search. The first waits for a fetch of the remote configuration to end and
 * tells the SDK about it; the second hands the SDK a sheet of overrides if one arrived. Both add
 * their handlers and set the endpoint before Initialize, and the rest follows from callbacks. The
 * first lifts the loading overlay as soon as the SDK has started, while the second keeps it until
 * the songs or an error come in.
 */
#include "content_sdk/sample/demos/override_demos.h"

#include <algorithm>

#include "content_sdk/constants.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "content_sdk/service/game_service.h"
#include "platform/base/log.h"
#include "platform/canvas/controls/button.h"
#include "platform/device/device.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/scene.h"
#include "platform/services/remote_config.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

REGISTER_CLASS(SongItemWithParam);

void SongItemWithParam::Reflect(Type<SongItemWithParam>& type) {
  type.Field("txtSongName", &SongItemWithParam::txtSongName)
      .Field("txtSongId", &SongItemWithParam::txtSongId)
      .Field("txtDiamondValue", &SongItemWithParam::txtDiamondValue)
      .Field("txtBPMValue", &SongItemWithParam::txtBPMValue)
      .Field("txtTagValue", &SongItemWithParam::txtTagValue);
}

std::string SongItemWithParam::GetSongParam(const SongData& song, std::string_view key) {
  const auto found = std::ranges::find(song.song_params, key, &SongParam::key);
  return found == song.song_params.end() ? "" : found->value;
}

// Every label is written each time. A song without "bpm" therefore gets an empty BPM label and not
// the value of the song shown before.
void SongItemWithParam::SetSongData(SongData song) {
  songData = std::move(song);
  txtSongName->SetText(songData.name);
  txtSongId->SetText(songData.id);
  txtDiamondValue->SetText(GetSongParam(songData, "diamonds"));
  txtBPMValue->SetText(GetSongParam(songData, "bpm"));
  txtTagValue->SetText(GetSongParam(songData, "tags"));
}

void SongItemWithParam::OnStarted() {
  // Reads songData at the moment of the click, so a row that has been given another song logs the
  // new id.
  Get<Button>()->onClick.Add(this, [this] { Log::Info("Click on item, songId: {}", songData.id); });
}

REGISTER_CLASS(OverrideSongParamFbDemo);

void OverrideSongParamFbDemo::Reflect(Type<OverrideSongParamFbDemo>& type) {
  type.Field("content", &OverrideSongParamFbDemo::content)
      .Field("itemRef", &OverrideSongParamFbDemo::itemRef)
      .Field("txtServer", &OverrideSongParamFbDemo::txtServer)
      .Field("txtGameKey", &OverrideSongParamFbDemo::txtGameKey)
      .Field("txtPlaylist", &OverrideSongParamFbDemo::txtPlaylist)
      .Field("txtTotalSong", &OverrideSongParamFbDemo::txtTotalSong)
      .Field("contentSizeFitter", &OverrideSongParamFbDemo::contentSizeFitter)
      .Method("OnClick_SwitchDemo", &OverrideSongParamFbDemo::OnClick_SwitchDemo);
}

void OverrideSongParamFbDemo::OnCreated() { DemoSharedData::ReadAccessKey(); }

void OverrideSongParamFbDemo::OnClick_SwitchDemo(const std::string& sceneName) { Scene::Load(sceneName); }

void OverrideSongParamFbDemo::Initialize() {
  const SampleSettings settings = SampleSettings::Load();
  txtServer->SetText(settings.paramDemoUrl);
  txtGameKey->SetText(MaskKey(settings.paramDemoKey));
  txtPlaylist->SetText("");
  // With both empty, the first search starts at the first page and covers all songs.
  playlist = pageToken = "";

  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  // Kept against a stuck screen: after a failed start the overlay, which takes every tap, would hide the demo switcher.
  sdk->OnInitializationFailure.Add(this, [](const std::string& reason) {
    ConsoleLayer::Error("LumoSDK initialize is failed. Reason: " + reason);
    CanvasLoading::Hide();
  });
  sdk->OnInitializationSuccess.Add(this, &OverrideSongParamFbDemo::OnInitializationSuccess);
  sdk->SetEndpoint(settings.paramDemoUrl, settings.paramDemoKey);
  // Must come before Initialize: if a result is raised during that call, its Hide has to follow
  // this Show, or the overlay would stay up.
  CanvasLoading::Show();
  sdk->Initialize();
  ConsoleLayer::Debug("Location & Region: " + sdk->Locale());
}

void OverrideSongParamFbDemo::OnInitializationSuccess() {
  ConsoleLayer::Debug("LumoSDK is initialized!");
  CanvasLoading::Hide();
  // Ignores how the fetch ended, so the songs are listed even when it failed. The SDK is notified
  // before the search, so that the search is made with the SDK already told.
  const auto fetched = [this](TaskEnd) {
    LumoSDK::Instance()->NotifyFirebaseConfigFetched();
    GetSongList("");
  };
  RemoteConfig::Instance().Fetch(TimeSpan(), {this, fetched});
}

// Sends one search from pageToken and leaves the answer to ShowSongs or to the error handler.
void OverrideSongParamFbDemo::GetSongList(std::string searchKey) {
  // The exchange happens while the handler is built, before the search is sent. With lastToken "a"
  // and pageToken "b", lastToken becomes "b" and the handler keeps "a", which it puts back on an
  // error. As pageToken is still "b", a repeated search asks for the same page.
  const auto failed = [this, earlierToken = std::exchange(lastToken, pageToken)](const std::string& message) {
    lastToken = earlierToken;
    ConsoleLayer::Error("Search song failed, error: " + message);
    CanvasLoading::Hide();
  };
  LumoSDK::Instance()
      ->SearchSong(std::move(searchKey))
      .InPlaylist(playlist)
      .PageToken(pageToken)
      .OnError({this, failed})
      .OnSuccess({this, &OverrideSongParamFbDemo::ShowSongs})
      .Run();
}

// Adds to the rows already there, so the total counts all pages shown so far.
void OverrideSongParamFbDemo::ShowSongs(const SearchSongResponse& page) {
  for (const SongData& song : page.data) AddRow(itemRef, content, items)->SetSongData(song);
  txtTotalSong->SetText(fmt::format("Total songs: {}", items.size()));
  StartRoutine(cDelayRefreshUI(contentSizeFitter, 0.2f));
  // Longer than the delay of the layout refresh above, so the token is due to change after that
  // refresh.
  StartRoutine(cDelayUpdateToken(0.3f, page.paging.cursors.after));
  CanvasLoading::Hide();
}

// Takes the token by value, since the page it came from is only lent to ShowSongs and may be gone
// after the wait. Until then pageToken still holds the cursor of the page just shown, and a search
// would fetch that page again.
Routine OverrideSongParamFbDemo::cDelayUpdateToken(float delay, std::string nextToken) {
  co_await Seconds(delay);
  pageToken = std::move(nextToken);
}

REGISTER_CLASS(SimpleSongItem);

void SimpleSongItem::Reflect(Type<SimpleSongItem>& type) {
  type.Field("txtId", &SimpleSongItem::txtId)
      .Field("txtName", &SimpleSongItem::txtName)
      .Method("OnClick_Item", &SimpleSongItem::OnClick_Item);
}

// Derived rows cannot override this and use OnRowCreated for their own setup, so the click handler
// is always attached first.
void SimpleSongItem::OnCreated() {
  Get<Button>()->onClick.Add(this, &SimpleSongItem::OnClick_Item);
  OnRowCreated();
}

void SimpleSongItem::SetSongData(SongData song, int number) {
  // Makes a new shared song on each call. A holder of the earlier pointer, such as a popup, keeps
  // the earlier song unchanged and valid even after the row is gone.
  songData = std::make_shared<SongData>(std::move(song));
  txtId->SetText(songData->id);
  txtName->SetText(fmt::format("{}. {}", number, songData->name));
}

REGISTER_CLASS(SongItem_OverridedParam);

void SongItem_OverridedParam::Reflect(Type<SongItem_OverridedParam>& type) {
  // Brings in the entries of the base row, which has the id and name labels and the click method.
  type.Base<SimpleSongItem>()
      .Field("txtParamCount", &SongItem_OverridedParam::txtParamCount)
      .Field("txtOverrided", &SongItem_OverridedParam::txtOverrided);
}

// Clears any text the template left in these labels, so that nothing stands there until ShowSongs
// fills them.
void SongItem_OverridedParam::OnRowCreated() {
  txtParamCount->SetText("");
  txtOverrided->SetText("");
}

REGISTER_CLASS(OverrideSongParamCSVDemo);

void OverrideSongParamCSVDemo::Reflect(Type<OverrideSongParamCSVDemo>& type) {
  type.Field("serverUI", &OverrideSongParamCSVDemo::serverUI)
      .Field("content", &OverrideSongParamCSVDemo::content)
      .Field("itemRef", &OverrideSongParamCSVDemo::itemRef)
      .Field("popupSongInfo", &OverrideSongParamCSVDemo::popupSongInfo)
      .Method("OnClick_Back", &OverrideSongParamCSVDemo::OnClick_Back)
      .Method("OnClick_OpenGoogleSheet", &OverrideSongParamCSVDemo::OnClick_OpenGoogleSheet)
      .Method("OnClick_CopyGoogleSheet", &OverrideSongParamCSVDemo::OnClick_CopyGoogleSheet);
}

void OverrideSongParamCSVDemo::OnStarted() {
  const SampleSettings settings = SampleSettings::Load();
  // The same value goes to the label and to SetEndpoint, so the screen shows the server that is
  // really used.
  const std::string endpoint = LumoConstant::API_BASE_URL_STAGING();
  serverUI->SetData(endpoint, settings.csvDemoKey, settings.csvDemoPlaylist);

  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  // The sheet is fetched only after a successful start, because DownloadOverrideData goes on to
  // hand it to the SDK and to search.
  sdk->OnInitializationSuccess.Add(this, [this] {
    Log::Info("LumoSDK initialize succeess");
    StartRoutine(DownloadOverrideData());
  });
  // Kept against a stuck screen: after a failed start the overlay, which takes every tap, would hide Back.
  sdk->OnInitializationFailure.Add(this, [](const std::string& error) {
    Log::Error("LumoSDK initialize failure, error: {}", error);
    CanvasLoading::Hide();
  });
  sdk->SetEndpoint(endpoint, settings.csvDemoKey);
  sdk->SetEnableFirebaseAnalytics(false);
  CanvasLoading::Show();
  sdk->Initialize();
}

// The overrides go in before the search, so that they are in place when songs are listed. If the
// sheet fails, that step is skipped and the playlist is listed all the same.
Routine OverrideSongParamCSVDemo::DownloadOverrideData() {
  const WebRequest sheet = RequestSheet(SampleSettings::Load().overrideSheet);
  co_await sheet;
  if (!sheet.Failed()) LumoSDK::Instance()->SetOverrideData(sheet.Text(), Delimiter::AutoDetect);
  LoadSongList();
}

void OverrideSongParamCSVDemo::LoadSongList() {
  // Runs before the search is sent, so a failed search leaves the list empty.
  DestroyRows(items);
  // Touches no member of the screen, so it is passed without an owner, unlike the success handler.
  const auto failed = [](const std::string& error) {
    CanvasLoading::Hide();
    Log::Error("{}", error);
  };
  LumoSDK::Instance()
      ->SearchSong("")
      .InPlaylist(SampleSettings::Load().csvDemoPlaylist)
      .IsOnlyPlaylist(true)
      .OnError(failed)
      .OnSuccess({this, &OverrideSongParamCSVDemo::ShowSongs})
      .Run();
}

// Builds a row for each song and marks those whose id is in the SDK's list of overridden songs.
// With only "s2" in that list, the row of "s2" reads "Overrided" and the row of "s1" stays blank.
void OverrideSongParamCSVDemo::ShowSongs(const SearchSongResponse& page) {
  CanvasLoading::Hide();
  const GameService& service = LumoSDK::Instance()->GameService();
  const std::vector<std::string>& overridden = service.GetSongIdOfOverridedParams();
  for (const SongData& song : page.data) {
    const Ref<SongItem_OverridedParam> row = AddRow(itemRef, content, items);
    row->OnClick.Add(this, &OverrideSongParamCSVDemo::OnItemSelected);
    row->SetSongData(song, int(items.size()));
    row->SetOverrided(std::ranges::find(overridden, song.id) != overridden.end());
    // Counts all of the song's parameters, not just the overridden ones.
    row->SetParamCount(int(song.song_params.size()));
  }
}

void OverrideSongParamCSVDemo::OnItemSelected(SimpleSongItem& row) {
  Log::Info("Select songId: {}", row.GetSongData()->id);
  // Passes the shared pointer, so the popup and the row refer to one song and no copy is made.
  popupSongInfo->Show(row.GetSongData());
}

void OverrideSongParamCSVDemo::OnClick_Back() { LeaveForScene(kMainScene); }
// Loads the settings at the tap, since the screen keeps no copy of the sheet's address. The copy
// button below does the same, so both use the setting that DownloadOverrideData reads.
void OverrideSongParamCSVDemo::OnClick_OpenGoogleSheet() { Device::OpenAddress(SampleSettings::Load().overrideSheet); }
void OverrideSongParamCSVDemo::OnClick_CopyGoogleSheet() { Device::SetClipboard(SampleSettings::Load().overrideSheet); }

}  // namespace tessaly::content_sdk::sample
