/*
 * Carries a screen or dialog through the states of its motions and registers the bases for
 * reflection. The manager calls the hooks in pairs: the start of a show or hide sets `BUSY` and
 * takes readiness away, the end of a show sets `SHOW` with readiness, and the end of a hide sets
 * `HIDE`. Requests to hide go back to the manager, which runs the motion.
 */
#include "ui/host/ui_host_base.h"

#include "ui/host/ui_host.h"

namespace tessaly::ui {

REGISTER_CLASS(UIHostScreen);
REGISTER_CLASS(UIHostDialog);

void UIHostBase::Reflect(Type<UIHostBase>& type) {
  type.Base<ViewModelBehaviour>()
      .Field("IsPreload", &UIHostBase::IsPreload)
      .Field("motionShow", &UIHostBase::motionShow)
      .Field("motionHide", &UIHostBase::motionHide)
      .Field("motionIdle", &UIHostBase::motionIdle)
      .Field("animRoot", &UIHostBase::animRoot)
      .Field("showPosition", &UIHostBase::showPosition)
      .Field("animTime", &UIHostBase::animTime)
      .Method("HideMe", &UIHostBase::HideMe);
}

void UIHostBase::OnShow(const Values&) {
  // Done before the tween starts, since with `IsPreload` the motion waits for `OnPreloadCompleted`
  // while the node is already active.
  if (IsTween(motionShow)) UpdateAlpha(0);
  isReady = false;
  state = UIState::BUSY;
}

void UIHostBase::OnShowComplete() {
  isReady = true;
  state = UIState::SHOW;
}

void UIHostBase::OnHide() {
  if (IsTween(motionHide)) UpdateAlpha(1);
  isReady = false;
  state = UIState::BUSY;
}

void UIHostBase::OnHideComplete() { state = UIState::HIDE; }

void UIHostBase::HideMe() {
  IsDialog() ? UIHost::Instance()->HideDialog(UIType()) : UIHost::Instance()->HideScreen(UIType());
}

void UIHostBase::OnPreloadCompleted() {
  if (IsPreload) UIHost::Instance()->OnPreloadCompleted(*this);
}

void UIHostScreen::Reflect(Type<UIHostScreen>& type) {
  type.Base<UIHostBase>()
      .Field("useBackground", &UIHostScreen::useBackground)
      .Field("backgroundType", &UIHostScreen::backgroundType)
      .Field("useTouchEffect", &UIHostScreen::useTouchEffect)
      .Field("useBackgroundEffect", &UIHostScreen::useBackgroundEffect);
}

void UIHostDialog::Reflect(Type<UIHostDialog>& type) {
  type.Base<UIHostBase>()
      .Field("useCover", &UIHostDialog::useCover)
      .Field("useTouchEffect", &UIHostDialog::useTouchEffect)
      .Field("useBackgroundEffect", &UIHostDialog::useBackgroundEffect);
}

void UIHostDialog::Callback(int index, Values args) {
  // A copy, since the action may show this dialog again with other callbacks.
  const auto& actions = mCallbacks.Callbacks;
  // As `size_t` a negative index becomes huge, so one test guards both ends: with one callback
  // given, 1 and -1 both yield the default action.
  const UIAction action = size_t(index) < actions.size() ? actions[index] : UIAction();
  if (State() == UIState::SHOW) HideMe();
  action(args);
}

}  // namespace tessaly::ui
