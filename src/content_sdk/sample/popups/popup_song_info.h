// The popup that shows a song's record, as a tree or as JSON text, with the ids of the song and its artists.
#pragma once

#include <vector>

#include "content_sdk/records.h"
#include "content_sdk/sample/common/widgets.h"
#include "content_sdk/sample/popups/popup.h"
#include "content_sdk/sample/tree/json_tree.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

class Popup_SongInfo : public ScenePopup {
 public:
  static void Reflect(Type<Popup_SongInfo>& type);

  /// The record is shared: fetching the full song writes its contents into it.
  void Show(std::shared_ptr<SongData> song);
  void OnToggle_JsonUI(bool isOn);
  void OnClick_GetFullContent();

 private:
  void OnStarted() override {
    itemIdRef->GetNode().SetActive(false);
    OnToggle_JsonUI(true);
  }
  void OnFullSong(const SingleSongResponse& response);

  // Set by the template.
  Ref<Label> txtContent;
  Ref<Node> itemIdContent, songContentRaw, btnGetFullContent;
  Ref<ItemId> itemIdRef;
  Ref<SongDataJsonUI> songContentUI;

  std::vector<Ref<ItemId>> itemIds;
  std::shared_ptr<SongData> songData;
};

}  // namespace tessaly::content_sdk::sample
