/*
 * Looks after a table of listener chains keyed by event type: it drops entries that are not
 * permanent or have run empty, and refuses a listener whose type differs from its chain's.
 */
#include "ui/base/ui_event_controller.h"

#include "platform/host/engine.h"

namespace tessaly::ui {

void UIEventController::Cleanup() {
  std::erase_if(Routers, [this](const auto& entry) { return !std::ranges::count(PermanentEvents, entry.first); });
}

void UIEventController::OnListenerRemoved(const std::string& eventType) {
  const auto entry = Routers.find(eventType);
  // A null chain counts as empty, and is tested first because Empty is called through it.
  if (entry != Routers.end() && (!entry->second || entry->second->Empty())) Routers.erase(entry);
}

void UIEventController::CheckSignature(const std::string& eventType, const ListenerChain& current,
                                       const std::type_info& added, const char* verb, const char* participle) {
  // The types must be identical; a merely convertible signature throws.
  if (typeid(current) == added) return;
  throw ListenerException(
      "Attempting to {} listener with inconsistent signature for event type {}. Current listeners have type {} and "
      "listener being {} has type {}",
      verb, eventType, FullTypeName(typeid(current)), participle, FullTypeName(added));
}

UIEventController& UIEventDispatcher::Controller() {
  struct Shared : System {
    UIEventController controller;
  };
  return Engine::Use<Shared>().controller;
}

}  // namespace tessaly::ui
