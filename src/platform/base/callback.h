// A stored function that cannot outlive what it uses.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/base/object.h"

namespace tessaly {

/// Marks a lambda whose captures keep themselves valid (values, `Ref`s, shared pointers) as needing no owner.
template <class Function>
struct Unowned {
  explicit Unowned(Function function) : function(std::move(function)) {}
  Function function;
};

/// Calling one that is empty, or whose owner is gone, does nothing. It is written in one of four ways:
///
///     {this, &Shop::OnPaid}    {this, [this](int coins) { ... }}    Unowned([model] { ... })    [] { ... }
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Owner, class Function>
  Callback(Owner* object, Function action) : owner(object), tied(true) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      std::memcpy(method.data(), &action, sizeof action);
      function = [object, action](Args... args) { (object->*action)(std::forward<Args>(args)...); };
    } else {
      function = std::move(action);
    }
  }

  template <class Function>
  Callback(Unowned<Function> action) : function(std::move(action.function)) {}

  /// A free function, or a lambda that captures nothing.
  template <class Function>
  requires((std::is_empty_v<Function> || std::is_pointer_v<Function>)&&std::is_invocable_v<Function, Args...>)
      Callback(Function action)
      : function(action) {
    if constexpr (std::is_pointer_v<Function>) std::memcpy(method.data(), &action, sizeof action);
  }

  explicit operator bool() const { return function && (!tied || owner); }

  /// The function may replace or clear the callback that it runs from.
  void operator()(Args... args) const {
    if (!*this) return;
    const auto copy = function;
    copy(std::forward<Args>(args)...);
  }

  /// Skips the protective copy, for a caller that keeps this callback untouched until it returns.
  void CallInPlace(Args... args) const {
    if (*this) function(std::forward<Args>(args)...);
  }

  /// Moves the callback out and leaves this one empty: `onDone.Take()(result)` answers at most once.
  Callback Take() { return std::exchange(*this, {}); }

  bool IsOwnedBy(const Object* object) const { return tied && owner == object; }

  /// Equal when both are the same method of the same object, or the same free function. Lambdas equal nothing.
  bool operator==(const Callback& other) const {
    return method != MethodId{} && method == other.method && owner == other.owner;
  }

 private:
  using MethodId = std::array<size_t, 2>;

  std::function<void(Args...)> function;
  Ref<const Object> owner;
  MethodId method{};
  bool tied = false;
};

}  // namespace tessaly
