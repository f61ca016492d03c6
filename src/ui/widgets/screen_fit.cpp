#include "ui/widgets/screen_fit.h"

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout/grid.h"
#include "platform/host/screen.h"

namespace tessaly::ui {

namespace {

float Ratio(Vec2 size) { return size.x / size.y; }
float Aspect() { return Ratio(Screen::Size()); }
Vec2 OnAxes(bool x, bool y, float factor, Vec2 otherwise) {
  return {x ? factor : otherwise.x, y ? factor : otherwise.y};
}

}  // namespace

REGISTER_CLASS(GridComponentPaddingByScreen);
REGISTER_CLASS(CanvasScalerHelper);
REGISTER_CLASS(AutoScaleByScreen);
REGISTER_CLASS(RectTransformResizeByScreen);
REGISTER_CLASS(TextScaleParentSize);
REGISTER_CLASS(DropdownCanvas);

void GridComponentPaddingByScreen::Reflect(Type<GridComponentPaddingByScreen>& type) {
  using Self = GridComponentPaddingByScreen;
  type.Field("defaultRatio", &Self::defaultRatio)
      .Field("defaultPadding", &Self::defaultPadding)
      .Field("midRatio", &Self::midRatio)
      .Field("midPadding", &Self::midPadding)
      .Field("maxRatio", &Self::maxRatio)
      .Field("maxPadding", &Self::maxPadding)
      .Field("useLerp", &Self::useLerp);
}

Vec2 GridComponentPaddingByScreen::Padding() const {
  const float aspect = Aspect();
  if (!useLerp) return defaultPadding * (aspect / Ratio(defaultRatio));
  if (aspect < Ratio(midRatio)) {
    return Lerp(defaultPadding, midPadding, InverseLerp(Ratio(defaultRatio), Ratio(midRatio), aspect));
  }
  return Lerp(midPadding, maxPadding, InverseLerp(Ratio(midRatio), Ratio(maxRatio), aspect));
}

void GridComponentPaddingByScreen::OnEnabled() {
  Insets& padding = Get<Grid>()->padding;
  padding.left = std::trunc(Padding().x);
  padding.right = std::trunc(Padding().y);
  SetEnabled(false);
}

float CanvasScalerHelper::roundFloatUp(float number, int multiply) { return std::ceil(number * float(multiply)) / 100; }

void CanvasScalerHelper::OnCreated() {
  const float rounded = roundFloatUp(Aspect(), 100);
  const Ref<Canvas> canvas = Get<Canvas>();
  canvas->matchWidthOrHeight = rounded >= 0.75f ? 1 : rounded <= 0.5f ? 0.25f : Aspect();
  canvas->FitToScreen();
}

void AutoScaleByScreen::Reflect(Type<AutoScaleByScreen>& type) {
  type.Field("scaleX", &AutoScaleByScreen::scaleX).Field("scaleY", &AutoScaleByScreen::scaleY);
}

void AutoScaleByScreen::OnCreated() {
  Vec2& scale = GetNode().place.scale;
  scale = OnAxes(scaleX, scaleY, Aspect() / Ratio(Screen::kDesignSize), scale);
}

void RectTransformResizeByScreen::Reflect(Type<RectTransformResizeByScreen>& type) {
  using Self = RectTransformResizeByScreen;
  type.Field("defaultScreenSize", &Self::defaultScreenSize)
      .Field("scaleX", &Self::scaleX)
      .Field("scaleY", &Self::scaleY)
      .Field("scalePercentApply", &Self::scalePercentApply);
}

void RectTransformResizeByScreen::OnStarted() {
  if (Aspect() >= Ratio(defaultScreenSize)) return Destroy();
  GetNode().place.sizeDelta *= OnAxes(scaleX, scaleY, Ratio(defaultScreenSize) / Aspect() * scalePercentApply, {1, 1});
}

void TextScaleParentSize::Reflect(Type<TextScaleParentSize>& type) {
  type.Field("sourceRect", &TextScaleParentSize::sourceRect)
      .Field("parentNodeToScale", &TextScaleParentSize::parentNodeToScale)
      .Field("HoriSpace", &TextScaleParentSize::HoriSpace)
      .Field("VertiSpace", &TextScaleParentSize::VertiSpace)
      .Method("ScaleParentByTextSize", &TextScaleParentSize::ScaleParentByTextSize);
}

void TextScaleParentSize::ScaleParentByTextSize() {
  const Vec2 text(sourceRect->Size().x, sourceRect->Get<Label>()->PreferredHeight());
  const Vec2 target = text + 2.f * Vec2(HoriSpace, VertiSpace);
  Log::Info("targetX{}", target.x);
  Log::Info("targetY{}", target.y);
  parentNodeToScale->SetSize(target);
}

void DropdownCanvas::Reflect(Type<DropdownCanvas>& type) {
  type.Field("_SortingLayerName", &DropdownCanvas::sortingLayerName);
}

void DropdownCanvas::OnCreated() {
  if (const Ref<Canvas> canvas = Get<Canvas>()) canvas->sortingLayer = sortingLayerName;
}

}  // namespace tessaly::ui
