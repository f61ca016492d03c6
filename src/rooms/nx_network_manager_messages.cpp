// The facade's plain messages and their throttle.
#include <algorithm>

#include "rooms/nx_network_manager.h"
#include "rooms/transport/nx_client.h"

namespace tessaly::rooms {

std::map<int, NxNetworkManager::TransferConfig> NxNetworkManager::transferConfig;

void NxNetworkManager::SendChatToServer(const M_Chat_Base& message) {
  if (const Ref<NxClient> client = LegacyClient()) message.Send(*client);
}

void NxNetworkManager::SendMessageToServer(GameMessage message) {
  SendMessageToServerCallback(std::move(message), MessagesFromServer::None, ClassOf<Object>(), {});
}

void NxNetworkManager::SendMessageToServerCallback(GameMessage message, MessagesFromServer messageType,
                                                   const Class& responseType, MessageCallback callback) {
  if (!AllowTransfer(message)) return;
  const Ref<NxClient> client = LegacyClient();
  if (!client) return;
  message->Send(*client);
  if (callback) RegisterMessageCustom(messageType, responseType, std::move(callback));
}

void NxNetworkManager::RegisterMessageCustom(MessagesFromServer type, const Class& responseType,
                                             MessageCallback callback) {
  if (const Ref<NxClient> client = LegacyClient()) {
    client->RegisterHandlerWithCallback(type, responseType, std::move(callback), false);
  }
}

void NxNetworkManager::AddTransferConfig(int msgType, int seconds) {
  // The clock starts at registration, so even the first message waits out the interval. When the
  // type is present already, try_emplace leaves its throttle unchanged.
  if (!transferConfig.try_emplace(msgType, TransferConfig{float(seconds), Time::Now()}).second) {
    throw Error("Messages of type {} have a throttle already", msgType);
  }
}

bool NxNetworkManager::AllowTransfer(const GameMessage& message) {
  if (!message) return false;
  const auto found = transferConfig.find(message->type);
  if (found == transferConfig.end()) return true;

  TransferConfig& config = found->second;
  // With an interval of 5 and a send at 100, a message at 103 is parked, one at 104 replaces it,
  // and that one goes out at about 105. A message that passes here also discards the parked one,
  // which is older.
  if (Time::Now() >= config.lastTransfer + config.interval) {
    config.lastTransfer = Time::Now();
    config.stackMessage = nullptr;
    return true;
  }
  config.stackMessage = message;
  // One routine serves each throttle; while it waits, a newer message only changes what it will
  // send.
  if (!config.isWait) StartTransfer(config);
  return false;
}

/// The throttles last for the run, so their routines do too.
void NxNetworkManager::StartTransfer(TransferConfig& config) { RunRoutine(nullptr, Transfer(config)); }

// The reference is held across waits, which works because std::map keeps its elements in place
// when others are added.
Routine NxNetworkManager::Transfer(TransferConfig& config) {
  config.isWait = true;
  // The message is parked anew when another one got through just before it.
  while (config.stackMessage) {
    co_await Seconds(std::clamp(float(config.lastTransfer + config.interval - Time::Now()), 0.f, config.interval));
    // This goes through AllowTransfer again. If the time has come, stackMessage is cleared and the
    // loop ends; if not, the message is parked again and the loop waits once more. The parameter
    // is a copy of the pointer, so the message survives the clearing.
    SendMessageToServer(config.stackMessage);
  }
  config.isWait = false;
}

}  // namespace tessaly::rooms
