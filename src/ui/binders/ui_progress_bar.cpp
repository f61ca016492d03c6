/*
 * Sizes or fills a bar's foreground by a value and remembers it, so that GaugeBinder can tween
 * from there.
 */
#include "ui/binders/ui_progress_bar.h"

namespace tessaly::ui {

REGISTER_CLASS(UIProgressBar);

void UIProgressBar::Reflect(Type<UIProgressBar>& table) {
  table.Field("foreground", &UIProgressBar::foreground)
      .Field("type", &UIProgressBar::type)
      .Field("maxWidth", &UIProgressBar::maxWidth);
}

void UIProgressBar::OnCreated() {
  // A foreground set by the template stays when there is no "FG" child.
  if (const Ref<Node> fill = GetNode().Find("FG")) foreground = fill;
  thumb = GetNode().Find("FGThumb");
}

void UIProgressBar::UpdateValue(float value) {
  CurrentValue = value;
  if (type == ImageType::Filled) {
    foreground->Get<Image>()->fillAmount = value;
  } else {
    foreground->place.sizeDelta.x = maxWidth * value;
  }
  // With maxWidth 200, 0.25 gives 50.
  if (thumb) thumb->place.sizeDelta.x = maxWidth * value;
}

}  // namespace tessaly::ui
