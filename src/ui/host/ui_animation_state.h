// Tells a screen or dialog that a clip of its animator has ended. Put one for each clip on the node that has both:
//
//     <UIAnimationState type="HIDE" isDequeueDialog="true" autoPlayIdle="false"/>
#pragma once

#include "platform/animation/animator.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::ui {

NAMED_ENUM(UIAnimationType, SHOW, HIDE, IDLE);

/// "Show", "Hide" or "Idle".
std::string_view ClipName(UIAnimationType type);

/// Both do nothing without an animator.
namespace AnimatorExtensions {
void EnableAndPlay(const Ref<Animator>& animator, std::string_view stateName);
void Disable(const Ref<Animator>& animator);
}  // namespace AnimatorExtensions

/// It raises none of the manager's events and leaves a hidden node active. While a clip stays over, its end is
/// reported again in every frame. A dialog's show needs `isDequeueDialog`,
/// which also frees the input that the manager holds during a motion.
class UIAnimationState : public Component {
 public:
  static void Reflect(Type<UIAnimationState>& table);

  void Init(UIAnimationType anim, bool resetDialogTransitionStatus, bool dequeueDialog);

  bool isResetDialogTransitionStatus = true;
  bool isDequeueDialog = false;
  bool autoPlayIdle = true;
  UIAnimationType type = UIAnimationType::SHOW;

 private:
  void OnCreated() override { Get<Animator>()->Stepped.Add(this, &UIAnimationState::OnStateFrame); }
  void OnStateFrame(std::string_view clip, float normalizedTime);

  /// The screen or dialog on the animator's node, looked up once.
  Ref<UIHostBase> cachedUI;
};

}  // namespace tessaly::ui
