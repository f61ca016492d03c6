// Presents one of the suggested songs with its artist, and leads to the catalog's suggestion tab.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class UISuggestionPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UISuggestionPopup>& type);

  void OnShow(const Values& args) override;
  void OnHide() override;

  void CloseClicked();
  void TryClicked();

 private:
  void ShowArtist(int artistId);
  void ShowSong(int songId);

  Ref<Label> singerName, songName;
  Ref<Image> cover;
  Ref<Node> particleObj;
};

}  // namespace tessaly::home
