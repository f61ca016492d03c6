/*
 * Runs a WebSocket on a thread of its own, which drives one `io_context`. `WebSocket` passes work
 * to its `Connection`, where `Fetch` and `Open` run as coroutines over a `Wire`. Sends, the
 * repeated text and the silence limit share that thread and so need no lock; handlers are called
 * there too, through `Call`, under the one lock there is. A time-out cuts the wire, which makes
 * the waiting operation throw, and `End` reports it.
 */
#include "platform/sockets/web_socket.h"

#include <deque>
#include <utility>
// Boost 1.81's coroutine support needs <utility> first.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/base/error.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/web/url.h"

namespace tessaly {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using boost::system::error_code;

/// For the last frames of a connection that we close.
constexpr double kFarewellSeconds = 0.5;

/// Periods come from the peer, so they are kept within reason.
auto Period(double seconds) { return std::chrono::milliseconds(int64_t(std::clamp(seconds, 0.01, 86400.0) * 1000)); }

std::string HostField(const Url& url) { return url.port.empty() ? url.host : url.host + ":" + url.port; }
std::string Target(const Url& url) {
  return (url.path.empty() ? "/" : url.path) + (url.query.empty() ? "" : "?") + url.query;
}

/// A TCP stream with or without TLS, so that Beast's large templates are built for one stream type only.
class Wire {
 public:
  using executor_type = tcp::socket::executor_type;

  explicit Wire(asio::io_context& io) : tls(io, context) {}

  awaitable<void> Connect(Url url) {
    if (url.scheme != "http" && url.scheme != "https") throw Error("not an http or https address");
    if (url.Origin() == Settings::kLocalServer) throw Error("the built-in servers take no sockets");
    secure = url.scheme == "https";
    const std::string host = url.host.starts_with('[') ? url.host.substr(1, url.host.size() - 2) : url.host;
    const std::string port = !url.port.empty() ? url.port : secure ? "443" : "80";

    tcp::resolver resolver(get_executor());
    const auto addresses = co_await resolver.async_resolve(host, port, use_awaitable);
    // `Cut` cannot stop a lookup, because the socket is not open yet, so the flag ends the attempt
    // here.
    if (cut) throw Error("the name took too long to resolve");
    co_await asio::async_connect(next_layer(), addresses, use_awaitable);
    next_layer().set_option(tcp::no_delay(true));
    if (!secure) co_return;

    context.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    // Together with `verify_peer` this demands a certificate made out to the host. The name set
    // next tells a server with several certificates which one to show, so both must come before
    // the handshake.
    tls.set_verify_callback(asio::ssl::host_name_verification(host));
    SSL_set_tlsext_host_name(tls.native_handle(), host.c_str());
    co_await tls.async_handshake(asio::ssl::stream_base::client, use_awaitable);
  }

  /// Fails whatever is waiting on the wire.
  void Cut() {
    cut = true;
    error_code ignored;
    next_layer().close(ignored);
  }

  // What Beast asks of a stream.
  executor_type get_executor() { return tls.get_executor(); }
  tcp::socket& next_layer() { return tls.next_layer(); }
  void async_read_some(const auto& buffers, auto&& handler) {
    if (secure) return tls.async_read_some(buffers, std::move(handler));
    next_layer().async_read_some(buffers, std::move(handler));
  }
  void async_write_some(const auto& buffers, auto&& handler) {
    if (secure) return tls.async_write_some(buffers, std::move(handler));
    next_layer().async_write_some(buffers, std::move(handler));
  }
  friend void async_teardown(beast::role_type role, Wire& wire, auto&& handler) {
    // Teardown goes straight to the TCP socket, without TLS's own closing exchange.
    beast::websocket::async_teardown(role, wire.next_layer(), std::move(handler));
  }

 private:
  asio::ssl::context context{asio::ssl::context::tls_client};
  asio::ssl::stream<tcp::socket> tls;
  bool secure = false;
  bool cut = false;
};

}  // namespace

/// Apart from `Post`, `Silence` and `Join`, it belongs to the socket's thread.
class WebSocket::Connection {
 public:
  explicit Connection(Handlers handlers) : handlers(std::move(handlers)), thread([this] { io.run(); }) {}

  void Post(std::function<void()> action) { asio::post(io, std::move(action)); }
  void Spawn(awaitable<void> work) { asio::co_spawn(io, std::move(work), asio::detached); }

  void Silence() {
    // `Call` holds this lock while a handler runs, so `Silence` waits for that handler, and later
    // ones are skipped. Hence a handler must not destroy its own socket: the thread would wait for
    // itself.
    const std::lock_guard lock(gate);
    silenced = true;
  }
  void Join() { thread.join(); }

  awaitable<void> Fetch(Url url, std::function<void(const std::string&)> then) {
    // Keeps this stream alive until the coroutine ends, even when a later `Begin` puts another in
    // `stream`.
    const std::shared_ptr<Stream> own = Begin();
    beast::http::request<beast::http::empty_body> request(beast::http::verb::get, Target(url), 11);
    request.set(beast::http::field::host, HostField(url));
    beast::http::response<beast::http::string_body> response;
    beast::flat_buffer buffer;
    try {
      co_await own->next_layer().Connect(url);
      co_await beast::http::async_write(own->next_layer(), request, use_awaitable);
      co_await beast::http::async_read(own->next_layer(), buffer, response, use_awaitable);
      if (response.result_int() != 200) throw Error("the server answered {}", response.result_int());
    } catch (const std::exception&) {
      // `End` rethrows the current exception to sort it, so it must be called inside a catch
      // block.
      co_return End();
    }
    Call(then, response.body());
  }

  awaitable<void> Open(Url url) {
    const std::shared_ptr<Stream> own = Begin();
    const std::string host = HostField(url), target = Target(url);
    try {
      co_await own->next_layer().Connect(url);
      co_await own->async_handshake(host, target, use_awaitable);
      open = true;
      Call(handlers.opened);
      // Sends what was queued before the opening. Frames that the `opened` handler sends are
      // posted and follow behind.
      Flush();
      // The loop is left only by an exception, which a proper close by the peer brings as well.
      for (beast::flat_buffer buffer;; buffer.clear()) {
        co_await own->async_read(buffer, use_awaitable);
        // Only a whole message restarts the limit; WebSocket's own pings do not.
        Watch();
        Call(handlers.received, Frame{beast::buffers_to_string(buffer.data()), own->got_binary()});
      }
    } catch (const std::exception&) {
      End();
    }
  }

  void Send(Frame frame) {
    outbox.push_back(std::move(frame));
    Flush();
  }

  void Repeat(std::string text, double seconds) {
    // Setting the timer cancels an earlier wait, so one text repeats at a time. The first goes out
    // after a full period, and the repeating stops once the connection is no longer open.
    pulse.expires_after(Period(seconds));
    pulse.async_wait([this, text, seconds](error_code cancelled) {
      if (cancelled || !open) return;
      Send({text});
      Repeat(text, seconds);
    });
  }

  void LimitSilence(double seconds) {
    silenceLimit = seconds;
    Watch();
  }

  void Leave() {
    // From here on `Watch` does nothing, so incoming messages cannot prolong the farewell.
    leaving = true;
    if (!open) return io.stop();
    watchdog.expires_after(Period(kFarewellSeconds));
    // This also runs when `End` cancels the timer, so a connection that breaks meanwhile stops the
    // loop at once.
    watchdog.async_wait([this](error_code) { io.stop(); });
    Flush();
  }

 private:
  using Stream = beast::websocket::stream<Wire, false>;

  void Call(const auto& handler, auto&&... arguments) {
    const std::lock_guard lock(gate);
    if (!silenced) Guarded("a socket handler", [&] { handler(std::move(arguments)...); });
  }

  std::shared_ptr<Stream> Begin() {
    // Otherwise an attempt that follows a time-out would report its own failure as one too.
    timedOut = false;
    Watch();
    return stream = std::make_shared<Stream>(io);
  }

  /// Reports the exception being handled.
  void End() {
    watchdog.cancel();
    stream->next_layer().Cut();
    // After the opening an end counts as closed, without a reason; before it, as a failure with
    // one.
    if (std::exchange(open, false)) return Call(handlers.closed);
    try {
      throw;
    } catch (const boost::system::system_error& error) {
      // Cutting the wire yields only a message about the broken operation, so the flag supplies
      // the real reason.
      Call(handlers.failed, timedOut ? "the server did not answer" : error.code().message());
    } catch (const std::exception& error) {
      Call(handlers.failed, std::string(error.what()));
    }
  }

  void Watch() {
    if (leaving) return;
    if (silenceLimit <= 0) return void(watchdog.cancel());
    watchdog.expires_after(Period(silenceLimit));
    watchdog.async_wait([this](error_code cancelled) {
      // A limit may be set before the first `Begin`, when there is no stream to cut.
      if (cancelled || !stream) return;
      timedOut = true;
      stream->next_layer().Cut();
    });
  }

  /// Beast takes one write at a time. A failed one needs no report: the read fails too.
  void Flush() {
    if (!open || writing || (outbox.empty() && !leaving)) return;
    writing = true;
    // `writing` stays true from here, so nothing is written after the close.
    if (outbox.empty()) return stream->async_close(beast::websocket::normal, [this](error_code) { io.stop(); });
    stream->binary(outbox.front().binary);
    // The buffer points into the frame, which therefore stays in `outbox` until it is written;
    // adding to the end of a deque does not move it.
    stream->async_write(asio::buffer(outbox.front().data), [this](error_code failed, size_t) {
      outbox.pop_front();
      writing = false;
      if (!failed) Flush();
    });
  }

  Handlers handlers;
  std::mutex gate;
  bool silenced = false;

  asio::io_context io;
  // Keeps `run` from returning while there is no work, so the loop lasts until `stop`.
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
  asio::steady_timer pulse{io}, watchdog{io};
  std::shared_ptr<Stream> stream;
  std::deque<Frame> outbox;
  double silenceLimit = 0;
  bool open = false, writing = false, leaving = false, timedOut = false;
  // Declared last, because the thread starts at once and uses the members above.
  std::thread thread;
};

WebSocket::WebSocket(Handlers handlers) : connection(std::make_shared<Connection>(std::move(handlers))) {}

WebSocket::~WebSocket() {
  connection->Silence();
  // The raw pointer is enough, as `finish` owns the connection until the thread has ended.
  connection->Post([self = connection.get()] { self->Leave(); });
  // The farewell, or a name still being resolved, must not hold up a frame.
  auto finish = [last = std::move(connection)] { last->Join(); };
  // Without `Background` the wait happens here, on the caller's thread.
  Engine::Find<Background>() ? Background::Start(std::move(finish)) : finish();
}

void WebSocket::Fetch(std::string url, std::function<void(const std::string&)> then) {
  connection->Spawn(connection->Fetch(Url::Parse(url), std::move(then)));
}

void WebSocket::Open(std::string url) { connection->Spawn(connection->Open(Url::Parse(url))); }

void WebSocket::Send(Frame frame) {
  connection->Post([self = connection.get(), frame = std::move(frame)]() mutable { self->Send(std::move(frame)); });
}

void WebSocket::Repeat(std::string text, double seconds) {
  connection->Post([self = connection.get(), text = std::move(text), seconds] { self->Repeat(text, seconds); });
}

void WebSocket::LimitSilence(double seconds) {
  connection->Post([self = connection.get(), seconds] { self->LimitSilence(seconds); });
}

}  // namespace tessaly
