/*
 * Starts tweens from tables of named arguments. Each maker reads its goal from the table, starts
 * the matching `Tween` and passes it through `Configure`, which adds delay, ease and the
 * completion call. Methods are kept as text and called by name when the tween reports.
 */
#include "platform/animation/table_tween.h"

#include "platform/scene/messages.h"

namespace tessaly {
namespace {

template <class T>
T Argument(const ValueMap& arguments, std::string_view name, T fallback) {
  // The fallback also fixes the type that the entry is read as, so `1.f` makes "time" a float.
  return arguments.contains(name) ? arguments.at(name).template As<T>() : fallback;
}

float Duration(const ValueMap& arguments) { return Argument(arguments, "time", 1.f); }

Tween Configure(Tween tween, const Ref<Node>& node, const ValueMap& arguments) {
  const Ref<Node> listener = Argument(arguments, "oncompletetarget", node);
  const std::string method = Argument<std::string>(arguments, "oncomplete", "");
  return tween.SetDelay(Argument(arguments, "delay", 0.f))
      .SetEase(Argument(arguments, "easetype", Ease::OutExpo))
      .OnComplete(Unowned([listener, method] {
        // Asked when the tween completes, because the listener may be gone by then.
        if (listener) CallByName(*listener, method);
      }));
}

}  // namespace

Tween TableTween::MoveTo(const Ref<Node>& node, const ValueMap& arguments) {
  const auto move = Argument(arguments, "islocal", false) ? Tween::MoveLocal : Tween::MoveWorld;
  return Configure(move(node, arguments.at("position").As<Vec2>(), Duration(arguments)), node, arguments);
}

Tween TableTween::ValueTo(const Ref<Node>& node, const ValueMap& arguments) {
  const Ref<Node> listener = Argument(arguments, "onupdatetarget", node);
  const std::string method = Argument<std::string>(arguments, "onupdate", "");
  const auto report = [listener, method](float value) {
    if (listener) CallByName(*listener, method, {value});
  };
  const float from = arguments.at("from").As<float>();
  const float to = arguments.at("to").As<float>();
  // The tween belongs to `node`, even when another node listens: killing the tweens of the
  // listener does not stop it.
  return Configure(Tween::Between(node.Get(), from, to, Duration(arguments), report), node, arguments);
}

Tween TableTween::ScaleTo(const Ref<Node>& node, const ValueMap& arguments) {
  return Configure(Tween::Scale(node, arguments.at("scale").As<Vec2>(), Duration(arguments)), node, arguments);
}

}  // namespace tessaly
