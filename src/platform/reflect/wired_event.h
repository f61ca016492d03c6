// An event that a template can connect to methods, as in <Button onClick="OnPlay"/>.
#pragma once

#include "platform/base/event.h"
#include "platform/reflect/reflect.h"

namespace tessaly {

/// The connections that a template made. They are copied with their node, and `Clear` leaves them alone.
class EventWiring {
 public:
  struct Wire {
    Ref<Object> target;
    const Method* method;
    /// Passed in place of the event's own arguments.
    std::optional<Value> argument;
  };

  std::vector<Wire> wires;

 protected:
  /// A method may take fewer arguments than the event has.
  void CallWires(const Values& arguments) const;
};

template <class... Args>
class WiredEvent : public Event<Args...>, public EventWiring {
 public:
  /// The template's connections come first, then the listeners that code added.
  void Raise(Args... args) const {
    if (!wires.empty()) CallWires(Values{Value(args)...});
    Event<Args...>::Raise(args...);
  }
};

}  // namespace tessaly
