#include "ui/widgets/button_feedback.h"

#include "platform/animation/tween.h"
#include "platform/canvas/controls/button.h"

namespace tessaly::ui {

REGISTER_CLASS(EffectButtonCtrl);
REGISTER_CLASS(ButtonTintHelper);

void EffectButtonCtrl::Reflect(Type<EffectButtonCtrl>& type) {
  type.Field("colorTint", &EffectButtonCtrl::colorTint)
      .Field("objBtnScale", &EffectButtonCtrl::objBtnScale)
      .Field("graphicColor", &EffectButtonCtrl::graphicColor)
      .Field("duration", &EffectButtonCtrl::duration)
      .Field("overrideColor", &EffectButtonCtrl::overrideColor)
      .Field("scaleAdd", &EffectButtonCtrl::scaleAdd);
}

void EffectButtonCtrl::Init() {
  if (!objBtnScale) objBtnScale = &GetNode();
  if (!graphicColor) graphicColor = Get<Graphic>();
  currentScale = objBtnScale->place.scale;
  if (!graphicColor) return;
  normalColor = graphicColor->color;
  currentA = normalColor.a;
}

void EffectButtonCtrl::OnMyPress() {
  Show(colorTint, currentScale + scaleAdd);
  OnMyEnter();
}

void EffectButtonCtrl::OnMyReturn() {
  Show(normalColor, currentScale);
  OnMyExit();
}

void EffectButtonCtrl::Show(Color color, Vec2 scale) {
  if (overrideColor && graphicColor) graphicColor->color = color;
  Tween::KillAll(&*objBtnScale);
  Tween::Scale(objBtnScale, scale, duration).Unscaled();
}

void EffectButtonCtrl::FadeTo(float alpha) {
  if (!graphicColor) return;
  Tween::KillAll(graphicColor.Get());
  Tween::Fade(graphicColor, alpha, duration).Unscaled();
}

void ButtonTintHelper::Reflect(Type<ButtonTintHelper>& type) {
  type.Field("colorTint", &ButtonTintHelper::colorTint)
      .Field("duration", &ButtonTintHelper::duration)
      .Field("graphicColor", &ButtonTintHelper::graphicColor)
      .Field("additionColor", &ButtonTintHelper::additionColor)
      .Field("additional", &ButtonTintHelper::additional);
}

void ButtonTintHelper::Init() {
  if (const Ref<Button> button = Get<Button>()) button->transition = Transition::None;
  if (!graphicColor) graphicColor = Get<Graphic>();
  if (graphicColor) normalColor = graphicColor->color;
  addNormalColor.clear();
  for (const Ref<Graphic>& graphic : additional) addNormalColor.push_back(graphic->color);
}

void ButtonTintHelper::OnMyPress() {
  TintTo(graphicColor, colorTint);
  for (const Ref<Graphic>& graphic : additional) TintTo(graphic, additionColor);
}

void ButtonTintHelper::OnMyReturn() {
  TintTo(graphicColor, normalColor);
  for (size_t i = 0; i < addNormalColor.size(); ++i) TintTo(additional[i], addNormalColor[i]);
}

void ButtonTintHelper::TintTo(const Ref<Graphic>& graphic, Color color) const {
  if (graphic) Tween::Tint(graphic, color, duration).Unscaled();
}

}  // namespace tessaly::ui
