// The two scenes that show song parameters: after a fetch of the remote configuration, and overridden by a sheet.
/// Its node needs a `Button`.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/records.h"
#include "content_sdk/sample/common/widgets.h"
#include "content_sdk/sample/popups/popup_song_info.h"
#include "platform/base/event.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout/layout.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class SongItemWithParam : public Component {
 public:
  static void Reflect(Type<SongItemWithParam>& type);

  /// The first value under exactly that key; empty when there is none.
  static std::string GetSongParam(const SongData& song, std::string_view key);
  const SongData& GetSongData() const { return songData; }
  void SetSongData(SongData song);

 private:
  void OnStarted() override;

  // Set by the template.
  Ref<Label> txtSongName, txtSongId, txtDiamondValue, txtBPMValue, txtTagValue;

  SongData songData;
};

/// Lists the catalog's first page once the SDK has been told of the remote configuration.
class OverrideSongParamFbDemo : public Component {
 public:
  static void Reflect(Type<OverrideSongParamFbDemo>& type);

  /// The SDK lives on into that scene.
  void OnClick_SwitchDemo(const std::string& sceneName);

 private:
  void OnCreated() override;
  void OnStarted() override { Initialize(); }
  void Initialize();
  void OnInitializationSuccess();
  void GetSongList(std::string searchKey);
  void ShowSongs(const SearchSongResponse& page);
  Routine cDelayUpdateToken(float delay, std::string nextToken);

  // Set by the template.
  Ref<Node> content;
  Ref<SongItemWithParam> itemRef;
  Ref<Label> txtServer, txtGameKey, txtPlaylist, txtTotalSong;
  Ref<SizeFitter> contentSizeFitter;

  std::vector<Ref<SongItemWithParam>> items;
  /// The cursor of the next page, the one the last page was asked for with, and the playlist searched ("" for all).
  std::string pageToken, lastToken, playlist;
};

/// A song's number, name and id. Its node needs a `Button`.
class SimpleSongItem : public Component {
 public:
  static void Reflect(Type<SimpleSongItem>& type);

  const std::shared_ptr<SongData>& GetSongData() const { return songData; }
  void SetSongData(SongData song, int number);
  void OnClick_Item() { OnClick.Raise(*this); }

  Event<SimpleSongItem&> OnClick;

 private:
  virtual void OnRowCreated() {}
  virtual void OnRowStarted() {}
  void OnCreated() final;
  void OnStarted() final { OnRowStarted(); }

  // Set by the template.
  Ref<Label> txtId, txtName;

  std::shared_ptr<SongData> songData;
};

class SongItem_OverridedParam : public SimpleSongItem {
 public:
  static void Reflect(Type<SongItem_OverridedParam>& type);

  void SetParamCount(int count) { txtParamCount->SetText("Param count: " + std::to_string(count)); }
  void SetOverrided(bool overridden) { txtOverrided->SetText(overridden ? "Overrided" : ""); }

 private:
  void OnRowCreated() override;

  // Set by the template.
  Ref<Label> txtParamCount, txtOverrided;
};

/// Hands a sheet to the SDK as overrides, then lists one playlist and marks the songs that it changed.
class OverrideSongParamCSVDemo : public Component {
 public:
  static void Reflect(Type<OverrideSongParamCSVDemo>& type);

  void OnClick_Back();
  void OnClick_OpenGoogleSheet();
  void OnClick_CopyGoogleSheet();

 private:
  void OnStarted() override;
  Routine DownloadOverrideData();
  void LoadSongList();
  void ShowSongs(const SearchSongResponse& page);
  void OnItemSelected(SimpleSongItem& row);

  // Set by the template.
  Ref<ServerUI> serverUI;
  Ref<Node> content;
  Ref<SongItem_OverridedParam> itemRef;
  Ref<Popup_SongInfo> popupSongInfo;

  std::vector<Ref<SongItem_OverridedParam>> items;
};

}  // namespace tessaly::content_sdk::sample
