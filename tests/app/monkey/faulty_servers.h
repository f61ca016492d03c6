// The real servers behind a line that goes bad on request.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/base/enum.h"
#include "platform/web/listener.h"

namespace tessaly::test {

/// `Portal` is the sign-in page of a hotel's network. `Slow` and `Cut` need a real connection.
NAMED_ENUM(ServerFault, None, Refuse, Empty, Portal, Mutate, Slow, Cut);

class FaultyServers {
 public:
  /// Listens on that port of the loopback interface, or with 0 answers in-process only.
  explicit FaultyServers(int port = 0);
  ~FaultyServers();

  static int FreePort();
  /// The value for the setting `server`.
  std::string Address() const { return listener ? listener->Address() : ""; }
  /// Once the engine runs. The servers keep their data in its data folder.
  void Install();

  /// From now on the fault strikes one in so many of the addresses that contain `part`. Which ones, and how, depends on
  /// the seed and the address alone. Answers that were held back go out.
  void Set(ServerFault fault, uint64_t seed = 0, int oneIn = 1, std::string part = "");
  /// How many answers were spoilt so far.
  int Strikes() const;
  /// The requests at which the servers themselves failed.
  std::vector<std::string> Failures() const;

 private:
  HttpReply Answer(const HttpRequest& request);

  mutable std::mutex mutex;
  std::condition_variable changed;
  HttpHandler servers;
  ServerFault fault = ServerFault::None;
  uint64_t seed = 0;
  int oneIn = 1;
  std::string part;
  int changes = 0;
  int held = 0;
  int strikes = 0;
  std::vector<std::string> failures;
  std::string origin;
  std::unique_ptr<HttpListener> listener;
};

}  // namespace tessaly::test
