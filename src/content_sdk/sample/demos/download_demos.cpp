/*
 * Runs two download screens as routines that wait on the SDK's callbacks. The first waits for the
 * SDK to start, lists songs page by page and fetches an MP3 when a row is tapped. The second fills
 * a text field with ids from a sheet, looks them all up in one search and then downloads their
 * files one after another. Each SdkCall lends its error and success callbacks to the SDK, is
 * awaited, and must be checked with Succeeded before its Data is read. The handles pageRequest and
 * run keep a second listing or batch from starting over an unfinished one.
 */
#include "content_sdk/sample/demos/download_demos.h"

#include "content_sdk/constants.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/pattern.h"
#include "platform/reflect/reflect.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

REGISTER_CLASS(SimpleSongItem_DownloadMp3);

void SimpleSongItem_DownloadMp3::Reflect(Type<SimpleSongItem_DownloadMp3>& type) {
  type.Field("txtName", &SimpleSongItem_DownloadMp3::txtName)
      .Field("txtId", &SimpleSongItem_DownloadMp3::txtId)
      .Field("txtStatus", &SimpleSongItem_DownloadMp3::txtStatus)
      .Method("OnDownloadClick", &SimpleSongItem_DownloadMp3::OnDownloadClick);
}

void SimpleSongItem_DownloadMp3::SongData(content_sdk::SongData song) {
  songData = std::move(song);
  txtId->SetText("Id: " + songData.id);
  txtName->SetText(fmt::format("{}. {}", number, songData.name));
}

// A progress of 0.5 reads "Downloading 50%".
void SimpleSongItem_DownloadMp3::Progress(float progress) {
  txtStatus->SetText("Downloading " + FormatNumber(progress * 100, "#0") + "%");
}

REGISTER_CLASS(DownloadMp3Demo);

void DownloadMp3Demo::Reflect(Type<DownloadMp3Demo>& type) {
  type.Field("content", &DownloadMp3Demo::content)
      .Field("itemRef", &DownloadMp3Demo::itemRef)
      .Field("txtTotalSong", &DownloadMp3Demo::txtTotalSong)
      .Field("txtServer", &DownloadMp3Demo::txtServer)
      .Field("txtGameKey", &DownloadMp3Demo::txtGameKey)
      .Method("OnClick_LoadMore", &DownloadMp3Demo::OnClick_LoadMore)
      .Method("OnClick_Back", &DownloadMp3Demo::OnClick_Back);
}

void DownloadMp3Demo::OnStarted() {
  txtServer->SetText(LumoConstant::API_BASE_URL());
  txtGameKey->SetText(MaskKey(LumoSDK::Instance()->AccessKey()));
  LumoSDK::Instance()->Initialize();
  // The handle covers both the wait for the SDK and the first page, so Load More does nothing
  // until that page has been handled.
  pageRequest = StartRoutine(ListWhenInitialized());
}

Routine DownloadMp3Demo::ListWhenInitialized() {
  // Checks the state every 0.1 s. Values 0 to 100 of the counter each allow one pause, so it gives
  // up after 101 pauses, about 10.1 s, and ends without listing anything.
  for (int pauses = 0; LumoSDK::Instance()->CurrentInitState() != InitState::Successful; ++pauses) {
    if (pauses > 100) co_return Log::Error("LumoSDK initialize is failed");
    co_await Seconds(0.1f);
  }
  Log::Info("LumoSDK is initialized!");
  co_await GetSongList();
}

void DownloadMp3Demo::OnClick_LoadMore() {
  // Kept against a plainly wrong result: after the last page, or while a page is on its way, the press would ask for a
  // page already listed and add its songs a second time.
  if (!listedAll && pageRequest.IsDone()) pageRequest = StartRoutine(GetSongList());
}

void DownloadMp3Demo::OnClick_Back() { LeaveForScene(kMainScene); }

// Asks for the page at pageToken and adds its songs below those already listed. A failure returns
// before the token changes, so the next press of Load More asks for the same page again.
Routine DownloadMp3Demo::GetSongList() {
  const SdkCall<SearchSongResponse> page;
  LumoSDK::Instance()->Search({.pageToken = pageToken}, page.OnError(), page.OnSuccess());
  co_await page;
  if (!page.Succeeded()) co_return Log::Error("Search song failed, error: {}", page.ErrorText());

  pageToken = page.Data().paging.cursors.after;
  // An empty cursor marks the last page. Without this flag the empty token would start the listing
  // again from the first page.
  listedAll = pageToken.empty();
  std::string names;
  for (const SongData& song : page.Data().data) {
    const Ref<Row> row = AddRow(itemRef, content, items);
    row->OnItemClick.Add(this, &DownloadMp3Demo::OnItemClick);
    // Must come before SongData, which builds the name label from the number. Numbers run on from
    // page to page because items is not cleared between them.
    row->Number(int(items.size()));
    row->SongData(song);
    names += "\t" + song.name + "\n";
  }
  txtTotalSong->SetText(fmt::format("Total songs: {}", items.size()));
  Log::Info("Search song result:\n{}", names);
}

Routine DownloadMp3Demo::cDownloadMp3(Ref<Row> row) {
  // Copies, because they are used after two waits, during which the row could be given another
  // song.
  const std::string id = row->SongData().id, name = row->SongData().name;
  const auto song = RequestSong(id);
  co_await song;
  std::string slot;
  if (song.Succeeded()) {
    Log::Info("Get song successfully, songName: {}", name);
    for (const Content& file : song.Data().ContentList()) {
      // The loop does not stop at a match, so the last MP3 in the list is the one used.
      if (file.file_type == "MP3") slot = file.slot_id;
    }
  } else {
    Log::Error("Get song, songName: {}, error: {}", name, song.ErrorText());
  }

  const SdkCall<DownloadInfo> mp3;
  // Progress goes straight to the row while this routine waits, and FinishStatus later overwrites
  // it in the same label.
  LumoSDK::Instance()->DownloadContent(slot, id, mp3.OnError(), mp3.OnSuccess(), {row.Get(), &Row::Progress});
  co_await mp3;
  if (!mp3.Succeeded()) {
    Log::Error("Download MP3 failed, songName:{}, error: {}", name, mp3.ErrorText());
    co_return row->FinishStatus("Download failed");
  }
  const DownloadInfo& file = mp3.Data();
  const int size = int(file.Bytes.size());
  Log::Info("Download MP3 successfully, songName: {}, size: {}, save to localPath: {}", name, size,
            ToFileAddress(file.LocalPath));
  // A file of 900 bytes that took 1340 ms reads "Download time: 1.3s, size: 900bytes".
  row->FinishStatus("Download time: " + FormatMilliseconds(file.DownloadedTime) + ", size: " + FormatSize(size));
}

REGISTER_CLASS(SongItem_Status);

void SongItem_Status::Reflect(Type<SongItem_Status>& type) {
  type.Field("txtName", &SongItem_Status::txtName)
      .Field("txtStatus", &SongItem_Status::txtStatus)
      .Field("txtProgress", &SongItem_Status::txtProgress)
      .Field("imgBackground", &SongItem_Status::imgBackground)
      .Field("colorNormal", &SongItem_Status::colorNormal)
      .Field("colorDownloading", &SongItem_Status::colorDownloading)
      .Field("colorError", &SongItem_Status::colorError)
      .Field("colorSuccess", &SongItem_Status::colorSuccess);
}

void SongItem_Status::SetSongData(SongData song, int index) {
  songData = std::move(song);
  txtName->SetText(fmt::format("{}.  {}\n{}", index, songData.name, songData.id));
}

// An inactive row drops the text, so its label keeps the last progress written while it was
// active.
void SongItem_Status::SetProgress(const std::string& text) {
  if (GetNode().IsActive()) txtProgress->SetText("Progress: " + text);
}

// Sets only the background; status and progress texts stay as they are. Normal, the one value not
// tested for, takes the last branch.
void SongItem_Status::SetResult(Result result) {
  imgBackground->color = result == Result::Downloading ? colorDownloading
                         : result == Result::Error     ? colorError
                         : result == Result::Success   ? colorSuccess
                                                       : colorNormal;
}

REGISTER_CLASS(DownloadSongsDemo);

void DownloadSongsDemo::Reflect(Type<DownloadSongsDemo>& type) {
  type.Field("ipfSongIds", &DownloadSongsDemo::ipfSongIds)
      .Field("content", &DownloadSongsDemo::content)
      .Field("itemRef", &DownloadSongsDemo::itemRef)
      .Field("txtServer", &DownloadSongsDemo::txtServer)
      .Field("txtGameKey", &DownloadSongsDemo::txtGameKey)
      .Method("OnClick_Download", &DownloadSongsDemo::OnClick_Download)
      .Method("OnClick_Back", &DownloadSongsDemo::OnClick_Back);
}

void DownloadSongsDemo::OnStarted() {
  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  std::string endpoint = Preferences::GetString(KEY_ENDPOINT), gameKey = SecureStore::GetString(KEY_GAMEKEY);
  // A stored value wins, and one of nothing but spaces counts as missing. The key and the endpoint
  // fall back separately, so a stored endpoint can be paired with the SDK's own key.
  if (Trim(gameKey).empty()) gameKey = sdk->AccessKey();
  if (Trim(endpoint).empty()) endpoint = LumoConstant::API_BASE_URL();
  txtServer->SetText(endpoint);
  txtGameKey->SetText(MaskKey(gameKey));

  sdk->OnInitializationFailure.Add(this, [](const std::string& error) { Log::Error("{}", error); });
  // Given before Initialize, so that the SDK starts with the same server and key that the labels
  // show.
  sdk->SetEndpoint(endpoint, gameKey);
  sdk->SetEnableFirebaseAnalytics(false);
  sdk->Initialize();
  // Runs alongside the SDK's start and does not wait for it, as the sheet is fetched by a request
  // of its own.
  StartRoutine(DownloadServerConfig());
}

Routine DownloadSongsDemo::DownloadServerConfig() {
  CanvasLoading::Show();
  const WebRequest sheet = RequestSheet(SampleSettings::Load().songSheet);
  co_await sheet;
  // Comes before the check for failure, so that a failed request lifts the overlay too. The text
  // field then keeps what it held.
  CanvasLoading::Hide();
  if (sheet.Failed()) co_return;
  std::string ids;
  for (const std::string& id : FifthColumn(sheet.Text())) ids += id + "\n";
  ipfSongIds->SetText(ids);
}

void DownloadSongsDemo::OnClick_Back(const std::string& sceneName) { LeaveForScene(sceneName); }

void DownloadSongsDemo::OnClick_Download() {
  // Kept against a crash: a second run would destroy the rows that the first one is still filling in.
  if (run.IsRunning()) return;
  std::vector<std::string> ids;
  // Takes one id from each line and skips blank ones, such as the one after the final line break
  // that DownloadServerConfig writes. The text " a1 \n\nb2\n" gives "a1" and "b2".
  for (const std::string& line : Split(ipfSongIds->Text(), '\n')) {
    if (!Trim(line).empty()) ids.push_back(Trimmed(line));
  }
  run = StartRoutine(DownloadAll(std::move(ids)));
}

// Clears the old rows first, so a failed search leaves the list empty. After a good search every
// song gets its row before the first download begins. The ids are taken by value because the
// routine outlives the click that started it.
Routine DownloadSongsDemo::DownloadAll(std::vector<std::string> songIds) {
  using Result = SongItem_Status::Result;
  DestroyRows(songItems);
  CanvasLoading::Show();
  const SdkCall<SearchSongResponse> search;
  LumoSDK::Instance()
      ->SearchSong_ByIds(std::move(songIds))
      .OnError(search.OnError())
      .OnSuccess(search.OnSuccess())
      .Run();
  co_await search;
  CanvasLoading::Hide();
  if (!search.Succeeded()) co_return Log::Error("{}", search.ErrorText());

  int index = 0;
  // Numbering starts at 0 here, unlike a count of songs.
  for (const SongData& song : search.Data().data) AddRow(itemRef, content, songItems)->SetSongData(song, index++);
  // This loop stays inside songItems across its waits, so rows must not be added or removed until
  // it ends. OnClick_Download keeps to that by refusing to start while run is active.
  for (const Ref<SongItem_Status>& row : songItems) {
    row->SetResult(Result::Downloading);
    const bool success = co_await DownLoad(row);
    row->SetResult(success ? Result::Success : Result::Error);
    // The pause follows the last song too, so the button stays without effect for one more second
    // after it.
    co_await Seconds(1);
  }
}

// Downloads each file of one song in turn and writes a status line for each. A failed file does
// not stop the rest, but it makes the result false for the whole song.
Task<bool> DownloadSongsDemo::DownLoad(Ref<SongItem_Status> row) {
  const auto song = RequestSong(row->GetSongData().id);
  co_await song;
  // A blank error adds no line of its own. The row then shows only "Content is null", which is
  // also written when the request itself failed.
  if (!song.Succeeded() && !Trim(song.ErrorText()).empty()) row->AddStatus(song.ErrorText());
  if (!song.Succeeded() || !song.Data().contents) {
    row->AddStatus("Content is null");
    co_return false;
  }

  // A progress of 0.5 reads "Progress: 50.000%".
  const auto advanced = [row](float progress) { row->SetProgress(FormatNumber(progress * 100, "#0.000") + "%"); };
  // Starts as true, so a song whose list of files is present but empty counts as a success.
  bool success = true;
  int totalTime = 0;
  for (const Content& slot : *song.Data().contents) {
    const SdkCall<DownloadInfo> file;
    LumoSDK::Instance()->DownloadContent(slot.slot_id, row->GetSongData().id, file.OnError(), file.OnSuccess(),
                                         {row.Get(), advanced});
    co_await file;
    success = success && file.Succeeded();
    // Only files that arrived add to the time. With 800 ms, a failure and 540 ms, the total is
    // 1340, shown as "1.3s", and the result is false.
    if (file.Succeeded()) totalTime += file.Data().DownloadedTime;
    row->AddStatus(file.Succeeded() ? fmt::format("Time: {}", file.Data().DownloadedTime) : file.ErrorText());
  }
  row->AddStatus("totalTime: " + FormatMilliseconds(totalTime));
  co_return success;
}

}  // namespace tessaly::content_sdk::sample
