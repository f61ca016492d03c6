// The room services in an engine, and a real socket.io server in a process beside it.
#pragma once

#include "core/bus/message_bus.h"
#include "rooms/nx_network_manager.h"
#include "support/engine_test.h"

namespace tessaly::test {

enum class Transport { Protobuf, Json };

/// Runs server/server.js, which lists the commands.
class RoomServer {
 public:
  /// With the paths of a key and a certificate it speaks TLS.
  explicit RoomServer(Transport transport, std::vector<std::string> tlsFiles = {});
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;

  void Do(const std::string& command);
  /// The next thing that the server received. Throws when nothing comes.
  std::string Next();

  std::string url;

 private:
  int process = 0;
  int channel = -1;
};

/// Puts the room client's process-wide settings back as a start of the game has them, when a test begins and ends, so
/// that no test sees what another one set.
struct RoomDefaults {
  RoomDefaults() { Reset(); }
  ~RoomDefaults() { Reset(); }
  static void Reset();
};

class RoomTest : private RoomDefaults, public EngineTest, public Object {
 protected:
  explicit RoomTest(Transport transport);

  /// Runs frames, at about twice real time, until the other process has done its part.
  [[nodiscard]] bool WaitFor(const std::function<bool()>& condition);
  void Connect(const std::string& url);
  /// Starts a connection without waiting for it.
  void Open(const std::string& url);
  /// Sends the request, and gives the answer as "<class> <JSON>" once the server has been told `answer`.
  std::string Exchange(const rooms::BaseRequest& request, const Class& responseType, const std::string& answer);
  /// Has the server push an event, and gives the next message on the bus.
  std::string Push(int id, const std::string& payload);

  RoomServer server;
  Ref<rooms::NxNetworkManager> facade;
  int connections = 0;
  std::string received;             ///< By the server, in the last `Exchange`.
  std::vector<std::string> posted;  ///< "<kind> <JSON>" of each room message on the bus.
};

}  // namespace tessaly::test
