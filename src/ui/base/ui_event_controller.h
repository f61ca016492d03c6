// Events that are named by text and carry typed arguments. Name the argument types in every call:
//
//     UIEventDispatcher::AddEventListener<int>("Paid", {this, &Shop::OnPaid});
//     UIEventDispatcher::TriggerEvent<int>("Paid", 5);
#pragma once

#include <algorithm>
#include <map>
#include <memory>

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "ui/base/ui_log.h"

namespace tessaly::ui {

/// An event was raised with other arguments than its listeners take.
struct EventException : Error {
  using Error::Error;
};

/// A listener does not fit its event, or its event is unknown.
struct ListenerException : Error {
  using Error::Error;
};

template <class... Args>
using UIListener = std::type_identity_t<Callback<Args...>>;

/// The listeners of one event, in the order they were added.
struct ListenerChain {
  virtual ~ListenerChain() = default;
  virtual bool Empty() const = 0;
};

template <class... Args>
struct Listeners : ListenerChain {
  bool Empty() const override { return chain.empty(); }
  std::vector<Callback<Args...>> chain;
};

/// All the listeners of an event have one signature. An event exists from its first listener to its last.
class UIEventController {
 public:
  template <class... Args>
  void AddEventListener(const std::string& eventType, UIListener<Args...> handler) {
    auto& chain = OnListenerAdding<Args...>(eventType).chain;
    std::erase_if(chain, [](const auto& listener) { return !listener; });
    chain.push_back(std::move(handler));
  }

  /// Removes the newest equal listener. Throws for an event that has none at all.
  template <class... Args>
  void RemoveEventListener(const std::string& eventType, const UIListener<Args...>& handler) {
    OnListenerRemoving<Args...>(eventType);
    auto& chain = static_cast<Listeners<Args...>&>(*Routers.at(eventType)).chain;
    const auto last = std::find(chain.rbegin(), chain.rend(), handler);
    if (last != chain.rend()) chain.erase(std::next(last).base());
    OnListenerRemoved(eventType);
  }

  /// A listener's exception goes to the framework's muted channel, and the next one runs. Changes made meanwhile count
  /// from the next call.
  template <class... Args>
  void TriggerEvent(const std::string& eventType, std::type_identity_t<Args>... args) const {
    const auto entry = Routers.find(eventType);
    if (entry == Routers.end() || !entry->second || entry->second->Empty()) return;
    const auto* listeners = dynamic_cast<const Listeners<Args...>*>(entry->second.get());
    if (!listeners) throw EventException("TriggerEvent {} error: types of parameters are not match.", eventType);
    for (const auto& listener : std::vector(listeners->chain)) {
      try {
        listener(args...);
      } catch (const std::exception& error) {
        UILog::LogError(error.what());
      }
    }
  }

  /// Gives the event's chain, made empty when the event is new.
  template <class... Args>
  Listeners<Args...>& OnListenerAdding(const std::string& eventType) {
    std::unique_ptr<ListenerChain>& entry = Routers[eventType];
    if (!entry) entry = std::make_unique<Listeners<Args...>>();
    if (!entry->Empty()) CheckSignature(eventType, *entry, typeid(Listeners<Args...>), "add", "added");
    auto* listeners = dynamic_cast<Listeners<Args...>*>(entry.get());
    // An empty chain of another signature takes the new one.
    if (!listeners) entry = std::make_unique<Listeners<Args...>>();
    return static_cast<Listeners<Args...>&>(*entry);
  }
  /// Throws unless the event has listeners of this signature.
  template <class... Args>
  bool OnListenerRemoving(const std::string& eventType) const {
    const auto entry = Routers.find(eventType);
    if (entry == Routers.end()) {
      throw ListenerException(
          "Attempting to remove listener for type \"{}\" but Messenger doesn't know about this event type.", eventType);
    }
    if (!entry->second || entry->second->Empty()) {
      throw ListenerException("Attempting to remove listener with for event type \"{}\" but current listener is null.",
                              eventType);
    }
    CheckSignature(eventType, *entry->second, typeid(Listeners<Args...>), "remove", "removed");
    return true;
  }
  /// Drops the event once its last listener has gone.
  void OnListenerRemoved(const std::string& eventType);

  bool ContainsEvent(const std::string& eventType) const { return Routers.contains(eventType); }
  void MarkAsPermanent(std::string eventType) { PermanentEvents.push_back(std::move(eventType)); }
  /// Drops every event that is not permanent.
  void Cleanup();

  std::map<std::string, std::unique_ptr<ListenerChain>> Routers;
  std::vector<std::string> PermanentEvents;

 private:
  static void CheckSignature(const std::string& eventType, const ListenerChain& current, const std::type_info& added,
                             const char* verb, const char* participle);
};

/// The run's shared controller.
namespace UIEventDispatcher {

UIEventController& Controller();

template <class... Args>
void AddEventListener(const std::string& eventType, UIListener<Args...> handler) {
  Controller().AddEventListener<Args...>(eventType, std::move(handler));
}

template <class... Args>
void RemoveEventListener(const std::string& eventType, const UIListener<Args...>& handler) {
  Controller().RemoveEventListener<Args...>(eventType, handler);
}

template <class... Args>
void TriggerEvent(const std::string& eventType, std::type_identity_t<Args>... args) {
  Controller().TriggerEvent<Args...>(eventType, args...);
}

inline void MarkAsPermanent(std::string eventType) { Controller().MarkAsPermanent(std::move(eventType)); }
inline void Cleanup() { Controller().Cleanup(); }

}  // namespace UIEventDispatcher
}  // namespace tessaly::ui
