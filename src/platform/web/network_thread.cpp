#include "platform/web/network_thread.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>
#include <utility>

#include "platform/web/url.h"

namespace tessaly {
namespace {

constexpr long kMaxRedirects = 8;
constexpr int kIdleMilliseconds = 1000;

/// One transfer's easy handle, for as long as it is part of the multi handle.
class Connection {
 public:
  Connection(CURLM* multi, std::shared_ptr<Transfer> carried) : multi(multi), transfer(std::move(carried)) {
    SetAddress();
    SetMessage();
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);
    curl_multi_add_handle(multi, easy);
  }

  Connection(const Connection&) = delete;

  ~Connection() {
    if (!transfer->finished) transfer->Finish("Request aborted");
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  bool Is(const CURL* handle) const { return easy == handle; }
  bool IsOver() const { return transfer->finished || transfer->cancelled; }

  void Finish(CURLcode result) {
    ReadHead();
    transfer->Finish(result == CURLE_OK ? "" : curl_easy_strerror(result));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy, option, value);
  }

  void SetAddress() {
    const std::string& url = transfer->request.url;
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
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
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }
    if (request.method == "HEAD") {
      Set(CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" && request.method != "POST") {
      Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // To libcurl "name:" means "leave this header out" and "name;" means "send it empty".
    for (const auto& [name, value] : request.headers) AddHeader(value.empty() ? name + ";" : name + ": " + value);
    if (!request.headers.Has("Content-Type")) AddHeader("Content-Type:");
    AddHeader("Expect:");
    Set(CURLOPT_HTTPHEADER, headers);
  }

  void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

  void ReadHead() {
    HttpReply& reply = transfer->reply;
    if (reply.status != 0) return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    for (curl_header* line = nullptr; (line = curl_easy_nextheader(easy, CURLH_HEADER, -1, line));) {
      reply.headers.Add(line->name, line->value);
    }
    transfer->expected = reply.DeclaredLength().value_or(0);
  }

  static std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* self) {
    Connection& connection = *static_cast<Connection*>(self);
    connection.ReadHead();
    return connection.transfer->Receive({bytes, count}) ? count : CURL_WRITEFUNC_ERROR;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    static_cast<Connection*>(self)->transfer->sent = sent;
    return 0;
  }

  CURLM* multi;
  std::shared_ptr<Transfer> transfer;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
};

}  // namespace

NetworkThread::NetworkThread() {
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
  thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

NetworkThread::~NetworkThread() {
  thread.request_stop();
  Wake();
  thread.join();
  curl_multi_cleanup(multi);
}

void NetworkThread::Start(std::shared_ptr<Transfer> transfer) {
  const std::scoped_lock lock(mutex);
  arrivals.push_back(std::move(transfer));
  Wake();
}

void NetworkThread::Wake() { curl_multi_wakeup(multi); }

void NetworkThread::Run(const std::stop_token& stop) {
  std::list<Connection> connections;
  while (!stop.stop_requested()) {
    {
      const std::scoped_lock lock(mutex);
      for (auto& transfer : std::exchange(arrivals, {})) connections.emplace_back(multi, std::move(transfer));
    }
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      const auto isIts = [&](const Connection& connection) { return connection.Is(message->easy_handle); };
      if (message->msg == CURLMSG_DONE) std::ranges::find_if(connections, isIts)->Finish(message->data.result);
    }
    connections.remove_if([](const Connection& connection) { return connection.IsOver(); });
    curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
  }
}

}  // namespace tessaly
