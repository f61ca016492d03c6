// The network as a whole: whether it is there, and who answers in-process. Requests are made through `WebRequest`.
#pragma once

#include <vector>

#include "platform/host/engine.h"
#include "platform/web/web_request.h"

namespace tessaly {

class LocalThread;
class NetworkThread;
class Transfer;

class Web : public System {
 public:
  /// False while offline; every http and https request then fails.
  static bool IsReachable() { return !Engine::Use<Web>().offline; }
  /// Starts out as the setting `offline`. Requests in flight go on.
  static void SetOffline(bool on) { Engine::Use<Web>().offline = on; }

  /// Hands the requests for `Settings::kLocalServer` to this handler, one at a time on a worker thread. Without one
  /// they fail like a refused connection.
  static void SetLocalServer(HttpHandler handler) { Engine::Use<Web>().localServer = std::move(handler); }

  Web();
  /// Gives what was sent at the last moment, such as the cloud save at quit, a second to arrive.
  ~Web() override;

  void Run(Phase phase) override;
  void Settle() override;

 private:
  friend class WebRequest;

  WebRequest Start(HttpRequest request, WebOptions options);
  /// Passes the transfer to the thread that carries it, or ends it with the reason why none will.
  void Route(const std::shared_ptr<Transfer>& transfer);
  LocalThread& Local();
  NetworkThread& Network();

  bool offline;
  HttpHandler localServer;
  std::vector<WebRequest> inFlight;
  std::unique_ptr<LocalThread> localThread;  ///< Both threads start with their first request.
  std::unique_ptr<NetworkThread> networkThread;
};

}  // namespace tessaly
