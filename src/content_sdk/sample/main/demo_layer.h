// The sample app's main screen: it logs in, lists and searches the catalog, previews songs and switches servers, all
// through the SDK's public interface.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/lumo_search_action.h"
#include "content_sdk/playback/session.h"
#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sample/common/widgets.h"
#include "content_sdk/sample/main/song_item.h"
#include "content_sdk/sample/popups/popup_app_info.h"
#include "content_sdk/sample/popups/popup_search.h"
#include "content_sdk/sample/popups/popup_setting.h"
#include "content_sdk/sample/popups/popup_song_info.h"
#include "content_sdk/sample/popups/small_popups.h"
#include "content_sdk/search_query.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout/layout.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class DemoLayer : public Component, public DemoSharedData {
 public:
  static void Reflect(Type<DemoLayer>& type);

  void OnClick_AppInfo() { popupAppInfo->Show(); }
  void OnClick_Setting() { popupSetting->Show(); }
  void OnClick_Server();
  void OnClick_SwitchDemo() { popupOtherDemo->Show(); }
  void OnClick_Search() { popupSearch->Show(); }
  void OnClick_LoadMore();

  /// The choice is stored only once the server has accepted it.
  void OnServerChanged(const std::string& endpoint, const std::string& gameKey, const std::string& playlistId);

 private:
  void OnCreated() override;
  void OnStarted() override;
  void InitializeLumo();
  void OnInitializationSuccess();
  void OnInitaliationFailure(const std::string& reason);
  static void OnlogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);
  static void SetVelUserId();
  static void OnInitialized(const std::optional<SdkResponse<InitResponse>>& answer);
  static void OnSearchSong(const SdkResponse<SearchSongResponse>& answer);
  static void OnSearchArtist(const SdkResponse<ArtistResponse>& answer);
  static void OnGetSong(const SdkResponse<SingleSongResponse>& answer);
  static void OnDownloadContent(const SdkResponse<DownloadInfo>& answer);
  Routine InitializeFirebaseConfig();
  Routine cUpdateUI();

  // The list, in demo_layer_list.cpp.
  void OnSearch(const std::string& text);
  void OnSearch(LumoSearchAction& action);
  void OnSearchSongIds(const std::vector<std::string>& songIds);
  void OnArtistSearch(ArtistItem& row);
  /// Appends the page at `pageToken` of that search in the playlist in force; two empty texts ask for the plain list.
  void GetSongList(std::string searchKey = "", std::string searchType = "");
  void GetArtistList(const std::string& searchKey);
  bool HasNextPage() const { return !pageToken.empty() && pageToken != lastToken; }
  /// The load-more button shows when `buttonCursor` is not empty.
  void ShowSongs(const SearchSongResponse& page, const std::string& buttonCursor, bool hideOverlay = true);
  void ShowArtists(const ArtistResponse& page);
  void FinishPage(std::string_view counter, const Paging& paging, bool hideOverlay = true);
  Routine cDelayUpdateToken(float delay, std::string nextToken);
  void ClearItem();

  // The preview.
  void OnItem_Play(SongItem& row);
  void OnItem_Info(SongItem& row) { popupSongInfo->Show(row.GetSongData()); }
  void OnItem_ShowCache(SongItem& row) { popupSongCache->Show(row.DownloadInfoById()); }
  void OnItem_ContentDownloaded(SongItem& row);
  Routine cPlayAudio(Ref<SongItem> row);
  void StopPreview();

  // Set by the template.
  Ref<Popup_SongCache> popupSongCache;
  Ref<Popup_SongInfo> popupSongInfo;
  Ref<Popup_Setting> popupSetting;
  Ref<Popup_SearchListId> popupSearchListId;
  Ref<Popup_OtherDemo> popupOtherDemo;
  Ref<Popup_Search> popupSearch;
  Ref<Popup_AppInfo> popupAppInfo;
  Ref<Node> content, btnLoadMore;
  Ref<SongItem> itemRef;
  Ref<ArtistItem> itemArtistRef;
  Ref<ServerUI> serverUI;
  Ref<AudioSource> audioSource;
  Ref<Label> txtLoadMore, txtTotalSong;
  Ref<SizeFitter> contentSizeFitter;
  Ref<ScrollView> scrollRect;

  std::vector<Ref<Component>> items;
  /// Owns the callbacks of the list on show, so that a late answer for an earlier list is dropped.
  std::unique_ptr<Object> listing = std::make_unique<Object>();
  std::string pageToken;  ///< Of the next page.
  std::string lastToken;  ///< Of the page last asked for.
  std::string playlist;

  Ref<SongItem> playingItem;
  RoutineHandle audioLoad;
  std::shared_ptr<Session> session;
};

}  // namespace tessaly::content_sdk::sample
