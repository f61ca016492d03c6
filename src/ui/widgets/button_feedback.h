// Tweened press feedback, for buttons that want another look than the control's own.
#pragma once

#include "platform/canvas/graphic.h"
#include "platform/canvas/pointer/pointer.h"

namespace tessaly::ui {

/// Goes down with the finger, and comes back when it lifts, slides off or starts to scroll.
class PressFeedback : public Component, public PressHandler {
 public:
  /// Takes the present look as the one at rest.
  virtual void Init() = 0;
  virtual void OnMyPress() = 0;
  virtual void OnMyReturn() = 0;

 protected:
  void OnPointerDown(const Pointer&) override { OnMyPress(); }
  void OnPointerUp(const Pointer&) override { OnMyReturn(); }
  void OnPointerExit(const Pointer&) override { OnMyReturn(); }

 private:
  void OnCreated() override { Init(); }
};

/// Shrinks a node and fades a graphic to half.
class EffectButtonCtrl : public PressFeedback {
 public:
  static void Reflect(Type<EffectButtonCtrl>& type);

  void Init() override;
  void OnMyPress() override;
  void OnMyReturn() override;
  void OnMyEnter() { FadeTo(currentA * 0.5f); }
  void OnMyExit() { FadeTo(currentA); }
  void UpdateCurrentAlpha(float alpha) { currentA = alpha; }

 private:
  void Show(Color color, Vec2 scale);
  void FadeTo(float alpha);

  Color colorTint;
  Ref<Node> objBtnScale;
  Ref<Graphic> graphicColor;
  float duration = 0.2f;
  bool overrideColor = true;
  Vec2 scaleAdd{-0.1f, -0.1f};

  Color normalColor;
  Vec2 currentScale{1, 1};
  float currentA = 1;
};

/// Tints a button's graphic and those that belong to it, in place of the button's own transition.
class ButtonTintHelper : public PressFeedback {
 public:
  static void Reflect(Type<ButtonTintHelper>& type);

  void Init() override;
  void OnMyPress() override;
  void OnMyReturn() override;

 private:
  void TintTo(const Ref<Graphic>& graphic, Color color) const;

  Color colorTint;
  float duration = 0.1f;
  Ref<Graphic> graphicColor;
  Color additionColor;
  std::vector<Ref<Graphic>> additional;

  Color normalColor;
  std::vector<Color> addNormalColor;
};

}  // namespace tessaly::ui
