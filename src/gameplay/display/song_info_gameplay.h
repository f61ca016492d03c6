// The card that names the song before the first tap, with the player's best on it so far.
#pragma once

#include "gameplay/display/text_moving.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"

namespace tessaly::gameplay {

class SongInfoGameplay : public Component {
 public:
  static void Reflect(Type<SongInfoGameplay>& type);

  void ShowInfo(int songId);
  void HideInfo() { GetNode().SetActive(false); }

 private:
  /// They scroll when they are too wide.
  Ref<TextMoving> songName, author;
  Ref<Label> score, difficulty;
  /// The crowns take the place of the stars once all of those are earned.
  Ref<Node> starGroup, crownGroup;
  std::vector<Ref<Image>> stars, crowns;
  std::shared_ptr<Sprite> starWhiteSprite, starGoldenSprite, crownWhiteSprite, crownGoldenSprite;
};

}  // namespace tessaly::gameplay
