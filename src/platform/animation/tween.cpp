/*
 * Runs tweens, which carry values to a goal over time, and sequences, which are tweens made of
 * other tweens. The makers put a `TweenState` into the list of the `Tweens` system, and the
 * `Tween` they return is only a weak handle whose edits do nothing once the state is gone. In the
 * Animate phase the system adds the frame's time and calls `Seek`, which works out the pass and
 * the progress, applies them and runs the callbacks. A sequence keeps its steps alive and seeks
 * them itself.
 */
#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/host/engine.h"

namespace tessaly {

struct TweenState {
  struct Step {
    float start;
    std::shared_ptr<TweenState> tween;
  };

  bool IsLive() const { return !killed && (!targeted || target); }
  // Endless tweens, with negative `loops`, count as one pass. A delay of 0.5 and 3 loops of 2
  // seconds give 6.5.
  float Span() const { return delay + seconds * std::max(loops, 1); }

  /// Shows the tween as it is `time` seconds after its start, delay included.
  void Seek(float time) {
    constexpr float kSlack = 1e-5f;
    // A tween that has already begun may be sought back into its delay, as a yoyo sequence does
    // with its steps, and then shows its start.
    if (!IsLive() || (time < delay && pass < 0)) return;
    const bool atEnd = loops >= 0 && time >= Span() - kSlack;
    if (atEnd && complete) return;

    const float passes = seconds > 0 ? std::max(0.f, time - delay) / seconds : 0;
    // With 3 loops of 2 seconds, time 5 is pass 2 at fraction 0.5. Time 6 would be pass 3 at 0, so
    // the end is held at pass 2 and shown at fraction 1.
    const int current = atEnd ? std::max(loops, 1) - 1 : TruncateToInt(passes);
    // Has to run while `pass` still names the old pass, since `Show` takes its direction from it.
    if (pass >= 0 && current > pass && !steps.empty()) FinishPass();
    pass = current;
    Show(atEnd ? 1 : passes - float(current));
    // Set before the callbacks, so that a `Restart` made by one of them, which clears it, stands.
    complete = atEnd;
    // Liveness is asked again before each callback, because applying the value or the callback
    // before it may have killed the tween.
    if (IsLive()) Call(onUpdate);
    if (atEnd && IsLive()) Call(onComplete);
  }

  /// Runs a callback without the copy that a plain call makes, which would allocate for a lambda with many captures.
  /// It is lent out for the call, so that it may set another in its place, which then stays.
  static void Call(Callback<>& callback) {
    if (!callback) return;
    // While it is lent out the member is empty, so a callback that seeks its own tween does not
    // call itself again.
    Callback<> lent = std::exchange(callback, {});
    lent.CallInPlace();
    if (!callback) callback = std::move(lent);
  }

  void Show(float fraction) {
    const bool backwards = loop == Loop::Yoyo && pass % 2 == 1;
    const float progress = Eased(ease, backwards ? 1 - fraction : fraction);
    if (apply) apply(progress);
    for (size_t i = 0; i < steps.size() && IsLive(); ++i) {
      // Copied, because a callback in the step may insert into `steps` and move its elements.
      // Backwards, the later steps go first, so where two write the same value the earlier one has
      // the last word.
      const Step step = steps[backwards ? steps.size() - 1 - i : i];
      // The small extra at the end keeps rounding from leaving the last step just short of
      // completion.
      step.tween->Seek(progress * seconds - step.start + (progress == 1 ? 1e-4f : 0));
    }
  }

  /// Lets the last steps of a looping sequence land before the next pass begins.
  void FinishPass() {
    Show(1);
    // Rewound steps can run and complete again. A yoyo leaves them as they are, since its next
    // pass walks them back.
    if (loop == Loop::Restart) RewindSteps();
  }

  void RewindSteps() {
    for (const Step& step : steps) step.tween->Rewind();
  }

  void Rewind() {
    elapsed = 0;
    pass = -1;
    complete = false;
    RewindSteps();
  }

  // `Tween::Progress` fills the first four members by position, so their order matters.
  Ref<const Object> target;
  // Tells a tween that never had a target, which runs on, from one whose target is gone, which is
  // dead.
  bool targeted = false;
  float seconds = 0;
  std::function<void(float)> apply;
  std::vector<Step> steps;
  float lastAppendedAt = 0;

  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  Loop loop = Loop::Restart;
  bool unscaled = false;
  // Keeps a completed tween in the running list, where `Restart` can still reach it.
  bool reusable = false;
  Callback<> onUpdate;
  Callback<> onComplete;

  float elapsed = 0;
  /// The loop under way; -1 before the first step.
  int pass = -1;
  bool inSequence = false;
  bool paused = false;
  bool complete = false;
  bool killed = false;
};

namespace {

struct Tweens : System {
  void Run(Phase phase) override {
    if (phase != Phase::Animate) return;
    // The count is taken first, so tweens started by callbacks wait for the next frame. The list
    // may grow meanwhile, which is why it is walked by index.
    for (size_t i = 0, count = running.size(); i < count; ++i) {
      TweenState& tween = *running[i];
      if (tween.inSequence || tween.paused || tween.complete) continue;
      tween.elapsed += tween.unscaled ? Time::UnscaledDelta() : Time::Delta();
      if (!Guarded("a tween", [&] { tween.Seek(tween.elapsed); })) tween.killed = true;
    }
    // Steps leave the list here once they belong to a sequence, whose own pointer keeps them
    // alive.
    std::erase_if(running, [](const auto& tween) {
      return tween->inSequence || !tween->IsLive() || (tween->complete && !tween->reusable);
    });
  }

  // Gives a copy, so callbacks run by `CompleteAll` may start tweens while it is walked. Steps of
  // a sequence are left out: to stop them by target, the sequence itself needs that target.
  std::vector<std::shared_ptr<TweenState>> Of(const Object* target) const {
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : running) {
      if (target && tween->target == target && !tween->inSequence) found.push_back(tween);
    }
    return found;
  }

  std::vector<std::shared_ptr<TweenState>> running;
};

template <class T>
Tween TweenPlace(const Ref<Node>& node, T& (*pick)(Placement&), T to, float seconds) {
  // Points into the node. The tween has the node as its target, so it is dead before the pointer
  // could be used without it.
  T* const value = &pick(node->place);
  return Tween::To(
      node.Get(), [value] { return *value; }, [value](T now) { *value = now; }, to, seconds);
}

Tween TweenPoint(Node* node, Vec2 (Node::*get)() const, void (Node::*set)(Vec2), Vec2 to, float seconds) {
  return Tween::To(
      node, [=] { return (node->*get)(); }, [=](Vec2 now) { (node->*set)(now); }, to, seconds);
}

template <class T>
Tween TweenMember(Component& component, const Member* member, T to, float seconds) {
  const Instance instance(component);
  return Tween::To(
      &component, [=] { return member->Get(instance).As<T>(); }, [=](T now) { member->Set(instance, now); }, to,
      seconds);
}

}  // namespace

Tween Tween::Progress(const Object* target, float seconds, std::function<void(float)> apply) {
  return Tween(Engine::Use<Tweens>().running.emplace_back(
      std::make_shared<TweenState>(TweenState{target, target != nullptr, std::max(seconds, 0.f), std::move(apply)})));
}

Tween Tween::Move(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenPlace<Vec2>(
      node, [](Placement& place) -> Vec2& { return place.position; }, to, seconds);
}

Tween Tween::MoveX(const Ref<Node>& node, float to, float seconds) {
  return TweenPlace<float>(
      node, [](Placement& place) -> float& { return place.position.x; }, to, seconds);
}

Tween Tween::MoveY(const Ref<Node>& node, float to, float seconds) {
  return TweenPlace<float>(
      node, [](Placement& place) -> float& { return place.position.y; }, to, seconds);
}

Tween Tween::Scale(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenPlace<Vec2>(
      node, [](Placement& place) -> Vec2& { return place.scale; }, to, seconds);
}

Tween Tween::Resize(const Ref<Node>& node, Vec2 sizeDelta, float seconds) {
  return TweenPlace<Vec2>(
      node, [](Placement& place) -> Vec2& { return place.sizeDelta; }, sizeDelta, seconds);
}

Tween Tween::Rotate(const Ref<Node>& node, float to, float seconds) {
  return TweenPlace<float>(
      node, [](Placement& place) -> float& { return place.rotation; }, to, seconds);
}

Tween Tween::MoveBy(const Ref<Node>& node, Vec2 offset, float seconds) {
  // Adds only the share gained since the last call, so other changes to the position are kept.
  // Going from 0.25 to 0.6 adds 0.35 of the offset, and a falling `t` takes some back.
  return Progress(&*node, seconds, [node, offset, done = 0.f](float t) mutable {
    node->place.position += offset * (t - std::exchange(done, t));
  });
}

Tween Tween::MoveLocal(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenPoint(&*node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}

Tween Tween::MoveWorld(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenPoint(&*node, &Node::WorldPosition, &Node::SetWorldPosition, to, seconds);
}

Tween Tween::Property(const Ref<Component>& component, std::string_view name, Value to, float seconds) {
  const Member* member = Class::Of(*component).FindMember(name);
  if (!member) throw Error("{} has no member \"{}\" to tween", component->ClassName(), name);
  // The type of `to` decides how the member is read and written, so it has to suit the member.
  // Whatever is neither a colour nor a vector is taken as a float.
  if (to.Is<Color>()) return TweenMember(*component, member, to.As<Color>(), seconds);
  if (to.Is<Vec2>()) return TweenMember(*component, member, to.As<Vec2>(), seconds);
  return TweenMember(*component, member, to.As<float>(), seconds);
}

Tween Tween::Fade(const Ref<Component>& component, float alpha, float seconds) {
  return Property(component, "alpha", alpha, seconds);
}

Tween Tween::Tint(const Ref<Component>& component, Color color, float seconds) {
  return Property(component, "color", color, seconds);
}

template <class Change>
Tween Tween::Edit(Change change) const {
  if (const auto tween = state.lock()) change(*tween);
  return *this;
}

// Starts with no length and grows with each insert. The ease is linear because the default one
// would bend the clock that its steps run by.
Tween Tween::Sequence(const Object* target) { return Progress(target, 0, nullptr).SetEase(Ease::Linear); }

Tween Tween::Insert(float at, const Tween& step) const {
  return Edit([&](TweenState& sequence) {
    const auto tween = step.state.lock();
    if (!tween) return;
    tween->inSequence = true;
    sequence.steps.push_back({at, tween});
    // The step's span is read now, so its delay and loops have to be set before it is inserted.
    sequence.seconds = std::max(sequence.seconds, at + tween->Span());
  });
}

Tween Tween::Append(const Tween& step) const {
  // The old end becomes the start of this step, and `Join` uses it again. Appending 1 second,
  // joining 3 and appending 1 more starts them at 0, 0 and 3, for 4 in all.
  return Edit([&](TweenState& sequence) { Insert(sequence.lastAppendedAt = sequence.seconds, step); });
}

Tween Tween::Join(const Tween& step) const {
  return Edit([&](TweenState& sequence) { Insert(sequence.lastAppendedAt, step); });
}

Tween Tween::AppendInterval(float seconds) const { return Append(Progress(nullptr, seconds, nullptr)); }

Tween Tween::AppendCallback(Callback<> action) const {
  // A tween without length completes as soon as the sequence reaches it, and that runs the action.
  return Append(Progress(nullptr, 0, nullptr).OnComplete(std::move(action)));
}

Tween Tween::SetEase(Ease ease) const {
  return Edit([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  return Edit([&](TweenState& tween) { tween.delay = seconds; });
}

Tween Tween::SetLoops(int count, Loop loop) const {
  return Edit([&](TweenState& tween) {
    tween.loops = count;
    tween.loop = loop;
  });
}

Tween Tween::Unscaled() const {
  return Edit([](TweenState& tween) { tween.unscaled = true; });
}

Tween Tween::Reusable() const {
  return Edit([](TweenState& tween) { tween.reusable = true; });
}

Tween Tween::OnUpdate(Callback<> action) const {
  return Edit([&](TweenState& tween) { tween.onUpdate = std::move(action); });
}

Tween Tween::OnComplete(Callback<> action) const {
  return Edit([&](TweenState& tween) { tween.onComplete = std::move(action); });
}

void Tween::Pause() const {
  Edit([](TweenState& tween) { tween.paused = true; });
}

void Tween::Play() const {
  Edit([](TweenState& tween) { tween.paused = false; });
}

void Tween::Restart() const {
  // Does not revive a killed tween, and writes no value itself: the start shows at the next step
  // after the delay.
  Edit([](TweenState& tween) { tween.Rewind(); }).Play();
}

void Tween::Kill() const {
  // Only marks the tween, which the system drops on its next run. Its values stay where they are
  // and `onComplete` is not called.
  Edit([](TweenState& tween) { tween.killed = true; });
}

void Tween::Complete() const {
  Edit([](TweenState& tween) {
    // Gives an endless tween an end to seek to. A yoyo of two loops completes at its starting
    // value, since its last pass runs backwards.
    tween.loops = std::max(tween.loops, 1);
    tween.Seek(tween.Span());
  });
}

bool Tween::IsDone() const {
  const auto tween = state.lock();
  return !tween || !tween->IsLive() || tween->complete;
}

void Tween::KillAll(const Object* target) {
  for (const auto& tween : Engine::Use<Tweens>().Of(target)) Tween(tween).Kill();
}

void Tween::CompleteAll(const Object* target) {
  for (const auto& tween : Engine::Use<Tweens>().Of(target)) Tween(tween).Complete();
}

bool Tween::IsTweening(const Object* target) {
  // A paused tween still counts, while a reusable one that has completed does not.
  return std::ranges::any_of(Engine::Use<Tweens>().Of(target),
                             [](const auto& tween) { return !Tween(tween).IsDone(); });
}

}  // namespace tessaly
