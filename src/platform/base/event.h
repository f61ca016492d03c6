// A list of callbacks that may be changed, or even destroyed, while it is raised.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/callback.h"

namespace tessaly {

/// Listeners are called in the order added and leave with their owner. Changes made during a raise count from the
/// next one, and an exception skips the remaining listeners. Raising allocates nothing.
template <class... Args>
class Event {
 public:
  using Listener = Callback<Args...>;

  void Add(Listener listener) { Edit().push_back(std::move(listener)); }

  template <class Owner, class Function>
  void Add(Owner* owner, Function function) {
    Add(Listener(owner, std::move(function)));
  }

  /// Removes the newest listener that equals this one.
  void Remove(const Listener& listener) {
    List& list = Edit();
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i] == listener) return void(list.erase(list.begin() + i));
    }
  }

  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    Remove(Listener(owner, method));
  }

  /// Removes every listener of `owner`, lambdas included.
  void RemoveAll(const Object* owner) {
    std::erase_if(Edit(), [owner](const Listener& listener) { return listener.IsOwnedBy(owner); });
  }

  void Clear() { listeners.reset(); }

  bool IsEmpty() const {
    if (!listeners) return true;
    for (const Listener& listener : *listeners) {
      if (listener) return false;
    }
    return true;
  }

  void Raise(Args... args) const {
    const std::shared_ptr<const List> snapshot = listeners;
    if (!snapshot) return;
    for (const Listener& listener : *snapshot) listener.CallInPlace(args...);
  }

 private:
  using List = std::vector<Listener>;

  /// The list, free of dead listeners and shared with no running raise.
  List& Edit() {
    if (!listeners) listeners = std::make_shared<List>();
    if (listeners.use_count() > 1) listeners = std::make_shared<List>(*listeners);
    std::erase_if(*listeners, [](const Listener& listener) { return !listener; });
    return *listeners;
  }

  std::shared_ptr<List> listeners;
};

}  // namespace tessaly
