/*
 * Keeps one event per message kind for the engine's run and feeds it from whichever bus is
 * current. The first request for a kind subscribes the relay, and each scene load subscribes all
 * known kinds again, because the new bus starts without listeners.
 */
#include "core/bus/lasting_messages.h"

#include <map>

#include "platform/host/engine.h"
#include "platform/scene/scene.h"

namespace tessaly::core {
namespace {

class MessageRelay : public System {
 public:
  MessageRelay() { Scene::Loaded().Add(this, &MessageRelay::OnSceneLoaded); }

  Event<const Message&>& Of(MessageBusType kind) {
    const auto [entry, isNew] = events.try_emplace(kind);
    if (isNew) Subscribe(kind);
    return entry->second;
  }

 private:
  void OnSceneLoaded(const std::string&) {
    for (const auto& [kind, event] : events) Subscribe(kind);
  }

  /// A kind that was first asked for while the scene woke is on the new bus already.
  void Subscribe(MessageBusType kind) {
    const MessageBus::Handler handler{this, &MessageRelay::Pass};
    // A handler added twice runs twice, so removing it first keeps each message to one raise.
    MessageBus::Unsubscribe(kind, handler);
    MessageBus::Subscribe(kind, handler);
  }

  void Pass(const Message& message) { events.at(message.messageType).Raise(message); }

  // A map's entries stay in place as others are added, so the references handed out remain valid.
  std::map<MessageBusType, Event<const Message&>> events;
};

}  // namespace

Event<const Message&>& LastingMessages(MessageBusType kind) { return Engine::Use<MessageRelay>().Of(kind); }

}  // namespace tessaly::core
