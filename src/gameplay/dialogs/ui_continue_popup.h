// The full offer to continue, by a video or for diamonds, under a ring that runs down. Its one argument is the number
// of continues used; callback 0 is told the `Gameplay::ContinueType`.
#pragma once

#include "gameplay/dialogs/continue_dialog.h"
#include "platform/canvas/image.h"

namespace tessaly::gameplay {

class UIContinuePopup : public ContinueDialog {
 public:
  static void Reflect(Type<UIContinuePopup>& type);

  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHide() override;
  void OnHideComplete() override;
  Routine AnimationShow() override;
  Routine AnimationHide() override;

  void OnBtnClickDiamondsContinue();

 private:
  void Rush() override;
  void StopCountdown() override { cooldownSequence.Kill(); }
  void ResumeCountdown() override { Rush(); }
  void SetMessage(int textId) override { Set(WarningMessageID, textId); }
  Values VideoAnswer() const override;

  void SwitchCover(bool on);
  void StartCooldownNormal();
  /// Empties the ring from `fill` in `seconds`, and then gives the run up.
  void RunCooldown(float fill, float seconds);
  void ShowCooldown(float fill);

  std::string Title, Content;
  int DiamondsContinuePrice = 0;
  int WarningMessageID = 0;

  Ref<Node> PopupAnimation, FlarePivot;
  Ref<CanvasGroup> CoverNormal;
  Ref<Image> cooldownImage;

  /// Seconds: the whole countdown, and what is left of it.
  float MaxTimeCooldown = 3, remaining = 0;
  Tween cooldownSequence;
};

}  // namespace tessaly::gameplay
