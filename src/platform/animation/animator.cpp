/*
 * Plays keyframe clips on scene nodes, one clip at a time for each animator. `Play` selects a clip
 * and shows its first pose; from then on `OnLateFrame` advances the time, poses the tracks, raises
 * the events that were passed, reports the step and moves on to the next clip. Triggers and bools
 * are only other ways to reach `Play`. The frame step, its event handlers and its listeners share
 * `current`, which is -1 when no clip is chosen, and `plays`, which shows that one of them has
 * started a clip.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"

namespace tessaly {
namespace {

// The names in the table win over members of components, and among components the first that has
// the member takes the value. A component's own "width" is therefore out of reach.
void SetProperty(Node& node, std::string_view property, float value) {
  using Setter = void (*)(Node&, float);
  static constexpr std::pair<std::string_view, Setter> kOfNodes[] = {
      {"x", [](Node& n, float v) { n.place.position.x = v; }},
      {"y", [](Node& n, float v) { n.place.position.y = v; }},
      {"width", [](Node& n, float v) { n.place.sizeDelta.x = v; }},
      {"height", [](Node& n, float v) { n.place.sizeDelta.y = v; }},
      {"scale", [](Node& n, float v) { n.place.scale = Vec2(v); }},
      {"scaleX", [](Node& n, float v) { n.place.scale.x = v; }},
      {"scaleY", [](Node& n, float v) { n.place.scale.y = v; }},
      {"rotation", [](Node& n, float v) { n.place.rotation = v; }},
      {"active", [](Node& n, float v) { n.SetActive(v > 0.5f); }},
  };
  for (const auto& [name, set] : kOfNodes) {
    if (name == property) return set(node, value);
  }
  for (const auto& component : node.Components()) {
    const Instance instance(*component);
    if (const Member* member = instance.type->FindMember(property)) return member->Set(instance, value);
  }
  throw Error("\"{}\" has no \"{}\" to animate", node.Path(), property);
}

}  // namespace

REGISTER_CLASS(Animator);

Keyframe Keyframe::FromText(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() < 2 || parts.size() > 3) throw Error("\"{}\" is not time:value", text);
  Keyframe key;
  ParseInto(key.time, parts[0]);
  ParseInto(key.value, parts[1]);
  if (parts.size() == 3) ShapeOf<Ease>().parse(&key.ease, parts[2]);
  return key;
}

void AnimationTrack::Reflect(Type<AnimationTrack>& type) {
  type.Field("node", &AnimationTrack::node)
      .Field("property", &AnimationTrack::property)
      .Field("keys", &AnimationTrack::keys);
}

// Needs at least one key, and keys in rising order of time, which nothing here sorts. With keys
// "0:0 0.3:1", time 0.15 lies halfway and gives 0.5; before the first key and after the last, that
// key's value holds.
float AnimationTrack::ValueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  if (next == keys.begin()) return next->value;
  const Keyframe& last = next[-1];
  if (next == keys.end()) return last.value;
  return Lerp(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

void AnimationEvent::Reflect(Type<AnimationEvent>& type) {
  type.Field("time", &AnimationEvent::time).Field("call", &AnimationEvent::call);
}

void Clip::Reflect(Type<Clip>& type) {
  type.Field("name", &Clip::name)
      .Field("length", &Clip::length)
      .Field("loop", &Clip::loop)
      .Field("trigger", &Clip::trigger)
      .Field("next", &Clip::next)
      .Field("tracks", &Clip::tracks)
      .Field("events", &Clip::events);
}

float Clip::Duration() const {
  // The small minimum keeps an empty clip from having a duration of zero, by which
  // `NormalizedTime` and the frame step would divide.
  float duration = std::max(length, 1e-3f);
  for (const AnimationEvent& event : events) duration = std::max(duration, event.time);
  for (const AnimationTrack& track : tracks) {
    if (!track.keys.empty()) duration = std::max(duration, track.keys.back().time);
  }
  return duration;
}

void Animator::Reflect(Type<Animator>& type) {
  type.Field("clips", &Animator::clips)
      .Field("startWith", &Animator::startWith)
      .Field("speed", &Animator::speed)
      .Field("unscaled", &Animator::unscaled)
      .Method("Play", &Animator::Play)
      .Method("SetTrigger", &Animator::SetTrigger);
}

void Animator::Play(std::string_view name) {
  const auto clip = std::ranges::find(clips, name, &Clip::name);
  if (clip == clips.end()) throw Error("\"{}\" has no clip \"{}\"", GetNode().Path(), name);
  current = int(clip - clips.begin());
  time = 0;
  // Counts a replay of the same clip too, which `current` alone would not show.
  ++plays;
  Pose(*clip, 0);
}

void Animator::SetTrigger(std::string_view trigger) {
  // `Play` looks the clip up again by name, so clips with different triggers need different names
  // as well.
  if (const auto clip = std::ranges::find(clips, trigger, &Clip::trigger); clip != clips.end()) Play(clip->name);
}

void Animator::SetBool(std::string_view name, bool value) {
  // Only names that are true are stored, so erasing one also tells its old value. Setting "show"
  // to true twice fires "show=true" once.
  const bool was = std::erase(trueBools, name) > 0;
  if (value) trueBools.emplace_back(name);
  if (value != was) SetTrigger(fmt::format("{}={}", name, value));
}

bool Animator::HasClip(std::string_view name) const { return std::ranges::count(clips, name, &Clip::name) > 0; }

std::pair<float, float> Animator::ScaleRange() const {
  constexpr int kSamples = 64;
  std::pair<float, float> range{1, 1};
  for (const Clip& clip : clips) {
    for (const AnimationTrack& track : clip.tracks) {
      if (!track.property.starts_with("scale") || track.keys.empty()) continue;
      const float from = track.keys.front().time, to = track.keys.back().time;
      for (int sample = 0; sample <= kSamples; ++sample) {
        const float value = track.ValueAt(Lerp(from, to, float(sample) / kSamples));
        range = {std::min(range.first, value), std::max(range.second, value)};
      }
      // Samples can miss a peak that sits on a key: with keys at 0, 0.3 and 1, the nearest samples
      // are at 0.297 and 0.3125. The keys are therefore measured themselves.
      for (const Keyframe& key : track.keys) {
        range = {std::min(range.first, key.value), std::max(range.second, key.value)};
      }
    }
  }
  return range;
}

float Animator::NormalizedTime() const { return current < 0 ? 0 : time / clips[current].Duration(); }

void Animator::OnEnabled() {
  if (current < 0 && !startWith.empty()) Play(startWith);
}

void Animator::OnDisabled() {
  Stop();
  // No triggers fire for this. After the next enabling, setting a bool to true counts as a change
  // again.
  trueBools.clear();
}

void Animator::OnLateFrame() {
  if (current < 0) return;
  const Clip& clip = clips[current];
  const float duration = clip.Duration();
  const float before = time;
  const int play = plays;
  time += speed * (unscaled ? Time::UnscaledDelta() : Time::Delta());
  // Tests the time before the step, so the frame that crosses the end still shows the last pose. A
  // frame that lands exactly on the end leaves an event due there to the next one, which `<=` lets
  // in.
  if (clip.loop || before <= duration) {
    Pose(clip, clip.loop ? std::fmod(time, duration) : time);
    RaiseEvents(clip, duration, before, time);
  }
  // An event may have played another clip or stopped the animator, and then this step is no longer
  // reported. The next line asks again because a listener of `Stepped` can do the same.
  if (play == plays && current >= 0) Stepped.Raise(clip.name, time / duration);
  if (play == plays && current >= 0 && time > duration && !clip.next.empty()) Play(clip.next);
}

void Animator::Pose(const Clip& clip, float clipTime) const {
  for (const AnimationTrack& track : clip.tracks) {
    if (!track.keys.empty()) SetProperty(track.node ? *track.node : GetNode(), track.property, track.ValueAt(clipTime));
  }
}

void Animator::RaiseEvents(const Clip& clip, float duration, float from, float to) {
  for (const AnimationEvent& event : clip.events) {
    // Finds the first pass in which the event is not yet behind. With a duration of 1, an event at
    // 0.25 and a step from 1.9 to 2.3, ceil(1.65) is 2, so it is due at 2.25 and is raised.
    const float passesBefore = clip.loop ? std::max(0.f, std::ceil((from - event.time) / duration)) : 0;
    const float due = event.time + passesBefore * duration;
    // The start is included and the end is not, so an event on the border of two frames is raised
    // once. An event that disables the animator silences those after it.
    if (due >= from && due < to && IsActiveAndEnabled()) event.call.Raise();
  }
}

}  // namespace tessaly
