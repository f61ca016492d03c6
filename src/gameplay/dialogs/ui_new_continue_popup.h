// The small offer to continue: a panel of one tile's size over the lane of the lost tile, with only a video to choose.
// Its arguments are the lane (int), the perfect line's height on the screen (float) and the continues used (int).
#pragma once

#include "gameplay/dialogs/continue_dialog.h"
#include "platform/canvas/image.h"

namespace tessaly::gameplay {

/// Fills the image of its node.
class ImageFill : public Component {
 public:
  void SetFill(float value) const { Get<Image>()->fillAmount = value; }
};

class UINewContinuePopup : public ContinueDialog {
 public:
  static void Reflect(Type<UINewContinuePopup>& type);

  void OnShow(const Values& args) override;

 private:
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
  /// Seconds: used so far, and in all.
  float currentTimeCooldown = 0, maxTimeCooldown = 3;
};

}  // namespace tessaly::gameplay
