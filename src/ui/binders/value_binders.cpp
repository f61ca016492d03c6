/*
 * Shows bound numbers and switches on sliders, bars, toggles and images. The gauge and fill amount
 * binders tween from what the control shows now to the new value, so a change in the middle of a
 * tween carries on from the current position. ImageSlicedWidthBinder uses a routine instead, since
 * it needs the parent's width after layout.
 */
#include "ui/binders/value_binders.h"

#include <algorithm>

#include "ui/base/ui_tweener.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::ui {
namespace {

// These overloads give both kinds of gauge the same interface, so that one template can serve
// them.
float Read(const Slider& slider) { return slider.GetValue(); }
float Read(const UIProgressBar& bar) { return bar.CurrentValue; }
void Show(Slider& slider, float value) { slider.SetValue(value); }
void Show(UIProgressBar& bar, float value) { bar.UpdateValue(value); }

}  // namespace

template <class Gauge>
void GaugeBinder<Gauge>::Reflect(Type<GaugeBinder>& type) {
  type.template Base<BinderBase>()
      .Field("value", &GaugeBinder::value)
      .Field("tweenValueChange", &GaugeBinder::tweenValueChange)
      .Field("changeTime", &GaugeBinder::changeTime);
}

template <class Gauge>
void GaugeBinder<Gauge>::OnUpdateValue(const Value& number) {
  float end = 0;
  ParseInto(end, number.ToText());
  // Without tweenValueChange the tween still runs, with a time of 0, so both cases go through
  // Show.
  UITweener::Value(this->GetNode(), tweenValueChange ? changeTime : 0, Read(this->Target()), end)
      .SetOnUpdate({this, [this](float now) { Show(this->Target(), now); }});
}

// The template's methods are defined in this source file, so each gauge type in use has to be
// instantiated here. A new one needs its own line.
template class GaugeBinder<Slider>;
template class GaugeBinder<UIProgressBar>;

REGISTER_CLASS(ToggleBinder);
REGISTER_CLASS(SliderBinder);
REGISTER_CLASS(ProgressBarBinder);
REGISTER_CLASS(ImageFillAmountBinder);
REGISTER_CLASS(ImageSlicedWidthBinder);
REGISTER_CLASS(AlphaChangeBinder);

void ImageFillAmountBinder::Reflect(Type<ImageFillAmountBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &ImageFillAmountBinder::value)
      .Field("timeChangeValue", &ImageFillAmountBinder::timeChangeValue);
}

void ImageFillAmountBinder::OnUpdateValue(float amount) {
  UITweener::Value(GetNode(), timeChangeValue, Target().fillAmount, amount).SetOnUpdate({this, [this](float now) {
                                                                                           Target().fillAmount = now;
                                                                                         }});
}

void ImageSlicedWidthBinder::Reflect(Type<ImageSlicedWidthBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &ImageSlicedWidthBinder::value)
      .Method("setProgress", &ImageSlicedWidthBinder::setProgress);
}

void ImageSlicedWidthBinder::setProgress(float progress) {
  // Zero and below give 0, an empty bar. Anything above is kept between kThinnest and 1: 0.02
  // becomes 0.075, and 1.4 becomes 1.
  StartRoutine(delaySetProgress(progress > 0 ? std::clamp(progress, kThinnest, 1.f) : 0));
}

Routine ImageSlicedWidthBinder::delaySetProgress(float share) {
  // By then layout has given the parent its width.
  co_await EndOfFrame();
  const Ref<Node> parent = GetNode().Parent();
  // In a parent 400 wide, a share of 0.075 gives 30. The height is copied from the parent's size
  // delta.
  GetNode().place.sizeDelta = {RectTransformExtensions::GetWidth(*parent) * share, parent->place.sizeDelta.y};
}

void AlphaChangeBinder::Reflect(Type<AlphaChangeBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &AlphaChangeBinder::lockState)
      .Field("alphaUnlock", &AlphaChangeBinder::alphaUnlock)
      .Field("alphaLock", &AlphaChangeBinder::alphaLock);
}

}  // namespace tessaly::ui
