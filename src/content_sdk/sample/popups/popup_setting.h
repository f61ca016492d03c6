// The developer's tools of the main screen, on one panel with a few pages.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/constants.h"
#include "content_sdk/records.h"
#include "content_sdk/sample/popups/popup.h"
#include "content_sdk/sample/popups/small_popups.h"
#include "platform/base/event.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/controls/toggle.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class Popup_Setting : public ScenePopup {
 public:
  static void Reflect(Type<Popup_Setting>& type);

  void Show();

  void OnClick_SearchShow() { TurnPage(contentMain, contentSearch); }
  void OnClick_ContentSearch() { TurnPage(contentSearch, contentMain); }
  void OnClick_SearchArtistShow() { TurnPage(contentMain, contentSearchArtist); }
  void OnClick_NotesShow();
  void OnClick_CloseNotes() { TurnPage(contentNotes, contentMain); }
  void OnClick_ShowDownloadSong();
  void OnClick_CloseDownloadSong() { contentDownload->SetActive(false); }

  /// By name; or else by id, which looks the name up first.
  void OnClick_Search();
  void OnClick_SearchArtist();
  void OnClick_SearchSongIds();
  void OnClick_ResetServerLumo_Pro() { ResetServer(LumoConstant::API_BASE_URL()); }
  void OnClick_ResetServerLumo_Staging() { ResetServer(LumoConstant::API_BASE_URL_STAGING()); }
  void OnClick_ResetServerLumo_Dev() { ResetServer(LumoConstant::API_BASE_URL_DEV()); }
  void OnClick_RefreshToken();
  void OnClick_Downloader();
  /// Changes the caption alone.
  void OnToggle_CDN(bool on) { txtCDN->SetText(on ? "CDN on - FLEX" : "CDN off - AWS"); }
  /// Deletes every preference and secret in the data folder, and quits.
  void OnClick_ClearCache();
  void OnClick_DownloadSong();

  Event<const std::string&> OnSearch, OnSearchArtist;
  /// The server's base address, the access key and the playlist's id.
  Event<const std::string&, const std::string&, const std::string&> OnServerChanged;

 private:
  static void TurnPage(const Ref<Node>& from, const Ref<Node>& to);
  void Submit(const Event<const std::string&>& search, const std::string& text);
  void ResetServer(const std::string& endpoint);
  void ShowDownloader();
  void ShowSongIds(const std::vector<SongData>& songs);
  Routine DownloadServerConfig();
  void DownloadFile(const std::string& songId, const Content& content);
  void AddDownloadLine(const std::string& line) { txtDownloadLog->SetText(txtDownloadLog->Text() + line + "\n"); }

  // Set by the template.
  Ref<Node> contentMain, contentSearch, contentSearchArtist, contentNotes, contentDownload;
  Ref<InputField> ipfSongName, ipfSongId, ipfArtistName, ipfNotes, ipfDownloadSongId;
  Ref<Label> txtDownloader, txtSwitchDownloader, txtCDN, txtDownloadLog;
  Ref<Toggle> tglCDN;
  Ref<Popup_SearchListId> popupSearchListId;

  bool useEngineDownloader = false;
};

}  // namespace tessaly::content_sdk::sample
