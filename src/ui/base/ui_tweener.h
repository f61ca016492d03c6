// The framework's own linear tween. It runs in real time, so screens and dialogs move while the game is paused.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::ui {

enum class UITweenType { VALUE, MOVE, ALPHA };

/// A start takes the node's first tweener that is idle or runs the same kind, with the callbacks that it already has.
/// Nothing changes before its next step, even with a duration of 0, and an inactive node is not stepped.
class UITweener : public Component {
 public:
  /// To a local position.
  static UITweener& Move(Node& target, float time, Vec2 position);
  static UITweener& Value(Node& target, float time, float startValue, float endValue);
  /// Fades the node's `CanvasGroup`, or else its `Image`.
  static UITweener& Alpha(Node& target, float time, float startAlpha, float endAlpha);
  /// Ends the node's tweens of one kind where they are, without their callbacks.
  static void Stop(Node& target, UITweenType kind);

  UITweener& SetOnComplete(Callback<> action);
  UITweener& SetOnUpdate(Callback<float> action);

  bool IsReady() const { return !isRunning; }
  /// Starts again from where the node is.
  void Run();

  Callback<> onComplete;
  Callback<float> onUpdate;

 private:
  static UITweener& Start(Node& target, UITweenType kind, float time);

  void OnFrame() override;
  void Apply(float progress);

  UITweenType tweenType = UITweenType::VALUE;
  float time = 0;
  bool isRunning = false;
  double lastTime = 0;
  float t = 0;
  Vec2 originalPosition{};
  Vec2 targetPosition{};
  float startValue = 0;
  float endValue = 0;
  float currentValue = 0;
};

}  // namespace tessaly::ui
