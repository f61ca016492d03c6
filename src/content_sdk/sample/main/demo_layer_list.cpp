// The main screen's list: its searches, its pages and its rows.
#include "content_sdk/sample/main/demo_layer.h"

#include "content_sdk/records.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tessaly::content_sdk::sample {

void DemoLayer::ClearItem() {
  // Kept against lost data: a destroyed row's song would play on, and its playback session would never be ended.
  StopPreview();
  DestroyRows(items);
  // Kept against a plainly wrong result: a page still on its way for the list that has gone would fill the new one.
  listing = std::make_unique<Object>();
}

void DemoLayer::OnSearch(const std::string& text) {
  if (Trim(text).empty()) return;
  playlist = pageToken = "";
  serverUI->SetPlaylist("");
  ClearItem();
  GetSongList(text, "");
}

void DemoLayer::OnArtistSearch(ArtistItem& row) {
  playlist = pageToken = "";
  serverUI->SetPlaylist("");
  ClearItem();
  GetSongList(row.Artist().name, LumoSearchType::ARTIST_NAME);
}

void DemoLayer::GetSongList(std::string searchKey, std::string searchType) {
  const std::string requested = pageToken;
  const auto failed = [this, earlierToken = std::exchange(lastToken, pageToken)](const std::string& message) {
    lastToken = earlierToken;
    ConsoleLayer::Error("Search song failed, error: " + message);
    CanvasLoading::Hide();
  };
  LumoSDK& sdk = *LumoSDK::Instance();
  LumoSearchAction search = searchType == LumoSearchType::NAME ? sdk.SearchSong_ByName(std::move(searchKey))
                            : searchType == LumoSearchType::ARTIST_NAME
                                ? sdk.SearchSong_ByArtistName(std::move(searchKey))
                                : sdk.SearchSong(std::move(searchKey));
  search.InPlaylist(playlist)
      .PageToken(pageToken)
      .OnError({listing.get(), failed})
      .OnSuccess({listing.get(), [this, requested](const SearchSongResponse& page) { ShowSongs(page, requested); }})
      .Run();
}

void DemoLayer::OnSearchSongIds(const std::vector<std::string>& songIds) {
  ClearItem();
  lastToken = "";
  const auto failed = [this](const std::string& message) {
    lastToken = "";
    ConsoleLayer::Error("Search song failed, error: " + message);
  };
  LumoSDK::Instance()
      ->SearchSong_ByIds(songIds)
      .InPlaylist(playlist)
      .OnError({listing.get(), failed})
      .OnSuccess({listing.get(), [this](const SearchSongResponse& page) { ShowSongs(page, pageToken, false); }})
      .Run();
}

void DemoLayer::OnSearch(LumoSearchAction& action) {
  playlist = pageToken = "";
  ClearItem();
  CanvasLoading::Show();
  const auto failed = [](const std::string& message) {
    Log::Error("{}", message);
    CanvasLoading::Hide();
  };
  action.OnError(failed)
      .OnSuccess(
          {listing.get(), [this](const SearchSongResponse& page) { ShowSongs(page, page.paging.cursors.after); }})
      .Run();
}

void DemoLayer::OnClick_LoadMore() {
  // Kept against a plainly wrong result: at the end of the list, or before the cursor of the page just come has been
  // taken, the button would ask for a page already shown and add its songs a second time.
  if (HasNextPage()) GetSongList();
}

void DemoLayer::ShowSongs(const SearchSongResponse& page, const std::string& buttonCursor, bool hideOverlay) {
  btnLoadMore->SetActive(!buttonCursor.empty());
  for (const SongData& song : page.data) {
    const Ref<SongItem> row = AddRow(itemRef, content, items);
    row->OnItemPlay.Add(this, &DemoLayer::OnItem_Play);
    row->OnItemInfo.Add(this, &DemoLayer::OnItem_Info);
    row->OnItemShowCache.Add(this, &DemoLayer::OnItem_ShowCache);
    row->OnContentDownloaded.Add(this, &DemoLayer::OnItem_ContentDownloaded);
    row->SetNumber(int(items.size()));
    row->SetSongData(song);
  }
  FinishPage("Total songs", page.paging, hideOverlay);
}

void DemoLayer::GetArtistList(const std::string& searchKey) {
  ClearItem();
  pageToken = "";
  btnLoadMore->SetActive(false);
  CanvasLoading::Show();
  const auto failed = [](const std::string& message) {
    ConsoleLayer::Error("Search Artist failed, error: " + message);
    CanvasLoading::Hide();
  };
  LumoSDK::Instance()->SearchArtist(searchKey, "", failed,
                                    {listing.get(), [this](const ArtistResponse& page) { ShowArtists(page); }});
}

void DemoLayer::ShowArtists(const ArtistResponse& page) {
  btnLoadMore->SetActive(false);
  for (const Artist& artist : page.data) {
    const Ref<ArtistItem> row = AddRow(itemArtistRef, content, items);
    row->OnSearchClick.Add(this, &DemoLayer::OnArtistSearch);
    row->Artist(artist);
  }
  FinishPage("Total artists", page.paging);
}

void DemoLayer::FinishPage(std::string_view counter, const Paging& paging, bool hideOverlay) {
  txtTotalSong->SetText(fmt::format("{}: {}", counter, items.size()));
  StartRoutine(cDelayRefreshUI(contentSizeFitter, 0.2f));
  StartRoutine(cDelayUpdateToken(0.3f, paging.cursors.after));
  if (hideOverlay) CanvasLoading::Hide();
}

Routine DemoLayer::cDelayUpdateToken(float delay, std::string nextToken) {
  co_await Seconds(delay);
  pageToken = std::move(nextToken);
}

}  // namespace tessaly::content_sdk::sample
