#include "platform/web/listener.h"

#include <fmt/format.h>
#include <httplib.h>

namespace tessaly {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kAnyPath[] = R"([\s\S]*)";
constexpr std::size_t kThreads = 16;

HttpRequest ReadHead(const httplib::Request& in, int port) {
  const std::string host = in.has_header("Host") ? in.get_header_value("Host") : fmt::format("{}:{}", kLoopback, port);
  HttpRequest request{.method = in.method, .url = "http://" + host + in.target};
  for (const auto& [name, value] : in.headers) request.headers.Add(name, value);
  return request;
}

/// Gives the refusal when the body cannot be had.
std::optional<HttpReply> ReadBody(const httplib::Request& in, const httplib::ContentReader& reader, std::string& body) {
  if (!in.has_header("Content-Length") && !in.has_header("Transfer-Encoding")) return {};
  // Shown the media type, the library would take a multipart body apart; handlers get it as it was sent.
  const_cast<httplib::Request&>(in).headers.erase("Content-Type");
  std::size_t length = 0;
  const bool whole = reader([&](const char* bytes, std::size_t count) {
    length += count;
    // The excess is read and dropped: a client that is cut off while it sends never sees the refusal.
    if (length <= HttpListener::kMaxBodyBytes) body.append(bytes, count);
    return length <= 8 * HttpListener::kMaxBodyBytes;
  });
  if (length > HttpListener::kMaxBodyBytes) return HttpReply::Json(R"({"message":"The body is too large"})", 413);
  if (!whole) return HttpReply::Json(R"({"message":"The body could not be read"})", 400);
  return {};
}

void Write(HttpReply reply, httplib::Response& out) {
  const std::string type = reply.headers.Has("Content-Type") ? reply.headers.Get("Content-Type") : "text/plain";
  reply.headers.Remove("Content-Type");
  out.status = reply.status;
  for (const auto& [name, value] : reply.headers) out.set_header(name, value);
  if (!reply.pace || reply.body.empty()) return out.set_content(reply.body, type);

  const std::size_t length = reply.body.size();
  out.set_content_provider(length, type, [reply = std::move(reply)](size_t sent, size_t left, httplib::DataSink& sink) {
    const std::size_t count = std::min(left, reply.pace(sent));
    return count > 0 && sink.write(reply.body.data() + sent, count);
  });
}

}  // namespace

HttpListener::HttpListener(HttpHandler serve, int wantedPort)
    : handler(std::move(serve)), port(wantedPort), server(std::make_unique<httplib::Server>()) {
  const auto withBody = [this](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
    HttpRequest request = ReadHead(in, port);
    const std::optional<HttpReply> refusal = ReadBody(in, read, request.body);
    Write(refusal ? *refusal : CallHandler(handler, request), out);
  };
  server->Get(kAnyPath, [this](const httplib::Request& in, httplib::Response& out) {
    Write(CallHandler(handler, ReadHead(in, port)), out);
  });
  server->Post(kAnyPath, withBody).Put(kAnyPath, withBody).Patch(kAnyPath, withBody).Delete(kAnyPath, withBody);

  // An idle connection would hold a thread, and delay the destructor.
  server->set_keep_alive_max_count(1).set_tcp_nodelay(true);
  server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreads).release(); };
  int listening = -1;
  server->set_socket_options([&listening](int socket) {
    // The library's default would let a second server share the port, each answering half the requests.
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    listening = socket;
  });
  if (port == 0) {
    port = server->bind_to_any_port(kLoopback);
  } else if (!server->bind_to_port(kLoopback, port)) {
    port = -1;
  }
  if (port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", kLoopback, wantedPort));
  listen(listening, SOMAXCONN);  // The library's backlog of five drops connections when samples load side by side.

  thread = std::thread([this] { server->listen_after_bind(); });
  while (!server->is_running()) std::this_thread::yield();  // Until then, stop() would do nothing.
}

HttpListener::~HttpListener() {
  server->stop();
  thread.join();
}

std::string HttpListener::Address() const { return fmt::format("http://{}:{}", kLoopback, port); }

}  // namespace tessaly
