#include "platform/animation/table_tween.h"

#include "platform/scene/messages.h"

namespace tessaly {
namespace {

template <class T>
T Argument(const ValueMap& arguments, std::string_view name, T fallback) {
  return arguments.contains(name) ? arguments.at(name).template As<T>() : fallback;
}

Tween Start(Tween (*motion)(const Ref<Node>&, Vec2, float), const Ref<Node>& node, std::string_view goal,
            const ValueMap& arguments) {
  const Ref<Node> listener = Argument(arguments, "oncompletetarget", node);
  const std::string method = Argument<std::string>(arguments, "oncomplete", "");
  return motion(node, arguments.at(goal).As<Vec2>(), Argument(arguments, "time", 1.f))
      .SetDelay(Argument(arguments, "delay", 0.f))
      .SetEase(Argument(arguments, "easetype", Ease::OutExpo))
      .OnComplete(Unowned([listener, method] {
        if (listener) CallByName(*listener, method);
      }));
}

}  // namespace

Tween TableTween::MoveTo(const Ref<Node>& node, const ValueMap& arguments) {
  return Start(Argument(arguments, "islocal", false) ? Tween::MoveLocal : Tween::MoveWorld, node, "position",
               arguments);
}

Tween TableTween::ScaleTo(const Ref<Node>& node, const ValueMap& arguments) {
  return Start(Tween::Scale, node, "scale", arguments);
}

}  // namespace tessaly
