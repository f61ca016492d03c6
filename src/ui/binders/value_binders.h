// Binders that show a switch or a share, as in <SliderBinder value="Volume"/>. Those that tween share their node's one
// value tweener, so give each a node of its own.
#pragma once

#include "platform/canvas/controls/slider.h"
#include "platform/canvas/controls/toggle.h"
#include "ui/binders/ui_progress_bar.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

class ToggleBinder : public ElementBinder<Toggle> {
 public:
  static void Reflect(Type<ToggleBinder>& type) { type.Base<BinderBase>().Field("value", &ToggleBinder::value); }

  void OnUpdateValue(bool on) { Target().SetOn(on); }

  BindingField value{"bool"};

 private:
  void OnBind() override { Bind(value, &ToggleBinder::OnUpdateValue); }
};

/// Takes anything that reads as a number. Even without a tween it shows a frame later.
template <class Gauge>
class GaugeBinder : public ElementBinder<Gauge> {
 public:
  static void Reflect(Type<GaugeBinder>& type);

  void OnUpdateValue(const Value& number);

  BindingField value{"float"};
  bool tweenValueChange = false;
  float changeTime = 0.1f;

 private:
  void OnBind() override { this->Bind(value, &GaugeBinder::OnUpdateValue); }
};

using SliderBinder = GaugeBinder<Slider>;
using ProgressBarBinder = GaugeBinder<UIProgressBar>;

class ImageFillAmountBinder : public ElementBinder<Image> {
 public:
  static void Reflect(Type<ImageFillAmountBinder>& type);

  void OnUpdateValue(float amount);

  BindingField value{"float"};
  float timeChangeValue = 0.75f;

 private:
  void OnBind() override { Bind(value, &ImageFillAmountBinder::OnUpdateValue); }
};

/// Gives its node a share of the parent's width, at the end of the frame. A value for an inactive node is lost.
class ImageSlicedWidthBinder : public ElementBinder<Image> {
 public:
  /// Any share above 0 is drawn at least this wide, so that the image keeps its round ends.
  static constexpr float kThinnest = 0.075f;

  static void Reflect(Type<ImageSlicedWidthBinder>& type);

  void setProgress(float progress);

  BindingField value{"float"};

 private:
  void OnBind() override { Bind(value, &ImageSlicedWidthBinder::setProgress); }
  Routine delaySetProgress(float share);
};

class AlphaChangeBinder : public ElementBinder<Image> {
 public:
  static void Reflect(Type<AlphaChangeBinder>& type);

  void OnUpdateValue(bool locked) { Target().SetAlpha(locked ? alphaLock : alphaUnlock); }

  BindingField lockState{"bool"};
  float alphaUnlock = 1;
  float alphaLock = 0.4f;

 private:
  void OnBind() override { Bind(lockState, &AlphaChangeBinder::OnUpdateValue); }
};

}  // namespace tessaly::ui
