// Events that are named by text and carry typed arguments. Name the argument types in every call:
//
//     UIEventDispatcher::AddEventListener<int>("Paid", {this, &Shop::OnPaid});
//     UIEventDispatcher::TriggerEvent<int>("Paid", 5);
#pragma once

#include <algorithm>
#include <any>
#include <map>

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

/// All the listeners of an event have one signature. An event exists from its first listener to its last.
class UIEventController {
 public:
  template <class... Args>
  void AddEventListener(const std::string& eventType, UIListener<Args...> handler) {
    std::any& entry = Routers.try_emplace(eventType, Chain<Args...>()).first->second;
    CheckSignature(eventType, typeid(Chain<Args...>), "add", "added");
    auto& chain = std::any_cast<Chain<Args...>&>(entry);
    std::erase_if(chain, [](const auto& listener) { return !listener; });
    chain.push_back(std::move(handler));
  }

  /// Removes the newest equal listener. Throws for an event that has none at all.
  template <class... Args>
  void RemoveEventListener(const std::string& eventType, const UIListener<Args...>& handler) {
    CheckSignature(eventType, typeid(Chain<Args...>), "remove", "removed");
    auto& chain = std::any_cast<Chain<Args...>&>(Routers.at(eventType));
    const auto last = std::find(chain.rbegin(), chain.rend(), handler);
    if (last != chain.rend()) chain.erase(std::next(last).base());
    if (chain.empty()) Routers.erase(eventType);
  }

  /// A listener's exception goes to the framework's muted channel, and the next one runs. Changes made meanwhile count
  /// from the next call.
  template <class... Args>
  void TriggerEvent(const std::string& eventType, std::type_identity_t<Args>... args) const {
    const auto entry = Routers.find(eventType);
    if (entry == Routers.end()) return;
    const auto* chain = std::any_cast<Chain<Args...>>(&entry->second);
    if (!chain) throw EventException("TriggerEvent {} error: types of parameters are not match.", eventType);
    for (const auto& listener : Chain<Args...>(*chain)) {
      try {
        listener(args...);
      } catch (const std::exception& error) {
        UILog::LogError(error.what());
      }
    }
  }

  bool ContainsEvent(const std::string& eventType) const { return Routers.contains(eventType); }
  void MarkAsPermanent(std::string eventType) { PermanentEvents.push_back(std::move(eventType)); }
  /// Drops every event that is not permanent.
  void Cleanup();

  std::vector<std::string> PermanentEvents;

 private:
  template <class... Args>
  using Chain = std::vector<Callback<Args...>>;

  void CheckSignature(const std::string& eventType, const std::type_info& chain, const char* verb,
                      const char* participle) const;

  std::map<std::string, std::any> Routers;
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
