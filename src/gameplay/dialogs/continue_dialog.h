// What the two offers to continue a lost run have in common: a countdown that gives the run up, and a rewarded video
// that saves it. The opener's callback 0 continues and callback 1 gives up. Back never closes one; it only hurries it.
#pragma once

#include "platform/animation/tween.h"
#include "platform/canvas/label.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::gameplay {

class ContinueDialog : public ui::UIHostDialog {
 public:
  static void Reflect(Type<ContinueDialog>& type);

  bool CanBackFunction() override;
  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHide() override;

  void OnClickRushTime();
  void OnBtnClickVideoAdsContinue();

 protected:
  virtual void Rush() = 0;
  virtual void StopCountdown() = 0;
  /// After a video that failed.
  virtual void ResumeCountdown() = 0;
  virtual void SetMessage(int textId) = 0;
  /// What callback 0 is told after a video.
  virtual Values VideoAnswer() const { return {}; }

  bool IsCounting() const { return phase == Phase::Counting; }
  /// A warning that fades away.
  void ShowMessage(int textId, float seconds);
  void Accept(Values answer) { Close(0, std::move(answer)); }
  void TimeUp();

  Ref<Label> WarningMessageText;
  /// Continues used in this run, this one included.
  int numContinue = 0;

 private:
  enum class Phase { Counting, WaitingForVideo, Closed };

  void OnFinishWatchVideo();
  void OnFailedWatchVideo();
  /// The same as a failed video, after showing the dialog again.
  void OnFailNetwork();
  void SetShown(bool shown);
  void Close(int callback, Values answer);

  Phase phase = Phase::Closed;
};

}  // namespace tessaly::gameplay
