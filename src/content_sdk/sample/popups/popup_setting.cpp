/*
 * Drives a developer panel whose pages are nodes switched on and off around one main page. Show
 * comes first, since it returns to the main page and copies the SDK's downloader choice and CDN
 * provider into the controls. Searches and server changes are not carried out here: they are
 * raised as events for listeners to act on, and the popup then hides. Song lookups, the token
 * refresh and file downloads go straight to the SDK, and their answers come back through
 * callbacks.
 */
#include "content_sdk/sample/popups/popup_setting.h"

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "content_sdk/sdk_response.h"
#include "content_sdk/service/game_service.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/host/engine.h"
#include "platform/reflect/reflect.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "platform/time/random.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

namespace {

std::string DownloaderName(bool engine) { return engine ? "Engine WebRequest" : "Async HTTP client"; }

/// The first three songs, and seven drawn from the fifth on.
std::vector<std::string> PickSongIds(const std::vector<SongData>& songs) {
  const int count = int(songs.size());
  // Three songs or fewer give an empty list, not a short one. With exactly four, the loop is
  // skipped because index 4 does not exist, and the first three ids are returned alone.
  if (count <= 3) return {};
  std::vector ids{songs[0].id, songs[1].id, songs[2].id};
  // The draws are independent of one another, so an id can come up more than once; with six songs
  // only indexes 4 and 5 are there to fill seven places.
  for (int pick = 0; count > 4 && pick < 7; ++pick) ids.push_back(songs[Random::Range(4, count)].id);
  return ids;
}

}  // namespace

REGISTER_CLASS(Popup_Setting);

void Popup_Setting::Reflect(Type<Popup_Setting>& type) {
  type.Base<ScenePopup>()
      .Field("contentMain", &Popup_Setting::contentMain)
      .Field("contentSearch", &Popup_Setting::contentSearch)
      .Field("contentSearchArtist", &Popup_Setting::contentSearchArtist)
      .Field("contentNotes", &Popup_Setting::contentNotes)
      .Field("contentDownload", &Popup_Setting::contentDownload)
      .Field("ipfSongName", &Popup_Setting::ipfSongName)
      .Field("ipfSongId", &Popup_Setting::ipfSongId)
      .Field("ipfArtistName", &Popup_Setting::ipfArtistName)
      .Field("ipfNotes", &Popup_Setting::ipfNotes)
      .Field("ipfDownloadSongId", &Popup_Setting::ipfDownloadSongId)
      .Field("txtDownloader", &Popup_Setting::txtDownloader)
      .Field("txtSwitchDownloader", &Popup_Setting::txtSwitchDownloader)
      .Field("txtCDN", &Popup_Setting::txtCDN)
      .Field("txtDownloadLog", &Popup_Setting::txtDownloadLog)
      .Field("tglCDN", &Popup_Setting::tglCDN)
      .Field("popupSearchListId", &Popup_Setting::popupSearchListId)
      .Method("OnClick_SearchShow", &Popup_Setting::OnClick_SearchShow)
      .Method("OnClick_ContentSearch", &Popup_Setting::OnClick_ContentSearch)
      .Method("OnClick_SearchArtistShow", &Popup_Setting::OnClick_SearchArtistShow)
      .Method("OnClick_NotesShow", &Popup_Setting::OnClick_NotesShow)
      .Method("OnClick_CloseNotes", &Popup_Setting::OnClick_CloseNotes)
      .Method("OnClick_ShowDownloadSong", &Popup_Setting::OnClick_ShowDownloadSong)
      .Method("OnClick_CloseDownloadSong", &Popup_Setting::OnClick_CloseDownloadSong)
      .Method("OnClick_Search", &Popup_Setting::OnClick_Search)
      .Method("OnClick_SearchArtist", &Popup_Setting::OnClick_SearchArtist)
      .Method("OnClick_SearchSongIds", &Popup_Setting::OnClick_SearchSongIds)
      .Method("OnClick_ResetServerLumo_Pro", &Popup_Setting::OnClick_ResetServerLumo_Pro)
      .Method("OnClick_ResetServerLumo_Staging", &Popup_Setting::OnClick_ResetServerLumo_Staging)
      .Method("OnClick_ResetServerLumo_Dev", &Popup_Setting::OnClick_ResetServerLumo_Dev)
      .Method("OnClick_RefreshToken", &Popup_Setting::OnClick_RefreshToken)
      .Method("OnClick_Downloader", &Popup_Setting::OnClick_Downloader)
      .Method("OnToggle_CDN", &Popup_Setting::OnToggle_CDN)
      .Method("OnClick_ClearCache", &Popup_Setting::OnClick_ClearCache)
      .Method("OnClick_DownloadSong", &Popup_Setting::OnClick_DownloadSong);
}

void Popup_Setting::Show() {
  // A page may have been left open when the popup was last hidden. Turning each back to
  // contentMain works whichever one it was, as switching off an inactive page changes nothing.
  for (const Ref<Node>& page : {contentSearch, contentSearchArtist, contentNotes}) TurnPage(page, contentMain);
  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  useEngineDownloader = sdk->IsUseEngineDownloader();
  ShowDownloader();
  // Setting the toggle without notifying does not run its handler, so the next line calls
  // OnToggle_CDN by hand to bring the caption into step.
  tglCDN->SetOnWithoutNotify(sdk->CDNProvider() == CDNProvider::FLEX);
  OnToggle_CDN(tglCDN->IsOn());
  ScenePopup::Show();
}

void Popup_Setting::TurnPage(const Ref<Node>& from, const Ref<Node>& to) {
  from->SetActive(false);
  to->SetActive(true);
}

// The page opens at once and the text follows when the sheet arrives; until then the field keeps
// what it held.
void Popup_Setting::OnClick_NotesShow() {
  TurnPage(contentMain, contentNotes);
  StartRoutine(DownloadServerConfig());
}

Routine Popup_Setting::DownloadServerConfig() {
  const WebRequest sheet = RequestSheet(SampleSettings::Load().notesSheet);
  co_await sheet;
  // A failed request ends here and leaves the notes field as it was.
  if (sheet.Failed()) co_return;
  std::string notes;
  for (const std::string& note : FifthColumn(sheet.Text())) notes += note + "\n\n";
  // The text is built in full and replaces the old one, so opening the page again does not pile up
  // copies.
  ipfNotes->SetText(notes);
}

// Blank text neither raises the event nor hides the popup, so the user can go on typing. The text
// is raised as it was passed; the trimming here serves the test alone.
void Popup_Setting::Submit(const Event<const std::string&>& search, const std::string& text) {
  if (Trim(text).empty()) return;
  search.Raise(text);
  Hide();
}

void Popup_Setting::OnClick_Search() {
  const std::string name = Trimmed(ipfSongName->Text()), id = Trimmed(ipfSongId->Text());
  // A name wins over an id when both are filled in. With both blank, Submit receives "" and does
  // nothing. Only a lone id goes on to the lookup below.
  if (!name.empty() || id.empty()) return Submit(OnSearch, name);
  const auto failed = [](const std::string& error) { ConsoleLayer::Error("Get song, songName: , error: " + error); };
  const auto found = [this](const SingleSongResponse& song) {
    Log::Info("Get song successfully, songName: {}", song.name);
    Submit(OnSearch, song.name);
  };
  // The search is submitted only once the song's name is known. A failed lookup is written to the
  // console and leaves the popup open.
  LumoSDK::Instance()->GetSong(id, failed, {this, found});
}

void Popup_Setting::OnClick_SearchArtist() { Submit(OnSearchArtist, Trimmed(ipfArtistName->Text())); }

// Searches with an empty text to get songs to choose from. Failure and success both end in
// ShowSongIds, a failure with no songs, so the list popup opens either way.
void Popup_Setting::OnClick_SearchSongIds() {
  LumoSDK::Instance()
      ->SearchSong("")
      .OnError({this, [this](const std::string&) { ShowSongIds({}); }})
      .OnSuccess({this, [this](const SearchSongResponse& page) { ShowSongIds(page.data); }})
      .Run();
}

void Popup_Setting::ShowSongIds(const std::vector<SongData>& songs) {
  popupSearchListId->Show(PickSongIds(songs));
  Hide();
}

// Changes the address alone: the access key is the one in the stored settings, and the playlist id
// is sent empty.
void Popup_Setting::ResetServer(const std::string& endpoint) {
  OnServerChanged.Raise(endpoint, SampleSettings::Load().accessKey, "");
  Hide();
}

void Popup_Setting::OnClick_RefreshToken() {
  LumoSDK::Instance()->GameService().Refresh([](const SdkResponse<RefreshResponse>& response) {
    if (!response.IsSuccess()) return Log::Error("Refresh token error: {}", response.ErrorMessage());
    Log::Info("Refresh token result:");
  });
}

void Popup_Setting::OnClick_Downloader() {
  // The flip starts from the copy that Show took, so the labels and the SDK are both set from the
  // same new value.
  useEngineDownloader = !useEngineDownloader;
  ShowDownloader();
  LumoSDK::Instance()->SetUseEngineDownloader(useEngineDownloader);
}

// The two labels name opposite choices: with the flag true they read "Engine WebRequest" and
// "switch to Async HTTP client".
void Popup_Setting::ShowDownloader() {
  txtDownloader->SetText(DownloaderName(useEngineDownloader));
  txtSwitchDownloader->SetText("switch to " + DownloaderName(!useEngineDownloader));
}

void Popup_Setting::OnClick_ClearCache() {
  Preferences::DeleteAll();
  SecureStore::DeleteAll();
  // Saving comes after the deletion and before the quit, so that the emptied preferences are
  // written out while the program still runs.
  Preferences::Save();
  Engine::Current().RequestQuit();
}

// Unlike the pages that TurnPage swaps, this one opens while contentMain stays active, so closing
// it only has to switch it off. The log of the previous download is cleared first.
void Popup_Setting::OnClick_ShowDownloadSong() {
  txtDownloadLog->SetText("");
  contentDownload->SetActive(true);
}

void Popup_Setting::OnClick_DownloadSong() {
  const std::string songId = ipfDownloadSongId->Text();
  if (Trim(songId).empty()) return;
  // The id is captured by value because the field may be edited before the song arrives. Each
  // content of the song then starts a download of its own, and a failed lookup becomes a line in
  // the log.
  const auto found = [this, songId](const SingleSongResponse& song) {
    for (const Content& content : song.ContentList()) DownloadFile(songId, content);
  };
  LumoSDK::Instance()->GetSong(songId, {this, &Popup_Setting::AddDownloadLine}, {this, found});
}

void Popup_Setting::DownloadFile(const std::string& songId, const Content& content) {
  // Pads the type to eight characters so that the log lines up: "midi" gets four spaces, while a
  // longer type is kept whole. Both callbacks hold copies of it, since they may run after this
  // method has returned. Lines appear in the order the answers come in.
  const std::string type = fmt::format("{:<8}", content.file_type);
  const auto failed = [this, type](const std::string& error) { AddDownloadLine("Error: " + type + ", " + error); };
  const auto arrived = [this, type](const DownloadInfo& file) {
    AddDownloadLine(
        fmt::format("Downloaded: {}, size: {:<16}, downloadTime: {}", type, file.Bytes.size(), file.DownloadedTime));
  };
  LumoSDK::Instance()->DownloadContent(content.slot_id, songId, {this, failed}, {this, arrived});
}

}  // namespace tessaly::content_sdk::sample
