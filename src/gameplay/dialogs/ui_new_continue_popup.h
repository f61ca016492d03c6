// The small offer to continue: a panel of one tile's size over the lane of the lost tile, with only a video to choose.
// Its arguments are the lane (int), the perfect line's height on the screen (float) and the continues used (int).
#pragma once

#include "gameplay/dialogs/continue_dialog.h"
#include "platform/canvas/image.h"

namespace tessaly::gameplay {

/// Fills the image of its node.
class ImageFill : public Component {
 public:
  /// Only a value that differs from the image's own is set.
  void SetFill(float value);

 private:
  void OnCreated() override { img = Get<Image>(); }

  Ref<Image> img;
  float fill = 0;
};

class UINewContinuePopup : public ContinueDialog {
 public:
  static void Reflect(Type<UINewContinuePopup>& type);

  void OnShow(const Values& args) override;

 private:
  void OnCreated() override;
  void Rush() override;
  void StopCountdown() override { countdownCor.Stop(); }
  void ResumeCountdown() override;
  void SetMessage(int textId) override;

  void ReadArguments(const Values& args);
  void PlaceOver(int lane, float screenY);
  Routine CountDownTimer();

  Ref<Node> contRect;
  Ref<ImageFill> imageFill;

  RoutineHandle countdownCor;
  /// Seconds: used so far, in all, and what one rush adds.
  float currentTimeCooldown = 0, maxTimeCooldown = 3, rushTimeAddition = 0;
  /// A tile's size under the root of the interface, whose sides are a share of the design frame's.
  float realTileWidth = 0, realTileHeight = 0;
  float wRatio = 1, hRatio = 1;
};

}  // namespace tessaly::gameplay
