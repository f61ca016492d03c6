/*
 * Packs the arguments of a tween into a table of named parameters and hands it to TableTween.
 * Callbacks travel as a method name plus the node that has the method, so the compiler does not
 * notice a misspelt name.
 */
#include "core/util/piano_utils.h"

#include "platform/animation/table_tween.h"

namespace tessaly::core::PianoUtils {

void TweenMoveEasyType(const Ref<Node>& target, const Ref<Node>& objCallback, Vec2 start, Vec2 end,
                       const std::string& callbackFinish, Ease easyType, float time) {
  // The table below carries only the end, so the node must be put at the start first.
  target->SetLocalPosition(start);
  // "islocal" has the end read in the parent's space, the same one the start was just set in.
  TableTween::MoveTo(target, {{"position", end},
                              {"islocal", true},
                              {"time", time},
                              {"easetype", easyType},
                              {"oncompletetarget", objCallback},
                              {"oncomplete", callbackFinish}});
}

void TweenValueTo(const Ref<Node>& target, float startValue, float endValue, const std::string& updateFunction,
                  const std::string& finishFunction, float time, float delay) {
  // Both callbacks go to the target itself, whereas the move above reports to a separate node.
  TableTween::ValueTo(target, {{"from", startValue},
                               {"to", endValue},
                               {"time", time},
                               {"easetype", Ease::Linear},
                               {"delay", delay},
                               {"onupdatetarget", target},
                               {"onupdate", updateFunction},
                               {"onupdateparams", startValue},
                               {"oncomplete", finishFunction},
                               {"oncompletetarget", target}});
}

}  // namespace tessaly::core::PianoUtils
