/*
 * Switches the parts of the loading indicator and ends its waits. `Show` and `Hide` both set the
 * parts through `Setting`, while a wait either reports its progress in each frame or awaits a
 * routine, and then ends in `Finish`. The reflected references must be set before the first call.
 */
#include "ui/host/ui_activity.h"

#include "ui/loading/resource_factory.h"

namespace tessaly::ui {

REGISTER_CLASS(UIActivity);

void UIActivity::Reflect(Type<UIActivity>& type) {
  type.Field("loadingIcon", &UIActivity::loadingIcon)
      .Field("backgroundImage", &UIActivity::backgroundImage)
      .Field("loadingCover", &UIActivity::loadingCover)
      .Field("progressValue", &UIActivity::progressValue)
      .Field("tipText", &UIActivity::tipText);
}

void UIActivity::Show(const ActivityLook& look) {
  isLoading = true;
  Setting(look);
}

void UIActivity::Hide() {
  isLoading = false;
  // The other parts are off by default and the tip is empty, so this clears them all.
  Setting({.showIcon = false, .showCover = false});
}

void UIActivity::Setting(const ActivityLook& look) {
  loadingIcon->SetActive(look.showIcon);
  loadingCover->SetEnabled(look.showCover);
  backgroundImage->SetEnabled(look.showBackground);
  progressValue->SetEnabled(look.showProgress);
  ShowTip(look.tip);
}

void UIActivity::ShowImage(std::shared_ptr<Sprite> sprite) {
  backgroundImage->SetEnabled(true);
  OnLoadBackground(std::move(sprite));
}

void UIActivity::ShowImage(const std::string& spritePath) {
  backgroundImage->SetEnabled(true);
  ResourceFactory::LoadAsync<Sprite>(spritePath, {this, &UIActivity::OnLoadBackground});
}

Routine UIActivity::WaitTask(Routine routine) {
  const RoutineHandle work = StartRoutine(std::move(routine));
  co_await work;
  Finish();
}

void UIActivity::ShowProgress(float value) {
  progress = value;
  // The cast drops the fraction, so 0.999 shows as 99%.
  if (progressValue->IsEnabled()) ShowValue(fmt::format("{}%", int(progress * 100)));
}

void UIActivity::Finish() {
  Guarded("The loading indicator's callback", [this] { DoCallback(); });
  // Hiding comes after the callback, so it also takes down an indicator that the callback has just
  // shown.
  Hide();
}

}  // namespace tessaly::ui
