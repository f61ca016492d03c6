// A plain TCP connection to a server on 127.0.0.1, for what a client library would not send: half a request, a
// malformed head, a connection that says nothing.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::test {

class LoopbackConnection {
 public:
  /// Connects at once; a refused connection fails the test that made it.
  explicit LoopbackConnection(int port);
  ~LoopbackConnection();
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;
  LoopbackConnection(LoopbackConnection&& other) noexcept;

  void Send(std::string_view bytes);
  /// Everything that comes until the server closes, or until `seconds` pass without a byte.
  std::string ReadToEnd(double seconds = 10);
  /// Whether the server has closed its side, looking for up to `seconds`; what it sent before is dropped.
  bool IsClosed(double seconds = 0);

 private:
  int socket = -1;
};

}  // namespace tessaly::test
