// The bus for listeners that outlive scenes, as screens and dialogs do. The bus itself goes with each scene.
//
//     LastingMessages(MessageBusType::UserDataChanged).Add(this, &TopBar::OnUserDataChanged);
#pragma once

#include "core/bus/message_bus.h"

namespace tessaly::core {

/// Raised for every message of that kind, whichever scene's bus delivers it.
Event<const Message&>& LastingMessages(MessageBusType kind);

/// Listens with a method that has no use for the message.
template <class Owner>
void OnLastingMessage(MessageBusType kind, Owner* owner, void (Owner::*method)()) {
  LastingMessages(kind).Add(owner, [owner, method](const Message&) { (owner->*method)(); });
}

}  // namespace tessaly::core
