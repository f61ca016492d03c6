// What a new player sees in place of the home screen: the first song with its Play button, under the intro.
#pragma once

#include "home/intro/catalog_intro.h"
#include "platform/canvas/image.h"
#include "ui/binders/localization_binders.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::songs {
struct SongDataModel;
}

namespace tessaly::home {

class UIFirstUse : public ui::UIHostScreen {
 public:
  static void Reflect(Type<UIFirstUse>& type);

  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  /// Back never leaves the intro; on its last page it closes it.
  bool CanBackFunction() override;
  bool IsClearMainScreenQueue() override { return true; }

  /// Starts the tutorial. Does nothing when the catalog lacks the first song.
  void PlaySong();

 private:
  void ShowFirstSong();
  void ShowBattleVariant(bool battle);
  void CheckAbtestPolish();

  Ref<Label> songName;
  Ref<CatalogIntro> intro;
  Ref<Image> coverImage;
  Ref<ui::LocalizeBinder> Title, Des;
  std::vector<Ref<Node>> NormalCover;
  Ref<Node> BattleCover;
  /// For the polished variant.
  Ref<Label> titleTxt, playTxt;
  Ref<Animator> anim;
  /// For the variant with a disc.
  Ref<Image> circle;
  std::shared_ptr<Sprite> full_cover;

  std::shared_ptr<songs::SongDataModel> song;
};

}  // namespace tessaly::home
