#include "ui/base/ui_event_controller.h"

#include "platform/host/engine.h"

namespace tessaly::ui {

void UIEventController::Cleanup() {
  std::erase_if(Routers, [this](const auto& entry) { return !std::ranges::count(PermanentEvents, entry.first); });
}

void UIEventController::CheckSignature(const std::string& eventType, const std::type_info& chain, const char* verb,
                                       const char* participle) const {
  const auto entry = Routers.find(eventType);
  if (entry == Routers.end()) {
    throw ListenerException(
        "Attempting to remove listener for type \"{}\" but Messenger doesn't know about this event type.", eventType);
  }
  if (entry->second.type() == chain) return;
  throw ListenerException(
      "Attempting to {} listener with inconsistent signature for event type {}. Current listeners have type {} and "
      "listener being {} has type {}",
      verb, eventType, FullTypeName(entry->second.type()), participle, FullTypeName(chain));
}

UIEventController& UIEventDispatcher::Controller() {
  struct Shared : System {
    UIEventController controller;
  };
  return Engine::Use<Shared>().controller;
}

}  // namespace tessaly::ui
