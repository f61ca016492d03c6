/*
 * Moves a position, a number or an opacity in a straight line towards its goal, one step per
 * frame. Move, Value and Alpha go through Start, which picks or adds a component on the node and
 * restarts its clock, and then fill in the goal. From there OnFrame adds up the progress in t,
 * Apply turns it into what is seen, and the callbacks come last.
 */
#include "ui/base/ui_tweener.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"

namespace tessaly::ui {

REGISTER_CLASS(UITweener);

UITweener& UITweener::Start(Node& target, UITweenType kind, float time) {
  UITweener* chosen = nullptr;
  for (const auto& component : target.Components()) {
    auto* tweener = dynamic_cast<UITweener*>(component.get());
    // A tweener that is busy with another kind is passed over, so a MOVE and an ALPHA can run on
    // one node side by side.
    if (!chosen && tweener && (tweener->IsReady() || tweener->tweenType == kind)) chosen = tweener;
  }
  if (!chosen) chosen = target.Add<UITweener>().Get();
  chosen->tweenType = kind;
  chosen->time = time;
  chosen->Run();
  return *chosen;
}

UITweener& UITweener::Move(Node& target, float time, Vec2 position) {
  UITweener& tweener = Start(target, UITweenType::MOVE, time);
  tweener.targetPosition = position;
  return tweener;
}

UITweener& UITweener::Value(Node& target, float time, float startValue, float endValue) {
  UITweener& tweener = Start(target, UITweenType::VALUE, time);
  tweener.startValue = startValue;
  tweener.endValue = endValue;
  return tweener;
}

UITweener& UITweener::Alpha(Node& target, float time, float startAlpha, float endAlpha) {
  UITweener& tweener = Start(target, UITweenType::ALPHA, time);
  tweener.startValue = startAlpha;
  tweener.endValue = endAlpha;
  return tweener;
}

void UITweener::Stop(Node& target, UITweenType kind) {
  for (const auto& component : target.Components()) {
    auto* tweener = dynamic_cast<UITweener*>(component.get());
    if (tweener && tweener->tweenType == kind) tweener->isRunning = false;
  }
}

UITweener& UITweener::SetOnComplete(Callback<> action) {
  onComplete = std::move(action);
  return *this;
}

UITweener& UITweener::SetOnUpdate(Callback<float> action) {
  onUpdate = std::move(action);
  return *this;
}

void UITweener::Run() {
  lastTime = Time::Real();
  t = 0;
  originalPosition = GetNode().LocalPosition();
  isRunning = true;
}

void UITweener::OnFrame() {
  if (!isRunning) return;
  const double now = Time::Real();
  // Progress is a share of the duration: 0.1 s of a 0.5 s tween adds 0.2. A duration of 0 or less
  // goes straight to 1, which also avoids the division.
  t = time > 0 ? t + float(now - lastTime) / time : 1;
  lastTime = now;
  Apply(Clamp01(t));

  const bool ended = t >= 1;
  // Settled before the callbacks run, so that onComplete can start this tweener again without the
  // flag being cleared afterwards.
  isRunning = !ended;
  onUpdate(currentValue);
  if (ended) onComplete();
}

void UITweener::Apply(float progress) {
  if (tweenType == UITweenType::MOVE) {
    return GetNode().SetLocalPosition(originalPosition + (targetPosition - originalPosition) * progress);
  }
  // The last step takes endValue itself, since the sum could miss it by a rounding error.
  currentValue = progress < 1 ? startValue + (endValue - startValue) * progress : endValue;
  if (tweenType != UITweenType::ALPHA) return;
  if (auto* group = GetNode().TryGet<CanvasGroup>()) {
    group->alpha = currentValue;
  } else if (auto* image = GetNode().TryGet<Image>()) {
    image->SetAlpha(currentValue);
  }
}

}  // namespace tessaly::ui
