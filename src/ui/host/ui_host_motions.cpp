// How the manager moves screens and dialogs in and out.
#include "ui/base/ui_log.h"
#include "ui/base/ui_tweener.h"
#include "ui/host/ui_animation_state.h"
#include "ui/host/ui_host.h"

namespace tessaly::ui {
namespace {

/// Where a show starts and a hide ends, for each tween of `UIMotion`.
constexpr Vec2 ARR_SHOW_TARGET_POS[] = {{0, 0}, {2000, 2000}, {2000, 0}, {-2000, 0}, {0, -1000}, {0, 1000}};
constexpr Vec2 ARR_HIDE_TARGET_POS[] = {{0, 0}, {2000, 2000}, {-2000, 0}, {2000, 0}, {0, 1000}, {0, -1000}};

Vec2 GetTargetPosition(UIMotion motion, const Vec2 (&positions)[6]) { return positions[int(motion)]; }

/// Plays the clip when the motion is the animator's, and otherwise takes the animator out of the way.
bool PlayIfAnimated(UIHostBase& ui, UIMotion motion, UIAnimationType clip) {
  const bool animated = motion == UIMotion::CUSTOM_ANIMATOR_ANIMATION;
  animated ? AnimatorExtensions::EnableAndPlay(ui.animRoot, ClipName(clip)) : AnimatorExtensions::Disable(ui.animRoot);
  return animated;
}

/// Both tweeners get their callbacks anew, since a reused one keeps those of its last tween.
void StartTweens(UIHostBase& ui, UIMotion motion, Vec2 target, float fromAlpha, Callback<> onComplete) {
  Node& node = ui.GetNode();
  ui.UpdateAlpha(fromAlpha);
  if (motion != UIMotion::NONE) UITweener::Move(node, ui.animTime, target).SetOnUpdate({}).SetOnComplete({});
  UITweener::Alpha(node, ui.animTime, fromAlpha, 1 - fromAlpha).SetOnUpdate({}).SetOnComplete(std::move(onComplete));
}

/// A hook that throws must not leave the manager waiting for the end of a motion.
void CallHook(UIHostBase& ui, void (UIHostBase::*hook)()) {
  Guarded(ui.UIType(), [&] { (ui.*hook)(); });
}

Routine RunGuarded(UIHostBase& ui, Routine (UIHostBase::*motion)()) {
  try {
    co_await (ui.*motion)();
  } catch (const std::exception&) {
    LogCurrentException(ui.UIType());
  }
}

}  // namespace

// Kept against a stuck screen: a motion that `HideAllDialog` cut short would otherwise run on under the next one, end
// a later show as a hide or leave the dialog shown out of sight.
void UIHost::StopMotion(UIHostBase& ui) {
  UITweener::Stop(ui.GetNode(), UITweenType::MOVE);
  UITweener::Stop(ui.GetNode(), UITweenType::ALPHA);
  ui.scriptedMotion.Stop();
  ui.LockInput();
}

void UIHost::DoAnimShow(UIHostBase& ui) {
  StopMotion(ui);
  if (ui.motionShow == UIMotion::CUSTOM_ANIMATOR_ANIMATION) ui.UpdateAlpha(1);
  if (PlayIfAnimated(ui, ui.motionShow, UIAnimationType::SHOW)) return;
  if (ui.motionShow == UIMotion::CUSTOM_SCRIPT_ANIMATION) {
    ui.scriptedMotion = RunRoutine(&ui, DelayDequeueDialogShow(ui));
    return;
  }
  ui.GetNode().SetLocalPosition(GetTargetPosition(ui.motionShow, ARR_SHOW_TARGET_POS));
  StartTweens(ui, ui.motionShow, ui.showPosition, 0, {&ui, [this, &ui] { FinishTweenShow(ui); }});
}

void UIHost::FinishTweenShow(UIHostBase& ui) {
  // First, since anything below may begin this one's hide, which locks it again.
  ui.UnlockInput();
  CallHook(ui, &UIHostBase::OnShowComplete);
  OnShowUIComplete(ui);
  if (ui.IsDialog()) {
    EndDialogTransition(ui);
    DequeueDialog();
  } else {
    EndScreenTransition();
  }
  if (ui.IsAlive()) DoAnimIdle(ui);
}

void UIHost::BeginHide(UIHostBase& ui) {
  CallHook(ui, &UIHostBase::OnHide);
  OnHideUI(ui);
}

bool UIHost::StartCustomHide(UIHostBase& ui) {
  StopMotion(ui);
  if (PlayIfAnimated(ui, ui.motionHide, UIAnimationType::HIDE)) return true;
  if (IsTween(ui.motionHide)) return false;
  ui.scriptedMotion = RunRoutine(&ui, DelayDequeueDialogHide(ui));
  return true;
}

void UIHost::DoAnimHide(UIHostBase& ui) {
  if (StartCustomHide(ui)) return;
  const auto finish = [this, &ui] {
    FinishTweenHide(ui);
    if (!ui.IsDialog()) return;
    EndDialogTransition(ui);
    DequeueDialog();
  };
  StartTweens(ui, ui.motionHide, GetTargetPosition(ui.motionHide, ARR_HIDE_TARGET_POS), 1, {&ui, finish});
}

void UIHost::DoAnimHideWithoutTime(UIHostBase& ui) {
  if (StartCustomHide(ui)) return;
  ui.UpdateAlpha(0);
  FinishTweenHide(ui);
  if (ui.IsAlive()) ui.GetNode().SetActive(false);
}

void UIHost::FinishTweenHide(UIHostBase& ui) {
  ui.GetNode().place.position = GetTargetPosition(ui.motionHide, ARR_HIDE_TARGET_POS);
  CallHook(ui, &UIHostBase::OnHideComplete);
  OnHideUIComplete(ui);
  // A listener may have shown the screen again.
  if (ui.IsAlive() && !ui.IsDialog() && ui.State() == UIState::HIDE) ui.GetNode().SetActive(false);
}

void UIHost::DoAnimIdle(UIHostBase& ui) {
  if (PlayIfAnimated(ui, ui.motionIdle, UIAnimationType::IDLE)) return;
  if (ui.motionIdle == UIMotion::CUSTOM_SCRIPT_ANIMATION) {
    ui.scriptedMotion = RunRoutine(&ui, DelayDequeueDialogIdle(ui));
  } else if (ui.motionIdle > UIMotion::HIDDEN) {
    UILog::LogWarning("UIHost does not support simple tween animation for idle yet!");
  }
}

Routine UIHost::DelayDequeueDialogShow(UIHostBase& ui) {
  co_await RunGuarded(ui, &UIHostBase::AnimationShow);
  EndDialogTransition(ui);
  SettleDialogLoading();
  ui.UnlockInput();
  // Waiting requests stay until the end of the next motion.
  ui.OnShowComplete();
}

Routine UIHost::DelayDequeueDialogHide(UIHostBase& ui) {
  co_await RunGuarded(ui, &UIHostBase::AnimationHide);
  EndDialogTransition(ui);
  CallHook(ui, &UIHostBase::OnHideComplete);
  // Kept ahead of the queue against a stuck screen: its next request may show this dialog again, which would then be
  // put out of sight in the middle of its show, and that show would never end.
  if (ui.IsAlive() && ui.State() == UIState::HIDE) ui.GetNode().SetActive(false);
  if (ui.IsDialog()) DequeueDialog();
}

Routine UIHost::DelayDequeueDialogIdle(UIHostBase& ui) {
  co_await RunGuarded(ui, &UIHostBase::AnimationIdle);
  EndDialogTransition(ui);
  if (ui.IsDialog()) DequeueDialog();
}

}  // namespace tessaly::ui
