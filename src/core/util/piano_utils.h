// Tweens that report to methods named in text, which the target's components must reflect.
#pragma once

#include "core/util/scene_object_utils.h"
#include "platform/animation/ease.h"
#include "platform/time/random.h"

namespace tessaly::core::PianoUtils {

/// The kit's random numbers: the game's own, which the host seeds.
inline constexpr Random rand{};

inline void DestroyChildren(Node& parent) { NxSceneObjectUtils::ClearAllChild(parent); }

/// Moves `target` between two local positions, then calls `callbackFinish` on `objCallback`.
void TweenMoveEasyType(const Ref<Node>& target, const Ref<Node>& objCallback, Vec2 start, Vec2 end,
                       const std::string& callbackFinish, Ease easyType, float time);

/// Hands a value that changes evenly to `updateFunction` of `target`, then calls its `finishFunction`.
void TweenValueTo(const Ref<Node>& target, float startValue, float endValue, const std::string& updateFunction,
                  const std::string& finishFunction, float time, float delay);

}  // namespace tessaly::core::PianoUtils
