// The glow under a finger that holds a tile, and the pool that keeps holding from making new ones.
#pragma once

#include <deque>
#include <map>

#include "gameplay/board/touch_cover.h"
#include "platform/animation/animator.h"
#include "platform/graphics/camera.h"

namespace tessaly::gameplay {

/// Its animator answers the switch "show", and its clips call the two animation events.
class NoteTouchEffect : public Component {
 public:
  static void Reflect(Type<NoteTouchEffect>& type);

  void OnTouchDown(Vec2 worldPosition);
  void OnTouchUp() { animator->SetBool("show", false); }
  bool IsShown() const { return look->IsActive(); }
  /// A copy beside this one, under the same name and parent.
  Ref<NoteTouchEffect> Instantiate();
  /// Makes its art ahead, at every size that its clips give it.
  void PrepareArt() const;

 private:
  void OnAnimationShowStart() { look->SetActive(true); }
  void OnAnimationHideComplete() { look->SetActive(false); }

  Ref<Node> look;
  Ref<Animator> animator;
};

class NoteTouchEffectManagement {
 public:
  NoteTouchEffectManagement() = default;
  /// `original` is the first idle effect, and the pattern of any others.
  NoteTouchEffectManagement(Ref<Camera> camera, const Ref<NoteTouchEffect>& original)
      : noteCamera(std::move(camera)), baseEffectScript(original), queEffect{original} {}

  void OnTouchDown(const Node& tile, const TouchCover& touch);
  void OnTouchUp(const Node& tile);
  /// Moves the idle effects out of sight.
  void OnGameReset();

 private:
  Ref<Camera> noteCamera;
  Ref<NoteTouchEffect> baseEffectScript;
  std::deque<Ref<NoteTouchEffect>> queEffect;
  std::map<const Node*, Ref<NoteTouchEffect>> dicEffect;
};

}  // namespace tessaly::gameplay
