// The push-messaging service. Its stand-in makes a token, and takes its messages from `Deliver`.
#pragma once

#include <optional>
#include <set>

#include "platform/base/ordered_map.h"
#include "platform/host/engine.h"

namespace tessaly {

struct PushMessage {
  struct Notification {
    std::string title;
    std::string body;
  };

  std::string topic;
  std::optional<Notification> notification;
  std::string from;
  std::string link;
  OrderedMap<std::string, std::string> data;
};

class PushMessaging : public System {
 public:
  static PushMessaging& Instance() { return Engine::Use<PushMessaging>(); }

  /// Raises `TokenReceived` in a later frame.
  void Register();
  void Subscribe(std::string topic) { topics.insert(std::move(topic)); }
  /// Raises `MessageReceived` in a later frame, unless the message is for a topic that was not subscribed.
  void Deliver(PushMessage message);

  /// The JSON of the notification that opened the app, from the setting `services.launchNotification`; or empty.
  static std::string LaunchNotification();

  Event<const std::string&> TokenReceived;
  Event<const PushMessage&> MessageReceived;

 private:
  std::set<std::string> topics{""};
};

}  // namespace tessaly
