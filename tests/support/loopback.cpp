/*
 * Talks raw bytes to a local server over a blocking socket that the object owns. Sending loops
 * until everything is taken; the reading methods first wait, with a time limit, for something to
 * read, so a silent server does not block them for good. A failed connect or send throws, while a
 * failed read just ends the reading.
 */
#include "support/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace tessaly::test {
namespace {

/// Whether a byte, or the end, can be read within `seconds`.
bool Readable(int socket, double seconds) {
  pollfd wait{.fd = socket, .events = POLLIN, .revents = 0};
  return ::poll(&wait, 1, static_cast<int>(seconds * 1000)) > 0;
}

}  // namespace

LoopbackConnection::LoopbackConnection(int port) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("Cannot connect to port " + std::to_string(port));
  }
}

LoopbackConnection::~LoopbackConnection() {
  if (socket >= 0) ::close(socket);
}

// The source is left with -1, so only one of the two closes the socket.
LoopbackConnection::LoopbackConnection(LoopbackConnection&& other) noexcept : socket(std::exchange(other.socket, -1)) {}

void LoopbackConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL a closed peer could raise SIGPIPE and end the process instead of
    // failing the call.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) throw std::runtime_error("The server took no more bytes");
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string LoopbackConnection::ReadToEnd(double seconds) {
  std::string received;
  char bytes[16 << 10];
  // The limit starts anew with each piece, so it bounds the silence and not the whole read.
  while (Readable(socket, seconds)) {
    const ssize_t count = ::recv(socket, bytes, sizeof bytes, 0);
    if (count <= 0) break;
    received.append(bytes, static_cast<std::size_t>(count));
  }
  return received;
}

bool LoopbackConnection::IsClosed(double seconds) {
  char bytes[4096];
  while (Readable(socket, seconds)) {
    const ssize_t count = ::recv(socket, bytes, sizeof bytes, 0);
    // A reset counts as closed too; other errors do not.
    if (count <= 0) return count == 0 || errno == ECONNRESET;
  }
  return false;
}

}  // namespace tessaly::test
