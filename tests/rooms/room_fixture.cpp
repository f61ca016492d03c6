/*
 * Starts the room server as a child process and drives it through one socket, with a line of text
 * for each command and each report. The test fixture builds the room services beside it, counts
 * connections and records every listed bus message in posted. The helpers send a command and then
 * step frames until its effect shows.
 */
#include "rooms/room_fixture.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "core/bus/lasting_messages.h"
#include "platform/data/json.h"
#include "rooms/transport/protobuf_server_manager.h"
#include "state/game_manager.h"

namespace tessaly::test {

using namespace rooms;

RoomServer::RoomServer(Transport transport, std::vector<std::string> tlsFiles) {
  std::vector<std::string> words{"node", TESSALY_ROOM_SERVER, transport == Transport::Json ? "legacy" : "current"};
  words.insert(words.end(), tlsFiles.begin(), tlsFiles.end());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  // One end of the pair becomes both the input and the output of the child. Close-on-exec keeps
  // the original descriptors out of child processes, while the copies made by dup2 stay open.
  int ends[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
  const int failed = posix_spawnp(&process, "node", &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Once the parent's copy of the child's end is closed, a child that exits gives end of file
  // here, and Next can stop at once.
  close(ends[1]);
  channel = ends[0];
  if (failed) throw Error("node cannot be started; scripts/test installs it");
  // The first line that the server writes is the port it listens on.
  url = fmt::format("{}://127.0.0.1:{}/", tlsFiles.empty() ? "http" : "https", Next());
}

RoomServer::~RoomServer() {
  // Closing only the write side ends the child's input, which is its sign to exit. waitpid blocks
  // until it does.
  shutdown(channel, SHUT_WR);
  waitpid(process, nullptr, 0);
  close(channel);
}

void RoomServer::Do(const std::string& command) {
  // Without MSG_NOSIGNAL, writing to a server that has already gone would end the test process by
  // SIGPIPE.
  send(channel, (command + "\n").data(), command.size() + 1, MSG_NOSIGNAL);
}

std::string RoomServer::Next() {
  std::string line;
  pollfd input{channel, POLLIN};
  // Reads single bytes so that nothing after the newline is taken from the next report. The 30
  // seconds apply to each byte, and end of file leads to the same error as silence.
  for (char c; poll(&input, 1, 30'000) == 1 && read(channel, &c, 1) == 1; line += c) {
    if (c == '\n') return line;
  }
  throw Error("The room server said nothing. Has scripts/test installed its packages?");
}

void RoomDefaults::Reset() {
  NxNetworkManager::transferConfig.clear();
  NxNetworkManager::isPause = NxNetworkManager::isResume = false;
  ProtobufServerManager::ENABLE_DEBUG_DETAIL_PROTOBUF = false;
}

RoomTest::RoomTest(Transport transport) : server(transport) {
  Build(R"(<Node keep="true" name="GameManager"><GameManager/></Node>)")->KeepAcrossScenes();
  // The transport has to be chosen before the room services are built and initialized.
  state::Configs().ENABLE_PROTOBUG_MODE = transport == Transport::Protobuf;
  Build(R"(<Use template="Services/Rooms"/>)")->KeepAcrossScenes();
  facade = NxNetworkManager::Instance();
  facade->Init();
  facade->room_id = "r1";
  for (int kind : {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 1000, 2000}) {
    core::LastingMessages(core::MessageBusType(kind)).Add(this, [this, kind](const core::Message& message) {
      // On Linux the two ids are equal only on the main thread.
      EXPECT_EQ(gettid(), getpid()) << "not on the main thread";
      posted.push_back(fmt::format("{} {}", kind, ToJson(message.data)));
    });
  }
  host.Step(2);
}

bool RoomTest::WaitFor(const std::function<bool()>& condition) {
  // With 8 ms of sleep in each of 1500 frames, it gives up after about 12 seconds or more.
  for (int frame = 0; frame < 1500 && !condition(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    host.Step();
  }
  return condition();
}

void RoomTest::Open(const std::string& url) {
  state::Configs().LIST_ONLINE_URL_SERVER = {url};
  facade->Connect({this, [this](const MC_S_Connected&) { ++connections; }});
}

void RoomTest::Connect(const std::string& url) {
  // Counting from the current value lets a test connect again and wait for the new connection
  // only.
  const int before = connections;
  Open(url);
  if (!WaitFor([&] { return connections > before; })) throw Error("No connection to {}", url);
}

std::string RoomTest::Exchange(const BaseRequest& request, const Class& responseType, const std::string& answer) {
  std::string seen;
  NxNetworkManager::SendRequestToServer(
      request, responseType, {this, [&seen](const BaseResponse& response) {
                                seen = response.ClassName() + " " + ToJson(Value(const_cast<BaseResponse*>(&response)));
                              }});
  received = server.Next();
  server.Do("answer 0 " + answer);
  EXPECT_TRUE(WaitFor([&] { return !seen.empty(); })) << "no answer to " << received;
  return seen;
}

std::string RoomTest::Push(int id, const std::string& payload) {
  // Taken before the command, so the result is the first message posted after it, whatever its
  // kind.
  const size_t before = posted.size();
  server.Do(fmt::format("push {} {}", id, payload));
  return WaitFor([&] { return posted.size() > before; }) ? posted[before] : "nothing was posted";
}

}  // namespace tessaly::test
