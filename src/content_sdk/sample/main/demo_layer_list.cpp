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
  listing = std::make_unique<Object>();
  tokenUpdate.Stop();
  fromForm = false;
  pageToken = lastToken = "";
  btnLoadMore->SetActive(false);
  scrollRect->SetVerticalPosition(1);
}

void DemoLayer::OnSearch(const std::string& text) {
  if (!Trim(text).empty()) SearchWholeCatalog(text, "");
}

void DemoLayer::OnArtistSearch(ArtistItem& row) {
  SearchWholeCatalog(row.GetArtist().name, LumoSearchType::ARTIST_NAME);
}

void DemoLayer::SearchWholeCatalog(std::string searchKey, std::string searchType) {
  playlist.clear();
  serverUI->SetPlaylist("");
  GetSongList(std::move(searchKey), std::move(searchType));
}

void DemoLayer::GetSongList(std::string searchKey, std::string searchType) {
  ClearItem();
  RequestPage({.keyword = std::move(searchKey), .playlist = playlist, .type = std::move(searchType)});
}

void DemoLayer::OnSearchSongIds(const std::vector<std::string>& songIds) {
  ClearItem();
  RequestPage({.playlist = playlist, .songIds = songIds});
}

void DemoLayer::OnSearchAction(LumoSearchAction& action) {
  playlist.clear();
  ClearItem();
  fromForm = true;
  CanvasLoading::Show();
  const auto failed = [](const std::string& message) {
    Log::Error("{}", message);
    CanvasLoading::Hide();
  };
  action.OnError(failed).OnSuccess({listing.get(), [this](const SearchSongResponse& page) { ShowSongs(page); }}).Run();
}

void DemoLayer::OnClick_LoadMore() {
  if (HasNextPage()) RequestNextPage();
}

void DemoLayer::RequestNextPage() {
  // The cursor carries the search that it came from, so every later page is asked for as the plain list of the
  // playlist in force; after a page of artists, that gives a page of songs.
  fromForm = false;
  RequestPage({.playlist = playlist});
}

void DemoLayer::RequestPage(const SearchQuery& query) {
  const auto failed = [this, earlierToken = std::exchange(lastToken, pageToken)](const std::string& message) {
    lastToken = earlierToken;
    ConsoleLayer::Error("Search song failed, error: " + message);
    CanvasLoading::Hide();
  };
  LumoSearchAction(*LumoSDK::Instance(), query)
      .PageToken(pageToken)
      .OnError({listing.get(), failed})
      .OnSuccess({listing.get(), [this](const SearchSongResponse& page) { ShowSongs(page); }})
      .Run();
}

void DemoLayer::ShowSongs(const SearchSongResponse& page) {
  // Outside the form, the second page is had by pulling the list past its end, and the button appears with it.
  btnLoadMore->SetActive(!(fromForm ? page.paging.cursors.after : pageToken).empty());
  for (const SongData& song : page.data) {
    const Ref<SongItem> row = AddRow(itemRef, content, items);
    row->OnItemPlay.Add(this, &DemoLayer::OnItem_Play);
    row->OnItemInfo.Add(this, [this](SongItem& item) { popupSongInfo->Show(item.GetSongData()); });
    row->OnItemShowCache.Add(this, [this](SongItem& item) { popupSongCache->Show(item.DownloadInfoById()); });
    row->OnContentDownloaded.Add(this, &DemoLayer::OnItem_ContentDownloaded);
    row->SetNumber(int(items.size()));
    row->SetSongData(song);
  }
  FinishPage("Total songs", page.paging);
}

void DemoLayer::GetArtistList(const std::string& searchKey) {
  ClearItem();
  CanvasLoading::Show();
  const auto failed = [](const std::string& message) {
    ConsoleLayer::Error("Search Artist failed, error: " + message);
    CanvasLoading::Hide();
  };
  LumoSDK::Instance()->SearchArtist(searchKey, "", failed,
                                    {listing.get(), [this](const ArtistResponse& page) { ShowArtists(page); }});
}

void DemoLayer::ShowArtists(const ArtistResponse& page) {
  for (const Artist& artist : page.data) {
    const Ref<ArtistItem> row = AddRow(itemArtistRef, content, items);
    row->OnSearchClick.Add(this, &DemoLayer::OnArtistSearch);
    row->SetArtist(artist);
  }
  FinishPage("Total artists", page.paging);
}

void DemoLayer::FinishPage(std::string_view counter, const Paging& paging) {
  txtTotalSong->SetText(fmt::format("{}: {}", counter, items.size()));
  StartRoutine(cDelayRefreshUI(contentSizeFitter, 0.2f));
  tokenUpdate = StartRoutine(cDelayUpdateToken(0.3f, paging.cursors.after));
  CanvasLoading::Hide();
}

Routine DemoLayer::cDelayUpdateToken(float delay, std::string nextToken) {
  co_await Seconds(delay);
  pageToken = std::move(nextToken);
}

}  // namespace tessaly::content_sdk::sample
