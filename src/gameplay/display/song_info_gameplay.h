// The card that names the song before the first tap, with the player's best on it so far.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/binders/text_effect_binders.h"
#include "ui/binding/view_model.h"

namespace tessaly::gameplay {

/// The title and the artist scroll when they are too wide, by the same marquee as the song rows.
using TextMoving = ui::TextMovingBinder;

class SongInfoGameplay : public ui::ViewModelBehaviour {
 public:
  static void Reflect(Type<SongInfoGameplay>& type);

  void ShowInfo(int songId);
  void HideInfo() { GetNode().SetActive(false); }

 private:
  std::string songName, author;

  Ref<Label> score, difficulty;
  /// The crowns take the place of the stars once all of those are earned.
  Ref<Node> starGroup, crownGroup;
  std::vector<Ref<Image>> stars, crowns;
  std::shared_ptr<Sprite> starWhiteSprite, starGoldenSprite, crownWhiteSprite, crownGoldenSprite;
};

}  // namespace tessaly::gameplay
