// Keyframe clips written in templates, and the small state machine that picks between them.
//
//     <Animator startWith="Idle">
//       <clips>
//         <Clip name="Pop" trigger="Show" next="Idle">
//           <tracks><Track node="#Star" property="scale" keys="0:0 0.3:1:OutBack"/></tracks>
//           <events><Event time="0.3" call="OnPopped"/></events>
//         </Clip>
#pragma once

#include <utility>

#include "platform/animation/ease.h"
#include "platform/scene/component.h"

namespace tessaly {

struct Keyframe {
  /// "time:value" or "time:value:Ease". The ease shapes the way to this key, and is linear unless given.
  static Keyframe FromText(std::string_view text);

  float time = 0;
  float value = 0;
  Ease ease = Ease::Linear;
};

/// One number of one node over time.
struct AnimationTrack {
  static void Reflect(Type<AnimationTrack>& type);

  /// The animator's own when empty.
  Ref<Node> node;
  /// x, y, width, height, scale, scaleX, scaleY, rotation, active (on above 0.5), or a float member of one of the
  /// node's components, such as alpha or fillAmount.
  std::string property;
  std::vector<Keyframe> keys;

  float ValueAt(float time) const;
};

struct AnimationEvent {
  static void Reflect(Type<AnimationEvent>& type);

  float time = 0;
  WiredEvent<> call;
};

struct Clip {
  static void Reflect(Type<Clip>& type);

  /// Up to the last key or event, or `length` when that is more.
  float Duration() const;

  std::string name;
  float length = 0;
  bool loop = false;
  /// The trigger that starts it; "show=true" and "show=false" answer `SetBool`.
  std::string trigger;
  /// The clip that follows it.
  std::string next;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

class Animator : public Component {
 public:
  static void Reflect(Type<Animator>& type);

  /// Shows the clip's first pose at once. Throws on an unknown name.
  void Play(std::string_view clip);
  /// Leaves the pose as it is.
  void Stop() { current = -1; }
  /// Plays the clip that has this trigger, if there is one.
  void SetTrigger(std::string_view trigger);
  /// A change of the value is a trigger. All start false.
  void SetBool(std::string_view name, bool value);

  bool HasClip(std::string_view name) const;
  /// Empty when none is chosen.
  std::string_view CurrentClip() const { return current < 0 ? std::string_view() : clips[current].name; }
  /// Time in the clip over its duration; it goes on past 1.
  float NormalizedTime() const;
  bool IsPlaying() const { return current >= 0 && (clips[current].loop || NormalizedTime() < 1); }

  /// The least and the most scale that the clips give any node, an ease's overshoot included. It always holds 1, the
  /// scale at rest. For making art ahead at the sizes that the clips show it in.
  std::pair<float, float> ScaleRange() const;

  /// Each frame while a clip is chosen, with its name and normalised time.
  Event<std::string_view, float> Stepped;

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  void Pose(const Clip& clip, float clipTime) const;
  void RaiseEvents(const Clip& clip, float duration, float from, float to);

  std::vector<Clip> clips;
  /// Played whenever the animator is enabled with no clip chosen.
  std::string startWith;
  float speed = 1;
  bool unscaled = false;

  std::vector<std::string> trueBools;
  int current = -1;
  float time = 0;
  /// Counts the starts of clips, so that a step notices one made by its own event.
  int plays = 0;
};

}  // namespace tessaly
