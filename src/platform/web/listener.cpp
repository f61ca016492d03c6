#include "platform/web/listener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <list>
#include <thread>
#include <utility>
// Boost 1.81's coroutine support needs <utility> first.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "platform/base/log.h"

namespace tessaly {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using boost::system::error_code;

constexpr char kLoopback[] = "127.0.0.1";
/// Handlers that may run side by side. A handler that waits holds one; a connection that waits holds none.
constexpr std::size_t kWorkers = 16;
/// How long the head of a request may take to arrive, and how long each piece of a reply may take to leave.
constexpr auto kReadTime = std::chrono::seconds(5);
constexpr auto kWriteTime = std::chrono::seconds(5);
/// A body may go `kStallTime` without a byte. From then on it must have come at `kMinBodyBytesPerSecond` on average
/// since it began, far below any real client on any real network; and it is whole within `kBodyTime`.
constexpr auto kStallTime = std::chrono::seconds(5);
constexpr std::size_t kMinBodyBytesPerSecond = 16 << 10;
constexpr auto kBodyTime = std::chrono::seconds(30);
/// What is sent after the last reply is read and dropped for this long, or until the client closes, so that it sees
/// the reply rather than a connection reset by unread bytes.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kMaxLingerBytes = 64 << 20;
/// The head's lines together; a longer head is refused.
constexpr std::size_t kMaxHeadBytes = 64 << 10;
/// Descriptors kept free, once they have run short, for the work of the requests being answered.
constexpr std::size_t kSpareDescriptors = 8;
/// A body that is not paced goes out in pieces of this size, each within `kWriteTime`; one that comes may need as much
/// room before it is read.
constexpr std::size_t kPieceBytes = 64 << 10;
constexpr char kChunkedAlone[] = "The only transfer coding understood is chunked, alone";
constexpr char kTooSlow[] = "The body stopped coming, or came far too slowly";
constexpr char kTooManyBodies[] = "Too many bodies are on their way";

/// The body of a refusal, in the form of the servers' own.
HttpReply Refusal(int status, std::string_view message) {
  return HttpReply::Json(
      fmt::format(R"({{"error":"{}","message":"{}","statusCode":"{}"}})", StatusPhrase(status), message, status),
      status);
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPort(std::string_view text) {
  return IsWholeNumber(text) && text.size() <= 5 && std::stoi(std::string(text)) <= 65535;
}

/// A host and perhaps a port, as the Host header and an absolute target name them: a name or an IPv4 address of
/// letters, digits and "-._~!$&'()*+,;=", or an IPv6 address in brackets; then perhaps ":" and a port up to 65535.
/// No percent escape, user, path, query or fragment, which two readers of one request could take apart differently.
bool IsHostAndPort(std::string_view text) {
  std::string_view host = text, rest;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == text.npos) return false;
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    if (host.empty() ||
        !std::ranges::all_of(host, [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; })) {
      return false;
    }
  } else {
    const std::size_t colon = std::min(text.find(':'), text.size());
    host = text.substr(0, colon);
    rest = text.substr(colon);
    constexpr std::string_view kMarks = "-._~!$&'()*+,;=";
    if (host.empty() ||
        !std::ranges::all_of(host, [&](unsigned char c) { return std::isalnum(c) || kMarks.find(c) != kMarks.npos; })) {
      return false;
    }
  }
  return rest.empty() || (rest.starts_with(':') && IsPort(rest.substr(1)));
}

/// Whether the Transfer-Encoding fields, taken together, name chunked and nothing else.
bool IsChunkedAlone(const http::request<http::string_body>& head) {
  std::vector<std::string_view> codings;
  for (auto [field, end] = head.equal_range(http::field::transfer_encoding); field != end; ++field) {
    for (const auto coding : http::token_list(field->value())) codings.emplace_back(coding.data(), coding.size());
  }
  return codings.size() == 1 && beast::iequals(codings.front(), "chunked");
}

/// Gives back a count when it ends.
class Held {
 public:
  Held(std::size_t& count, std::size_t amount) : count(count), amount(amount) { count += amount; }
  Held(const Held&) = delete;
  ~Held() { count -= amount; }

 private:
  std::size_t& count;
  const std::size_t amount;
};

}  // namespace

struct HttpListener::Loop {
  Loop(HttpHandler handler, Guards guards, int port) : handler(std::move(handler)), guards(std::move(guards)) {
    const tcp::endpoint wanted(asio::ip::make_address_v4(kLoopback), static_cast<asio::ip::port_type>(port));
    error_code failed;
    acceptor.open(wanted.protocol(), failed);
    // Without SO_REUSEPORT: a second server may not share the port and answer half the requests.
    if (!failed) acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
    if (!failed) acceptor.bind(wanted, failed);
    if (!failed) acceptor.listen(asio::socket_base::max_listen_connections, failed);
    if (failed) throw std::runtime_error(fmt::format("Cannot listen on {}:{}: {}", kLoopback, port, failed.message()));
    this->port = acceptor.local_endpoint().port();

    asio::co_spawn(io, Accept(), Report);
    thread = std::thread([this] {
      // Makes this thread's room for log lines now, while descriptors are at hand.
      Log::Info("Listening on {}:{}", kLoopback, this->port);
      io.run();
    });
  }

  ~Loop() {
    io.stop();
    thread.join();
    // The handlers under way end before the connections that wait for them are dropped with `io`.
    workers.join();
    heavyWorkers.join();
  }

  static void Report(const std::exception_ptr& failure) {
    if (!failure) return;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      Log::Warning("A connection to the listener failed: {}", error.what());
    }
  }

  awaitable<void> Accept() {
    for (;;) {
      error_code failed;
      tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, failed));
      if (failed == asio::error::operation_aborted) co_return;
      // Kept so that a crowd of silent connections cannot lock everyone out unseen (a server that stops serving):
      // once descriptors run short, connections are kept a few below that number, and the ones that have waited
      // longest for the rest of their request make room, so that a request that has come whole can be served.
      if (failed == asio::error::no_descriptors || failed.value() == ENFILE) {
        const std::size_t open = connections - closing;
        if (!most || *most + kSpareDescriptors > open) {
          most = open > 2 * kSpareDescriptors ? open - kSpareDescriptors : open / 2;
          Log::Warning(
              "The listener cannot accept a connection ({}) with {} open; from now on it keeps at most {}, "
              "and closes the ones that have waited longest for their request to make room",
              failed.message(), open, *most);
        }
        MakeRoom(*most);
        if (connections - closing < open) continue;
      }
      if (failed) {
        // A moment's rest, rather than a loop that spins until a descriptor is free.
        asio::steady_timer rest(io, std::chrono::milliseconds(50));
        co_await rest.async_wait(asio::redirect_error(use_awaitable, failed));
        continue;
      }
      if (most && *most > 0) MakeRoom(*most - 1);
      socket.set_option(tcp::no_delay(true), failed);
      asio::co_spawn(io, Serve(std::move(socket)), Report);
    }
  }

  /// Closes the connections that have waited longest for their request until at most `count` are open.
  void MakeRoom(std::size_t count) {
    while (connections - closing > count && !reading.empty()) reading.front()->Close(closing);
  }

  /// One request and its reply; then the connection closes.
  awaitable<void> Serve(tcp::socket socket) {
    const Held counted(connections, 1);
    beast::tcp_stream stream(std::move(socket));
    // Until the request is whole, the connection may be closed to make room for others.
    Reader leave(reading, stream, closing);
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.header_limit(kMaxHeadBytes);
    parser.body_limit(boost::none);  // The limit depends on the route, which the head tells.

    error_code failed;
    stream.expires_after(kReadTime);
    co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(use_awaitable, failed));
    // The parser stops at a second Transfer-Encoding; one that meets a Content-Length is a malformed head.
    if (failed == http::error::bad_transfer_encoding && parser.get().count(http::field::content_length) == 0) {
      co_return co_await Finish(stream, Refusal(501, kChunkedAlone), false);
    }
    if (failed) co_return co_await Refuse(stream, failed, "The head of the request is malformed");

    const auto& head = parser.get();
    std::optional<HttpRequest> read = ReadHead(head);
    // Kept so that the Host header cannot choose the route, only the origin of links (input handled unsafely).
    if (!read) {
      co_return co_await Finish(stream, Refusal(400, "The Host or the target names other than one host and a port"),
                                false);
    }
    HttpRequest request = std::move(*read);
    const auto lengths = head.equal_range(http::field::content_length);
    if (lengths.first != lengths.second &&
        (std::next(lengths.first) != lengths.second || !IsWholeNumber(lengths.first->value()))) {
      co_return co_await Finish(stream, Refusal(400, "A request declares its length once, as a whole number"), false);
    }
    // Kept so that this server and a proxy in front of it read a body to the same end (input handled unsafely).
    if (head.count(http::field::transfer_encoding) > 0) {
      if (!IsChunkedAlone(head)) co_return co_await Finish(stream, Refusal(501, kChunkedAlone), false);
      if (head.version() < 11) {
        co_return co_await Finish(stream, Refusal(400, "A chunked body needs HTTP/1.1"), false);
      }
    }
    const std::size_t limit = LimitFor(request);
    if (parser.content_length() && *parser.content_length() > limit) {
      co_return co_await Finish(stream, Refusal(413, fmt::format("The body is larger than {} bytes", limit)), false);
    }
    // Kept so that a few clients cannot take every worker or all the memory (a server that stops serving): a body
    // counts by the bytes that it holds, not those it declares, and a large one never takes the small ones' share.
    const bool large = !parser.content_length() || *parser.content_length() > kSmallBodyBytes;
    HeldBody body(*this, large);
    if (!parser.is_done()) {
      if (guards.refuseFromHead) {
        const std::optional<HttpReply> refused = co_await OnWorkers(workers, [&] {
          return Guarded(std::optional<HttpReply>(), [&] { return guards.refuseFromHead(request); });
        });
        if (refused) co_return co_await Finish(stream, *refused, false);
      }
      const std::size_t coming = parser.content_length() ? static_cast<std::size_t>(*parser.content_length()) : limit;
      body.Set(buffer.size());
      if (!body.Fits(std::min(coming, kPieceBytes))) co_return co_await Finish(stream, Busy(kTooManyBodies), false);
      parser.body_limit(limit);
      if (beast::iequals(head[http::field::expect], "100-continue")) {
        http::response<http::empty_body> goOn(http::status::continue_, head.version());
        stream.expires_after(kWriteTime);
        co_await http::async_write(stream, goOn, asio::redirect_error(use_awaitable, failed));
        if (failed) co_return;
      }
      // A body that is refused gives back what it held at once, not after the reply has lingered.
      const auto drop = [&] {
        body.Set(0);
        std::string().swap(parser.get().body());
        buffer.clear();
        buffer.shrink_to_fit();
      };
      // Kept so that a body that stalls or trickles cannot hold its place for long (a server that stops serving).
      stream.expires_never();
      Watchdog watchdog(stream);
      const auto began = std::chrono::steady_clock::now();
      while (!parser.is_done()) {
        const std::size_t received = parser.get().body().size() + buffer.size();
        const auto now = std::chrono::steady_clock::now();
        const auto paced = began + kStallTime + std::chrono::milliseconds(received * 1000 / kMinBodyBytesPerSecond);
        const auto deadline = std::min({now + kStallTime, began + kBodyTime, paced});
        if (deadline <= now) {
          drop();
          co_return co_await Finish(stream, Refusal(408, kTooSlow), false);
        }
        watchdog.Arm(deadline);
        co_await http::async_read_some(stream, buffer, parser, asio::redirect_error(use_awaitable, failed));
        watchdog.Disarm();
        if (watchdog.Fired()) {
          drop();
          co_return co_await Finish(stream, Refusal(408, kTooSlow), false);
        }
        if (failed == http::error::body_limit) {
          drop();
          co_return co_await Finish(stream, Refusal(413, fmt::format("The body is larger than {} bytes", limit)),
                                    false);
        }
        if (failed) co_return co_await Refuse(stream, failed, "The body of the request is malformed");
        body.Set(parser.get().body().size() + buffer.size());
        if (!body.Fits(0)) {
          drop();
          co_return co_await Finish(stream, Busy(kTooManyBodies), false);
        }
      }
    }
    request.body = std::move(parser.get().body());
    leave.Leave();
    stream.expires_never();

    // Kept so that sign-ins that send their head and then nothing hold no place (a server that stops serving): one
    // takes its place only now that its body is whole.
    const bool heavy = guards.isHeavy && Guarded(false, [&] { return guards.isHeavy(request); });
    if (heavy && heavyRequests >= kMaxHeavyRequests) {
      co_return co_await Finish(stream, Busy("Too many requests of this kind are under way"), false);
    }
    const Held heavyHeld(heavyRequests, heavy ? 1 : 0);

    HttpReply reply = co_await OnWorkers(heavy ? heavyWorkers : workers, [&] { return CallHandler(handler, request); });
    co_await Finish(stream, std::move(reply), head.method() == http::verb::head);
  }

  /// Nothing when the Host is given twice, or it or an absolute target names other than a host and a port.
  std::optional<HttpRequest> ReadHead(const http::request<http::string_body>& head) const {
    std::string target(head.target());
    const auto host = head.find(http::field::host);
    std::string origin = host != head.end() ? std::string(host->value()) : std::string();
    if (head.count(http::field::host) > 1 || (!origin.empty() && !IsHostAndPort(origin))) return std::nullopt;
    // The absolute form names its own authority, which takes the place of the Host's.
    if (const std::size_t scheme = target.find("://"); !target.starts_with('/') && scheme != target.npos) {
      const std::size_t path = std::min(target.find_first_of("/?#", scheme + 3), target.size());
      origin = target.substr(scheme + 3, path - (scheme + 3));
      target = (target[path] == '/' ? "" : "/") + target.substr(path);
      if (!origin.empty() && !IsHostAndPort(origin)) return std::nullopt;
    }
    if (!target.starts_with('/')) return std::nullopt;
    if (origin.empty()) origin = fmt::format("{}:{}", kLoopback, port);
    HttpRequest request{.method = std::string(head.method_string()), .url = fmt::format("http://{}{}", origin, target)};
    for (const auto& field : head) request.headers.Add(std::string(field.name_string()), std::string(field.value()));
    return request;
  }

  static HttpReply Busy(std::string_view message) {
    HttpReply reply = Refusal(503, message);
    reply.headers.Add("Retry-After", "1");
    return reply;
  }

  /// What `ask` gives, or `fallback` when it throws.
  template <class Result, class Ask>
  static Result Guarded(Result fallback, Ask ask) {
    try {
      return ask();
    } catch (const std::exception& error) {
      Log::Warning("A guard of the listener failed: {}", error.what());
      return fallback;
    }
  }

  std::size_t LimitFor(const HttpRequest& head) const {
    if (!guards.bodyLimit) return kMaxBodyBytes;
    try {
      return guards.bodyLimit(head);
    } catch (const std::exception& error) {
      Log::Warning("The body limit of {} is not known: {}", head.Path(), error.what());
      return kMaxBodyBytes;
    }
  }

  /// A request that broke off or never came gets no answer; a malformed one gets 400.
  awaitable<void> Refuse(beast::tcp_stream& stream, const error_code& failed, std::string_view message) {
    const bool malformed = failed.category() == http::make_error_code(http::error::bad_method).category() &&
                           failed != http::error::end_of_stream && failed != http::error::partial_message;
    if (failed == http::error::header_limit)
      co_return co_await Finish(stream, Refusal(400, "The head is too long"), false);
    if (malformed) co_return co_await Finish(stream, Refusal(400, message), false);
    error_code ignored;
    stream.socket().close(ignored);
  }

  /// Sends the reply, paced as it asks, and closes the connection.
  awaitable<void> Finish(beast::tcp_stream& stream, HttpReply reply, bool headOnly) {
    http::response<http::empty_body> out;
    out.result(reply.status >= 100 && reply.status <= 999 ? static_cast<unsigned>(reply.status) : 500u);
    out.set(http::field::content_type,
            reply.headers.Has("Content-Type") ? reply.headers.Get("Content-Type") : "text/plain");
    for (const auto& [name, value] : reply.headers) {
      if (!beast::iequals(name, "Content-Type") && !beast::iequals(name, "Content-Length") &&
          !beast::iequals(name, "Connection") && !beast::iequals(name, "Transfer-Encoding")) {
        out.insert(name, value);
      }
    }
    out.content_length(reply.body.size());
    out.keep_alive(false);

    error_code failed;
    http::response_serializer<http::empty_body> serializer(out);
    stream.expires_after(kWriteTime);
    co_await http::async_write_header(stream, serializer, asio::redirect_error(use_awaitable, failed));
    for (std::size_t sent = 0; !failed && !headOnly && sent < reply.body.size();) {
      std::size_t count = kPieceBytes;
      if (reply.pace) count = co_await OnWorkers(workers, [&] { return reply.pace(sent); });
      // A pace of 0 cuts the connection short of the declared length, as a broken network would.
      if (count == 0) break;
      count = std::min(count, reply.body.size() - sent);
      stream.expires_after(kWriteTime);
      sent += co_await asio::async_write(stream, asio::buffer(reply.body.data() + sent, count),
                                         asio::redirect_error(use_awaitable, failed));
    }
    co_await Linger(stream);
  }

  awaitable<void> Linger(beast::tcp_stream& stream) {
    error_code failed;
    stream.socket().shutdown(tcp::socket::shutdown_send, failed);
    stream.expires_after(kLingerTime);
    std::vector<char> dropped(failed ? 0 : 16 << 10);
    for (std::size_t total = 0; !failed && total < kMaxLingerBytes;) {
      total += co_await stream.async_read_some(asio::buffer(dropped), asio::redirect_error(use_awaitable, failed));
    }
    stream.socket().close(failed);
  }

  /// Runs `work` on one of `pool`, and comes back to the listener's thread with its result.
  template <class Work>
  awaitable<std::invoke_result_t<Work&>> OnWorkers(asio::thread_pool& pool, Work work) {
    using Result = std::invoke_result_t<Work&>;
    co_return co_await asio::co_spawn(
        pool, [&]() -> awaitable<Result> { co_return work(); }, use_awaitable);
  }

  /// The bytes that one body holds, counted in the listener's totals while it lives.
  class HeldBody {
   public:
    HeldBody(Loop& loop, bool large) : loop(loop), large(large) {}
    HeldBody(const HeldBody&) = delete;
    ~HeldBody() { Set(0); }

    void Set(std::size_t bytes) {
      loop.bodyBytesInFlight = loop.bodyBytesInFlight - held + bytes;
      if (large) loop.largeBodyBytesInFlight = loop.largeBodyBytesInFlight - held + bytes;
      held = bytes;
    }
    /// Whether `more` bytes, beside all that are held, stay within the bound and, for a large body, out of the share
    /// that small ones keep.
    bool Fits(std::size_t more) const {
      return loop.bodyBytesInFlight + more <= kMaxBodyBytesInFlight &&
             (!large || loop.largeBodyBytesInFlight + more <= kMaxBodyBytesInFlight - kSmallBodyShare);
    }

   private:
    Loop& loop;
    const bool large;
    std::size_t held = 0;
  };

  /// Cuts a read short when its time has passed, without closing the connection as the stream's own time-out does,
  /// so that a refusal can still go out. Its waits may end after it, and then touch nothing.
  class Watchdog {
   public:
    explicit Watchdog(beast::tcp_stream& stream) : timer(stream.get_executor()), state(std::make_shared<State>()) {
      state->stream = &stream;
    }
    Watchdog(const Watchdog&) = delete;
    ~Watchdog() { state->stream = nullptr; }

    void Arm(std::chrono::steady_clock::time_point deadline) {
      const std::size_t round = ++state->round;
      timer.expires_at(deadline);
      timer.async_wait([state = state, round](const error_code& failed) {
        if (failed || !state->stream || state->round != round) return;
        state->fired = true;
        error_code ignored;
        state->stream->socket().cancel(ignored);
      });
    }
    /// A wait that has already ended can no longer cut the next read.
    void Disarm() {
      ++state->round;
      timer.cancel();
    }
    bool Fired() const { return state->fired; }

   private:
    struct State {
      beast::tcp_stream* stream = nullptr;
      std::size_t round = 0;
      bool fired = false;
    };
    asio::steady_timer timer;
    std::shared_ptr<State> state;
  };

  /// A connection whose request has not yet come whole, in the order of their arrival.
  class Reader {
   public:
    Reader(std::list<Reader*>& reading, beast::tcp_stream& stream, std::size_t& closing)
        : reading(reading), stream(stream), closing(closing), place(reading.insert(reading.end(), this)) {}
    Reader(const Reader&) = delete;
    /// A connection closed to make room is no longer `closing` once it has ended.
    ~Reader() {
      Leave();
      if (closed) --closing;
    }

    void Leave() {
      if (place != reading.end()) reading.erase(std::exchange(place, reading.end()));
    }
    /// Makes room: what it was reading fails.
    void Close(std::size_t& count) {
      Leave();
      closed = true;
      ++count;
      error_code ignored;
      stream.socket().close(ignored);
    }

   private:
    std::list<Reader*>& reading;
    beast::tcp_stream& stream;
    std::size_t& closing;
    std::list<Reader*>::iterator place;
    bool closed = false;
  };

  const HttpHandler handler;
  const Guards guards;
  int port = 0;
  /// These are touched on the listener's thread alone.
  std::list<Reader*> reading;
  std::size_t bodyBytesInFlight = 0, largeBodyBytesInFlight = 0, heavyRequests = 0;
  /// The connections being served, and those of them that were closed to make room but have not yet ended.
  std::size_t connections = 0, closing = 0;
  /// How many connections may be open, once descriptors have run short.
  std::optional<std::size_t> most;
  asio::io_context io{1};
  asio::thread_pool workers{kWorkers};
  asio::thread_pool heavyWorkers{kHeavyWorkers};
  tcp::acceptor acceptor{io};
  std::thread thread;
};

HttpListener::HttpListener(HttpHandler handler, int wantedPort, Guards guards)
    : loop(std::make_unique<Loop>(std::move(handler), std::move(guards), wantedPort)) {
  port = loop->port;
}

HttpListener::~HttpListener() = default;

std::string HttpListener::Address() const { return fmt::format("http://{}:{}", kLoopback, port); }

}  // namespace tessaly
