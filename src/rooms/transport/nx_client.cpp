#include "rooms/transport/nx_client.h"

#include "core/bus/message_bus.h"
#include "platform/web/web.h"
#include "rooms/nx_network_manager.h"
#include "rooms/protocol/record_json.h"

namespace tessaly::rooms {
namespace {

constexpr int kRetryAttempts = 0;
constexpr int kMaxMissedPings = 3;

/// Hands `use` the first argument as a `type`, or a default one when there is none. False, and logged, on a failure.
bool Deliver(const LegacySocketMessage& message, const Class& type, const auto& use) try {
  use(*ReadRecord(type, message.firstArgument.empty() ? "{}" : message.firstArgument));
  return true;
} catch (const std::exception& error) {
  Log::Error("Error when process message {}:{}", type.Name(), error.what());
  return false;
}

}  // namespace

REGISTER_CLASS(NxClient);

void NxClient::Reflect(Type<NxClient>& type) { type.Field("pingTimeOut", &NxClient::pingTimeOut); }

void NxClient::Connect(const std::string& serverUrl) {
  if (!Web::IsReachable()) {
    Log::Error("No internet connection");
    isDisconnected = true;
    return;
  }
  const Url uri = RequestServerUri(serverUrl);
  Log::Warning("received server URL {}{}", uri.Origin(), uri.path);
  DisposeClient();
  // Kept against a plainly wrong result: a loss that an earlier try left for the next step would end this connection.
  isDisconnected = owesErrorNotice = false;
  client = std::make_unique<LegacySocketClient>(serverUrl, kRetryAttempts, SocketHandlers());
  client->Connect();
}

/// These run on the socket's thread, and never after `DisposeClient`.
LegacySocketClient::Handlers NxClient::SocketHandlers() {
  LegacySocketClient::Handlers handlers;
  handlers.opened = [this](LegacySocketClient& opened) {
    Log::Info("socket opened");
    lastPingTime = 0;
    isDisconnected = false;
    gameClient = &opened.Connect(kGameEndpoint);
  };
  handlers.message = [this](LegacySocketMessage message) {
    const std::lock_guard lock(lockMessage);
    listReceivedMess.push_back(std::move(message));
  };
  handlers.closed = [this] {
    Log::Warning("socket closed");
    isDisconnected = true;
  };
  handlers.retry = [this](int attempt) {
    Log::Warning("connection retry {}", attempt);
    isDisconnected = true;
  };
  handlers.error = [this](const std::string& reason) {
    Log::Error("connection error {}", reason);
    owesErrorNotice = true;
    isDisconnected = true;
  };
  return handlers;
}

void NxClient::DisposeClient() {
  client.reset();
  gameClient = chatClient = nullptr;
  // Kept against a plainly wrong result: the server may have answered our goodbye with its own, which would be
  // reported as a second loss.
  std::erase_if(listReceivedMess, [](const LegacySocketMessage& message) { return message.event == "disconnect"; });
  // Requests that wait for an answer go with the connection.
  std::erase_if(listRequests, [](const auto& entry) { return !entry.second.receivedData; });
}

void NxClient::MakeDisconnect(bool isDisconnectedFromServer) {
  DisposeClient();
  // Only now: until then the socket's thread could have reported the same loss again.
  isDisconnected = false;
  if (const Ref<NxNetworkManager> facade = NxNetworkManager::Instance()) facade->isLogin = false;
  AnnounceLoss(isDisconnectedFromServer);
}

void NxClient::CheckNetwork() {
  if (isDisconnected) MakeDisconnect(true);
}

void NxClient::AnnounceLoss(Value data) {
  core::MessageBus::Annouce({core::MessageBusType::Evt_Online_Disconnect, std::move(data)});
  OnDisconnected();
}

void NxClient::SendRequest(const BaseRequest& req, const Class& respType, ResponseCallback callback) {
  Endpoint* endpoint = gameClient;
  if (!endpoint) return Log::Error("endpoint client is NULL???");
  const std::string json = WriteRecord(req);
  const int serial = ++lastSerial;
  {
    const std::lock_guard lock(lockRequest);
    listRequests[serial] = {&respType, std::move(callback)};
  }
  endpoint->Emit(kRequestEvent, json, [this, serial](const std::string& answer) {
    const std::lock_guard lock(lockRequest);
    if (const auto unit = listRequests.find(serial); unit != listRequests.end()) unit->second.receivedData = answer;
  });
}

void NxClient::RegisterHandler(MessagesFromServer type, const Class& eventClass) {
  if (listMessageHandler.try_emplace(EventName(type), &eventClass).second) return;
  Log::Error("Cannot register handler for {} error:it has one already", EnumName(type));
}

void NxClient::RegisterHandlerWithCallback(MessagesFromServer type, const Class& argumentClass,
                                           MessageCallback callback, bool removeAfterCallBack) {
  listMessageCallback[EventName(type)] = {&argumentClass, std::move(callback), removeAfterCallBack};
}

void NxClient::ClearAllMessHandler() {
  listMessageHandler.clear();
  listMessageCallback.clear();
  const std::lock_guard lock(lockRequest);
  listRequests.clear();
}

void NxClient::StartJobs() {
  lastPingTime = timeOutCount = 0;
  pings.Stop();
  pings = CallEvery(0, pingTimeOut, {this, &NxClient::PingServer});
}

void NxClient::PingServer() {
  if (!client || !client->IsConnected() || isDisconnected) return;
  if (lastPingTime != 0) {
    Log::Warning("Unanswered pings: {}", ++timeOutCount);
    if (timeOutCount > kMaxMissedPings) {
      lastPingTime = timeOutCount = 0;
      return MakeDisconnect(false);
    }
  }
  lastPingTime = Time::Real();
  NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>(),
                                        {this, [this](const BaseResponse&) { lastPingTime = timeOutCount = 0; }});
}

void NxClient::OnFixedStep() {
  if (owesErrorNotice.exchange(false)) AnnounceLoss({});
  CheckRecvMess();
  CheckRecvResponse();
  // An error that came in just now waits a step, so that its notice goes first.
  if (isDisconnected && !owesErrorNotice) CheckNetwork();
}

void NxClient::CheckRecvMess() {
  // Kept against a stuck screen: a handler that connects anew waits for the old socket's thread, which may itself be
  // waiting for this lock to hand in a message, so the messages are handled once the lock is let go.
  std::vector<LegacySocketMessage> messages;
  {
    const std::lock_guard lock(lockMessage);
    messages.swap(listReceivedMess);
  }
  for (const LegacySocketMessage& message : messages) ProcessRecvMess(message);
}

void NxClient::CheckRecvResponse() {
  // Kept against a stuck screen, as above: the socket's thread takes this lock to store an answer.
  std::vector<RequestUnit> listToResponse;
  {
    const std::lock_guard lock(lockRequest);
    for (const auto& [serial, unit] : listRequests) {
      if (unit.receivedData) listToResponse.push_back(unit);
    }
    std::erase_if(listRequests, [](const auto& entry) { return entry.second.receivedData.has_value(); });
  }
  for (const RequestUnit& unit : listToResponse) unit.Response();
}

void NxClient::RequestUnit::Response() const try {
  const auto response = std::dynamic_pointer_cast<BaseResponse>(ReadRecord(*respType, *receivedData));
  response ? respCallback(*response) : Log::Error("Response NULL");
} catch (const std::exception& error) {
  Log::Error("Error at Response:{}", error.what());
}

void NxClient::ProcessRecvMess(const LegacySocketMessage& message) {
  if (message.event == "disconnect") {
    Log::Error("disconnected");
    isDisconnected = true;
    return;
  }
  const bool processed = RunHandler(message);
  const bool calledBack = RunCallback(message);
  if (processed || calledBack || message.event == "open" || message.event == "connect") return;
  Log::Warning("unprocessed message  {}-{}", message.event, message.text);
}

bool NxClient::RunHandler(const LegacySocketMessage& message) {
  const auto found = listMessageHandler.find(message.event);
  return found != listMessageHandler.end() &&
         Deliver(message, *found->second, [](Object& event) { dynamic_cast<M_S_Base&>(event).Process(); });
}

bool NxClient::RunCallback(const LegacySocketMessage& message) {
  const auto found = listMessageCallback.find(message.event);
  if (found == listMessageCallback.end() || !found->second.callBack) return false;
  // Removed ahead of the call, which may register the next callback for this very event.
  const CallBackData entry = found->second;
  if (entry.removeAfterCallBack) listMessageCallback.erase(found);
  return Deliver(message, *entry.type, entry.callBack);
}

}  // namespace tessaly::rooms
