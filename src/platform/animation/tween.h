// Tweens: a value eased from one end to the other over time, alone or in sequences.
//
//     Tween::Sequence(this)
//         .Append(Tween::Scale(star, {1, 1}, 0.3f).SetEase(Ease::OutBack))
//         .Join(Tween::Fade(glow, 1, 0.2f))
//         .OnComplete({this, &Result::ShowButtons});
#pragma once

#include "platform/animation/ease.h"
#include "platform/scene/component.h"

namespace tessaly {

struct TweenState;

enum class Loop { Restart, Yoyo };

/// A handle: the tween runs whether or not it is kept, and using an empty or ended one is harmless. A tween takes its
/// first step at the next `Phase::Animate`, reads its start value then (after any delay), and ends with its target.
class Tween {
 public:
  Tween() = default;

  /// Calls `apply` with the eased progress. With a null target it runs until it ends or is killed.
  static Tween Progress(const Object* target, float seconds, std::function<void(float)> apply);

  /// Calls `apply` with a float, a `Vec2`, a `Color` or an int. The last call has exactly `to`.
  template <class T, class Apply>
  static Tween Between(const Object* target, T from, T to, float seconds, Apply apply) {
    return Progress(target, seconds, [=](float t) { apply(Mix(from, to, t)); });
  }

  /// From whatever `read` gives when the tween begins.
  template <class T, class Read, class Apply>
  static Tween To(const Object* target, Read read, Apply apply, T to, float seconds) {
    return Progress(target, seconds, [=, from = std::optional<T>()](float t) mutable {
      if (!from) from = read();
      apply(Mix(*from, to, t));
    });
  }

  /// `place.position`, the offset from the anchors.
  static Tween Move(const Ref<Node>& node, Vec2 to, float seconds);
  static Tween MoveX(const Ref<Node>& node, float to, float seconds);
  static Tween MoveY(const Ref<Node>& node, float to, float seconds);
  static Tween MoveBy(const Ref<Node>& node, Vec2 offset, float seconds);
  static Tween MoveLocal(const Ref<Node>& node, Vec2 to, float seconds);
  static Tween MoveWorld(const Ref<Node>& node, Vec2 to, float seconds);
  static Tween Scale(const Ref<Node>& node, Vec2 to, float seconds);
  static Tween Resize(const Ref<Node>& node, Vec2 sizeDelta, float seconds);
  /// Degrees; it may go round more than once.
  static Tween Rotate(const Ref<Node>& node, float to, float seconds);

  /// A float, `Vec2` or `Color` member by its reflected name, such as "fillAmount" or "volume".
  static Tween Property(const Ref<Component>& component, std::string_view name, Value to, float seconds);
  /// Of an image, label, sprite or canvas group.
  static Tween Fade(const Ref<Component>& component, float alpha, float seconds);
  static Tween Tint(const Ref<Component>& component, Color color, float seconds);

  /// An empty timeline. The tweens put into it belong to it from then on, and follow its clock.
  static Tween Sequence(const Object* target);
  Tween Append(const Tween& step) const;
  /// Starts together with the step appended last.
  Tween Join(const Tween& step) const;
  Tween Insert(float at, const Tween& step) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback<> action) const;

  /// `Ease::OutQuad` unless set; a sequence is linear.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  /// -1 loops for ever.
  Tween SetLoops(int count, Loop loop = Loop::Restart) const;
  /// Runs whatever the time scale is.
  Tween Unscaled() const;
  /// Stays after its end, so that it can be restarted.
  Tween Reusable() const;
  Tween OnUpdate(Callback<> action) const;
  Tween OnComplete(Callback<> action) const;

  void Pause() const;
  void Play() const;
  void Restart() const;
  /// Stops where it is, without the completion.
  void Kill() const;
  /// Jumps to the end, with the completion.
  void Complete() const;
  /// Completed, killed or never started.
  bool IsDone() const;

  static void KillAll(const Object* target);
  static void CompleteAll(const Object* target);
  static bool IsTweening(const Object* target);

 private:
  explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

  template <class Change>
  Tween Edit(Change change) const;

  template <class T>
  static T Mix(const T& from, const T& to, float t) {
    if constexpr (std::is_integral_v<T>) {
      return RoundToInt(from + (double(to) - from) * t);
    } else {
      return t == 1 ? to : Lerp(from, to, t);
    }
  }

  std::weak_ptr<TweenState> state;
};

}  // namespace tessaly
