// The channel through which parts of the game that do not know each other tell of what has happened. Main thread only.
//
//     MessageBus::Subscribe(MessageBusType::SongDataChanged, {this, &SongRow::OnSongChanged});
//     MessageBus::Annouce({MessageBusType::SongDataChanged, songId});
#pragma once

#include <deque>
#include <unordered_map>

#include "core/base/singleton.h"
#include "core/bus/message_bus_type.h"

namespace tessaly::core {

struct Message {
  Message(MessageBusType messageType = MessageBusType::NONE, Value data = {})
      : messageType(messageType), data(std::move(data)) {}

  MessageBusType messageType;
  /// Several arguments travel as `Values`.
  Value data;
};

/// A named event with parameters.
struct CustomEvent {
  using Parameters = std::unordered_map<std::string, Value>;

  explicit CustomEvent(std::string name, Parameters parameters = {})
      : eventName(std::move(name)), eventParams(std::move(parameters)) {}
  CustomEvent(std::string name, const std::string& key, Value value) : eventName(std::move(name)) {
    eventParams[key] = std::move(value);
  }

  std::string eventName;
  Parameters eventParams;
};

/// The bus goes with its scene, and its subscriptions and queue with it. The static operations reach the current one,
/// and are safe while a scene is being torn down.
class MessageBus : public SingletonMono<MessageBus> {
 public:
  using Handler = Callback<const Message&>;

  /// Seconds of real time that one frame may spend on delivery.
  static constexpr float kMaxFrameTime = 1.f / 60;

  /// A handler added twice runs twice. It leaves with its owner.
  static void Subscribe(MessageBusType kind, Handler handler);
  /// Removes the first handler that is the same method of the same object. Delivery walks the live list, so a handler
  /// that removes itself makes the next one miss that message.
  static void Unsubscribe(MessageBusType kind, const Handler& handler);

  /// Queues a message for the next delivery, in posting order.
  static void Annouce(Message message);
  /// Delivers before it returns.
  static void AnnouceHighPriorityMessage(Message message);
  void SendMessage(Message message, bool immidiately);

  /// Starts delivery with an empty queue. The bus's own start does the same, so earlier posts are lost.
  void Initialize();

 private:
  void OnStarted() override { Initialize(); }
  void OnFrame() override;
  void DispatchMessage(const Message& message);

  std::unordered_map<MessageBusType, std::vector<Handler>> listeners;
  std::deque<Message> normalMSGs;
  bool initialized = false;
  bool hasOrphans = false;  ///< Some handler's owner is gone.
};

}  // namespace tessaly::core
