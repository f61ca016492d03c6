/*
 * Speaks the socket.io 0.9 protocol over one `WebSocket`. `Connect` fetches a handshake, whose
 * answer names the session to open; from then on `OnFrame` sorts frames by their first digit and
 * passes them to the handlers. Endpoints share the connection and one counter of ids, so an
 * acknowledgement finds its handler by the id alone. A failure before the opening leads back to
 * `Connect` until the retries are used up.
 */
#include "platform/sockets/legacy_socket_client.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/web/url.h"

namespace tessaly {
namespace {

constexpr double kOpeningSeconds = 30;

enum class PacketType { Disconnect, Connect, Heartbeat, Message, JsonMessage, Event, Ack, Error };

struct EventBody {
  static void Reflect(Type<EventBody>& type) { type.Field("name", &EventBody::name).Field("args", &EventBody::args); }

  std::string name;
  std::vector<RawJson> args;
};

/// A frame is "<type>:<id>:<endpoint>[:<data>]".
std::string_view DataOf(std::string_view frame) {
  // Only the first three colons count, so colons inside the data survive. "2::" has just two and
  // yields empty data.
  for (int field = 0; field < 3; ++field) {
    const size_t colon = frame.find(':');
    if (colon == frame.npos) return {};
    frame.remove_prefix(colon + 1);
  }
  return frame;
}

std::string First(const std::vector<RawJson>& arguments) { return arguments.empty() ? "" : arguments.front().text; }

}  // namespace

void LegacySocketClient::Endpoint::Emit(const std::string& event, std::string_view jsonArgument,
                                        AckHandler acknowledged) {
  const std::lock_guard lock(client.mutex);
  // The handler is stored before the frame is sent, so an answer cannot come too early. Ids start
  // at 1.
  const int id = ++client.lastId;
  client.acknowledgements[id] = std::move(acknowledged);
  // For the event "hi", the endpoint "/chat" and the argument 7, the first frame is
  // `5:1+:/chat:{"name":"hi","args":[7]}`.
  client.wire.Send({fmt::format(R"(5:{}+:{}:{{"name":{},"args":[{}]}})", id, name, ToJson(event), jsonArgument)});
}

void LegacySocketClient::Endpoint::SendJson(std::string_view json) {
  client.wire.Send({fmt::format("4::{}:{}", name, json)});
}

LegacySocketClient::LegacySocketClient(const std::string& url, int retryAttempts, Handlers handlers)
    : origin(Url::Parse(url).Origin()),
      retryAttempts(retryAttempts),
      handlers(std::move(handlers)),
      wire({.opened = [this] { OnOpened(); },
            .received = [this](const WebSocket::Frame& frame) { OnFrame(frame.data); },
            .failed = [this](const std::string& reason) { OnFailed(reason); },
            .closed = [this] { OnClosed(); }}) {}

LegacySocketClient::~LegacySocketClient() {
  if (connected) wire.Send({"0::"});
}

void LegacySocketClient::Connect() {
  wire.LimitSilence(kOpeningSeconds);
  wire.Fetch(origin + "/socket.io/1/", [this](const std::string& answer) { OnHandshake(answer); });
}

LegacySocketClient::Endpoint& LegacySocketClient::Connect(const std::string& endpoint) {
  const std::lock_guard lock(mutex);
  // Map entries stay in place, so the returned reference holds while others join. Sending under
  // the lock puts the join ahead of events from another caller.
  const auto [entry, isNew] = endpoints.try_emplace(endpoint, *this, endpoint);
  if (isNew) wire.Send({"1::" + endpoint});
  return entry->second;
}

/// "<session>:<heartbeat time-out>:<close time-out>:<transports>". A server without heartbeats leaves the second empty.
void LegacySocketClient::OnHandshake(const std::string& answer) {
  const std::vector<std::string> fields = Split(answer, ':');
  if (fields.size() < 4 || !Contains(fields[3], "websocket")) return OnFailed("the handshake offers no WebSocket");
  // "abc:60:60:websocket" allows 60 seconds of silence and opens the session "abc". An unreadable
  // time-out becomes 0, which lifts the limit.
  wire.LimitSilence(ParseDouble(fields[1]).value_or(0));
  wire.Open(origin + "/socket.io/1/websocket/" + PercentEncode(fields[0]));
}

void LegacySocketClient::OnOpened() {
  connected = true;
  handlers.opened(*this);
  handlers.message({.event = "open"});
}

void LegacySocketClient::OnFrame(const std::string& text) {
  if (text.empty()) return;
  const std::string data(DataOf(text));
  // The enumerators stand in the order of the protocol's digits, so '5' becomes `Event`. A frame
  // that starts with '8' matches no case and is dropped.
  switch (PacketType(text[0] - '0')) {
    case PacketType::Disconnect:
      return handlers.message({"disconnect", "", text});
    case PacketType::Connect:
      return handlers.message({"connect", "", text});
    case PacketType::Heartbeat:
      return wire.Send({"2::"});
    case PacketType::Message:
      return handlers.message({"message", ToJson(data), text});
    case PacketType::JsonMessage:
      return handlers.message({"message", data, text});
    case PacketType::Event: {
      const EventBody body = TryFromJson<EventBody>(data).value_or(EventBody());
      return handlers.message({body.name, First(body.args), text});
    }
    case PacketType::Ack:
      return OnAcknowledged(data);
    case PacketType::Error:
      return handlers.error(text);
  }
}

/// "<id>[+<arguments>]"
void LegacySocketClient::OnAcknowledged(std::string_view data) {
  const size_t plus = data.find('+');
  std::unique_lock lock(mutex);
  // Taking the entry out lets an acknowledgement run at most once. An unreadable id becomes 0,
  // which no event has.
  const auto entry = acknowledgements.extract(ParseInt(data.substr(0, plus)).value_or(0));
  // Unlocked first, because the handler may call `Emit`, which takes the same mutex.
  lock.unlock();
  if (!entry) return;
  const auto arguments = TryFromJson<std::vector<RawJson>>(plus == data.npos ? "[]" : data.substr(plus + 1));
  entry.mapped()(arguments ? First(*arguments) : "");
}

void LegacySocketClient::OnFailed(const std::string& reason) {
  // With `retryAttempts` at 2, the first two failures try again and the third reports the error.
  if (retries >= retryAttempts) return handlers.error(reason);
  handlers.retry(++retries);
  Connect();
}

void LegacySocketClient::OnClosed() {
  connected = false;
  handlers.closed();
}

}  // namespace tessaly
