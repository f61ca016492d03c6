/*
 * Stands in for a push service without a network: the token is a hash of the device's id, and both
 * events are raised from posted work.
 */
#include "platform/services/push_messaging.h"

#include "platform/crypto/hash.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "platform/host/background.h"

namespace tessaly {

void PushMessaging::Register() {
  Background::Post({this, [this] { TokenReceived.Raise(Sha256Hex("push:" + Device::UniqueId())); }});
}

void PushMessaging::Deliver(PushMessage message) {
  // The topic is tested now, so subscribing after this call does not bring the message.
  if (topics.contains(message.topic)) Background::Post({this, [this, message] { MessageReceived.Raise(message); }});
}

std::string PushMessaging::LaunchNotification() { return Settings::Get<RawJson>("services.launchNotification").text; }

}  // namespace tessaly
