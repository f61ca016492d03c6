/*
 * Runs HTTP transfers side by side on one thread through a libcurl multi handle. Start queues a
 * transfer under the mutex and wakes the loop, which wraps it in a Connection, lets libcurl move
 * its bytes, and drops it once it is finished or cancelled. The mutex guards the queue, the
 * failure text and the publishing of the handle; the connections belong to the loop alone.
 */
#include "platform/web/network_thread.h"

#include <algorithm>
#include <list>
#include <utility>

#include "platform/web/curl_library.h"
#include "platform/web/url.h"

namespace tessaly {
namespace {

constexpr long kMaxRedirects = 8;
constexpr int kIdleMilliseconds = 1000;

/// One transfer's easy handle, for as long as it is part of the multi handle.
class Connection {
 public:
  // libcurl keeps `this` for its callbacks, so a connection must stay at one address: it can't be
  // copied, and the loop builds it in place in a list.
  Connection(CURLM* multi, std::shared_ptr<Transfer> carried) : multi(multi), transfer(std::move(carried)) {
    SetAddress();
    SetMessage();
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);
    curl.multi_add_handle(multi, easy);
  }

  Connection(const Connection&) = delete;

  // A transfer dropped while running, by a cancel or a stop, is ended here. The header list is
  // freed last because the easy handle points to it.
  ~Connection() {
    if (!transfer->finished) transfer->Finish("Request aborted");
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(headers);
  }

  bool Is(const CURL* handle) const { return easy == handle; }
  bool IsOver() const { return transfer->finished || transfer->cancelled; }

  void Finish(CURLcode result) {
    ReadHead();
    transfer->Finish(result == CURLE_OK ? "" : curl.easy_strerror(result));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl.easy_setopt(easy, option, value);
  }

  void SetAddress() {
    const std::string& url = transfer->request.url;
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began with https is never redirected to plain http.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, Url::Parse(url).scheme == "https" ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_CONNECTTIMEOUT, transfer->connectSeconds);
    const std::string host = Url::Parse(url).host;
    if (host == "127.0.0.1" || host == "localhost") Set(CURLOPT_NOPROXY, host.c_str());
  }

  void SetMessage() {
    const HttpRequest& request = transfer->request;
    const bool hasBody = request.method == "POST" || (request.method != "GET" && !request.body.empty());
    if (hasBody) {
      // The explicit size lets a body hold zero bytes. libcurl doesn't copy the body, so it has to
      // stay unchanged in the transfer.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }
    if (request.method == "HEAD") {
      Set(CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" && request.method != "POST") {
      // Posted fields make the request a POST; this renames it, so a PUT with a body goes out as
      // PUT.
      Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // To libcurl "name:" means "leave this header out" and "name;" means "send it empty".
    for (const auto& [name, value] : request.headers) AddHeader(value.empty() ? name + ";" : name + ": " + value);
    // Otherwise libcurl would label a posted body as form data.
    if (!request.headers.Has("Content-Type")) AddHeader("Content-Type:");
    // Stops libcurl from holding back a large body until the server answers 100 Continue.
    AddHeader("Expect:");
    Set(CURLOPT_HTTPHEADER, headers);
  }

  void AddHeader(const std::string& line) { headers = curl.slist_append(headers, line.c_str()); }

  void ReadHead() {
    HttpReply& reply = transfer->reply;
    // Called for each piece of body and again at the end, for replies without one; a status
    // already set means the head was read.
    if (reply.status != 0) return;
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    // The -1 picks the last response of a redirect chain.
    for (curl_header* line = nullptr; (line = curl.easy_nextheader(easy, CURLH_HEADER, -1, line));) {
      reply.headers.Add(line->name, line->value);
    }
    transfer->expected = reply.DeclaredLength().value_or(0);
  }

  static std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* self) {
    Connection& connection = *static_cast<Connection*>(self);
    connection.ReadHead();
    // A result other than the count makes libcurl abort the transfer; an error that Receive
    // recorded then outlives libcurl's own message.
    return connection.transfer->Receive({bytes, count}) ? count : CURL_WRITEFUNC_ERROR;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    static_cast<Connection*>(self)->transfer->sent = sent;
    return 0;
  }

  const CurlLibrary& curl = CurlLibrary::Get();
  CURLM* multi;
  std::shared_ptr<Transfer> transfer;
  CURL* easy = curl.easy_init();
  curl_slist* headers = nullptr;
};

}  // namespace

NetworkThread::NetworkThread() {
  thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

NetworkThread::~NetworkThread() {
  // Wake cuts the poll short, so the join needn't wait out the idle time. The multi handle is
  // cleaned up after the join, when Run has destroyed its connections.
  thread.request_stop();
  Wake();
  thread.join();
  if (multi) CurlLibrary::Get().multi_cleanup(multi);
}

void NetworkThread::Start(std::shared_ptr<Transfer> transfer) {
  const std::scoped_lock lock(mutex);
  if (!failure.empty()) return transfer->Finish(failure);
  // Until Open has set the handle there is nothing to wake; the transfer waits in the queue for
  // the first pass of the loop.
  arrivals.push_back(std::move(transfer));
  if (multi) CurlLibrary::Get().multi_wakeup(multi);
}

void NetworkThread::Wake() {
  const std::scoped_lock lock(mutex);
  if (multi) CurlLibrary::Get().multi_wakeup(multi);
}

bool NetworkThread::Open() {
  try {
    const CurlLibrary& curl = CurlLibrary::Get();
    [[maybe_unused]] static const CURLcode once = curl.global_init(CURL_GLOBAL_DEFAULT);
    void* opened = curl.multi_init();
    const std::scoped_lock lock(mutex);
    multi = opened;
    return true;
  } catch (const std::exception& error) {
    const std::scoped_lock lock(mutex);
    failure = error.what();
    for (auto& transfer : std::exchange(arrivals, {})) transfer->Finish(failure);
    return false;
  }
}

void NetworkThread::Run(const std::stop_token& stop) {
  // The library is loaded here rather than by the first request, which may come before the first frame.
  if (!Open()) return;
  const CurlLibrary& curl = CurlLibrary::Get();
  std::list<Connection> connections;
  while (!stop.stop_requested()) {
    {
      const std::scoped_lock lock(mutex);
      for (auto& transfer : std::exchange(arrivals, {})) connections.emplace_back(multi, std::move(transfer));
    }
    int count = 0;
    curl.multi_perform(multi, &count);
    while (const CURLMsg* message = curl.multi_info_read(multi, &count)) {
      const auto isIts = [&](const Connection& connection) { return connection.Is(message->easy_handle); };
      if (message->msg == CURLMSG_DONE) std::ranges::find_if(connections, isIts)->Finish(message->data.result);
    }
    // Connections leave only after the messages are read, since removing a handle invalidates the
    // message that libcurl holds for it.
    connections.remove_if([](const Connection& connection) { return connection.IsOver(); });
    curl.multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
  }
}

}  // namespace tessaly
