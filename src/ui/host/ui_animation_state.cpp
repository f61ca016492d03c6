/*
 * Turns the end of an animator clip into the steps that finish a show, hide or idle motion.
 * `OnStateFrame` hears the animator's steps, waits for the end of the clip that matches `type`,
 * and then informs the manager and the screen or dialog on the same node, as the flags ask.
 */
#include "ui/host/ui_animation_state.h"

#include "ui/host/ui_host.h"

namespace tessaly::ui {

REGISTER_CLASS(UIAnimationState);

std::string_view ClipName(UIAnimationType type) {
  constexpr std::string_view kNames[] = {"Show", "Hide", "Idle"};
  // The order must follow the enum, whose value is the index.
  return kNames[int(type)];
}

void AnimatorExtensions::EnableAndPlay(const Ref<Animator>& animator, std::string_view stateName) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(stateName);
}

void AnimatorExtensions::Disable(const Ref<Animator>& animator) {
  if (animator) animator->SetEnabled(false);
}

void UIAnimationState::Reflect(Type<UIAnimationState>& table) {
  table.Field("isResetDialogTransitionStatus", &UIAnimationState::isResetDialogTransitionStatus)
      .Field("isDequeueDialog", &UIAnimationState::isDequeueDialog)
      .Field("autoPlayIdle", &UIAnimationState::autoPlayIdle)
      .Field("type", &UIAnimationState::type);
}

void UIAnimationState::Init(UIAnimationType anim, bool resetDialogTransitionStatus, bool dequeueDialog) {
  type = anim;
  isResetDialogTransitionStatus = resetDialogTransitionStatus;
  isDequeueDialog = dequeueDialog;
}

void UIAnimationState::OnStateFrame(std::string_view clip, float normalizedTime) {
  // The animator goes on stepping a clip that is over, and its end is reported in every such frame.
  if (clip != ClipName(type) || normalizedTime < 1) return;
  if (!cachedUI) cachedUI = Get<UIHostBase>();
  UIHostBase& ui = *cachedUI;
  UIHost& host = *UIHost::Instance();
  // The transition ends before the queue runs, since requests wait while a dialog moves.
  if (ui.IsDialog() && isResetDialogTransitionStatus) host.EndDialogTransition(ui);
  if (ui.IsDialog() && isDequeueDialog) host.DequeueDialog();
  if (type == UIAnimationType::HIDE) {
    ui.OnHideComplete();
  } else if (type == UIAnimationType::SHOW) {
    ui.UnlockInput();
    ui.OnShowComplete();
  }
  // With type IDLE this starts the idle motion again at a reported end. A HIDE entry needs
  // `autoPlayIdle` off, or idling would follow the hide.
  if (autoPlayIdle && ui.motionIdle == UIMotion::CUSTOM_ANIMATOR_ANIMATION) host.DoAnimIdle(ui);
}

}  // namespace tessaly::ui
