/*
 * Routes messages from posters to the handlers listed under their kind. Ordinary posts wait in a
 * queue that each frame empties within a time limit, while high-priority ones go straight to the
 * handlers. Both ways end in the same dispatch, which also notes handlers without an owner for the
 * next frame to remove.
 */
#include "core/bus/message_bus.h"

#include <algorithm>

namespace tessaly::core {

REGISTER_CLASS(MessageBus);

void MessageBus::Subscribe(MessageBusType kind, Handler handler) {
  if (const Ref<MessageBus> bus = Instance()) bus->listeners[kind].push_back(std::move(handler));
}

void MessageBus::Unsubscribe(MessageBusType kind, const Handler& handler) {
  // Spares making a bus just to remove a handler from it.
  if (!IsInstanceValid()) return;
  std::vector<Handler>& handlers = Instance()->listeners[kind];
  const auto found = std::find(handlers.begin(), handlers.end(), handler);
  if (found != handlers.end()) handlers.erase(found);
}

void MessageBus::Annouce(Message message) {
  if (const Ref<MessageBus> bus = Instance()) bus->SendMessage(std::move(message), false);
}

void MessageBus::AnnouceHighPriorityMessage(Message message) {
  if (const Ref<MessageBus> bus = Instance()) bus->SendMessage(std::move(message), true);
}

void MessageBus::SendMessage(Message message, bool immidiately) {
  // An immediate message overtakes everything queued, and does not wait for the bus to be
  // initialized.
  immidiately ? DispatchMessage(message) : normalMSGs.push_back(std::move(message));
}

void MessageBus::Initialize() {
  normalMSGs.clear();
  initialized = true;
}

void MessageBus::OnFrame() {
  // No delivery is under way here, so the lists may shrink without anyone being skipped.
  if (std::exchange(hasOrphans, false)) {
    for (auto& [kind, handlers] : listeners) std::erase_if(handlers, [](const Handler& handler) { return !handler; });
  }
  if (!initialized || normalMSGs.empty()) return;

  const double began = Time::Real();
  do {
    const Message message = std::move(normalMSGs.front());
    // The message leaves the queue before its handlers run, so they may post more; those join the
    // back.
    normalMSGs.pop_front();
    DispatchMessage(message);
  } while (!normalMSGs.empty() && Time::Real() - began < kMaxFrameTime);
}

void MessageBus::DispatchMessage(const Message& message) {
  const auto found = listeners.find(message.messageType);
  if (found == listeners.end()) return;
  const std::vector<Handler>& handlers = found->second;
  // The size is read anew each turn, so a handler subscribed to this kind during delivery gets
  // this message too.
  for (size_t i = 0; i < handlers.size(); ++i) {
    hasOrphans |= !handlers[i];
    handlers[i](message);
  }
}

}  // namespace tessaly::core
