/*
 * Pairs each request with an Exchange, which the main thread watches, and a Transfer, which a
 * worker thread carries. Start builds both, lets Route pick the carrier or finish the transfer
 * with a reason, and keeps a handle in `inFlight`. Run refreshes those handles in the Deliver
 * phase, calls back and drops the ones that are done. Settle and the destructor are the two places
 * that block, each with one deadline for all requests.
 */
#include "platform/web/web.h"

#include <algorithm>
#include <chrono>

#include "platform/base/error.h"
#include "platform/data/assets.h"
#include "platform/data/settings.h"
#include "platform/time/time.h"
#include "platform/web/exchange.h"
#include "platform/web/local_thread.h"
#include "platform/web/network_thread.h"
#include "platform/web/url.h"

namespace tessaly {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFileScheme = "file://";
constexpr std::chrono::seconds kGraceAtQuit(1);
/// How long a frame of the headless host waits for a server that has not announced a stall.
constexpr std::chrono::seconds kPatience(10);

// Compares the paths as text without asking the disk, so symbolic links are not followed. Below
// "/data", "/data/a/../b" leaves "b" and passes, while "/data/../etc" leaves "../etc" and fails.
bool IsBelow(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path rest = file.lexically_normal().lexically_relative(folder.lexically_normal());
  return !rest.empty() && *rest.begin() != "..";
}

bool IsOwnFile(const std::filesystem::path& file) {
  const auto holdsIt = [&](const std::filesystem::path& folder) { return IsBelow(file, folder); };
  return holdsIt(DataFolder()) || std::ranges::any_of(Assets::Roots(), holdsIt);
}

/// False when the deadline comes first.
bool WaitFor(Exchange& exchange, Clock::time_point deadline) {
  // Movement is tested before the clock, so an exchange that has already stopped counts as in time
  // even when the deadline has passed.
  while (exchange.IsMoving()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

}  // namespace

Web::Web() : offline(Settings::Flag("offline")) {}

Web::~Web() {
  const Clock::time_point deadline = Clock::now() + kGraceAtQuit;
  for (WebRequest& request : inFlight) {
    Exchange& exchange = *request.exchange;
    // A GET is cut without waiting; other methods may be delivering data, so they get what is left
    // of the shared second.
    if (exchange.transfer && exchange.transfer->request.method != "GET") WaitFor(exchange, deadline);
    request.Abort();
    exchange.onDone = exchange.onProgress = {};
  }
}

WebRequest Web::Start(HttpRequest request, WebOptions options) {
  auto exchange = std::make_shared<Exchange>();
  exchange->address = Settings::Expand(request.url);
  // Route takes a file address as a literal path and decodes nothing, so escaping a blank to "%20"
  // here would name a different file.
  request.url = exchange->address.starts_with(kFileScheme) ? exchange->address : EscapeUrl(exchange->address);
  exchange->transfer = std::make_shared<Transfer>(std::move(request), std::move(options.saveTo), options.maxBytes);
  exchange->started = Time::Real();
  exchange->transfer->connectSeconds = options.connectTimeout;
  exchange->timeout = options.timeout;
  // A transfer that Route finishes on the spot still joins `inFlight`, so its failure is delivered
  // by Run like any other result.
  Route(exchange->transfer);
  return inFlight.emplace_back(WebRequest(std::move(exchange)));
}

void Web::Route(const std::shared_ptr<Transfer>& transfer) {
  const HttpRequest& request = transfer->request;
  if (request.url.starts_with(kFileScheme)) {
    const std::filesystem::path file = request.url.substr(kFileScheme.size());
    return IsOwnFile(file) ? Local().Read(transfer, file) : transfer->Finish("Not one of the game's files");
  }
  const auto isValid = [](const HttpHeaders::Line& line) { return HttpHeaders::IsValid(line.first, line.second); };
  // The address and headers are judged before `offline`, so a malformed request gives the same
  // error with or without a connection.
  if (!IsHttpUrl(request.url)) return transfer->Finish("Malformed address");
  if (!std::ranges::all_of(request.headers, isValid)) return transfer->Finish("Malformed header");
  if (offline) return transfer->Finish("No internet connection");
  // Origins are compared whole, port included: the same host with a port spelled out on one side
  // only counts as another server.
  if (Url::Parse(request.url).Origin() != Settings::kLocalServer) return Network().Start(transfer);
  if (!localServer) return transfer->Finish("Couldn't connect to server");
  Local().Serve(transfer, localServer);
}

void Web::Run(Phase phase) {
  if (phase != Phase::Deliver || inFlight.empty()) return;
  // What a callback sends lands behind `count`, and waits for the next frame.
  std::size_t count = inFlight.size();
  // `i` moves on only past a pending request. Erasing a finished one shifts the next into its
  // place, and `count` shrinks to match.
  for (std::size_t i = 0; i < count;) {
    // A count of one means that `inFlight` holds the last handle. This must be tested before the
    // copy below, which raises the count.
    if (inFlight[i].exchange.use_count() == 1 && !inFlight[i].exchange->detached) inFlight[i].Abort();
    const WebRequest request = inFlight[i];
    Exchange& exchange = *request.exchange;
    const std::int64_t before = exchange.received;
    exchange.Refresh(Time::Real());
    if (exchange.received != before) Guarded("a progress callback", [&] { exchange.onProgress(request); });
    if (!request.IsDone()) {
      ++i;
      continue;
    }
    inFlight.erase(inFlight.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
    // A callback that captured the handle sits inside the exchange it keeps alive; emptying it
    // breaks that circle.
    exchange.onProgress = {};
    Guarded("a web request's callback", [&] { exchange.onDone.Take()(request); });
    // Timeouts and aborts count as network errors here too. The pointer is tested directly because
    // Network() would start a thread just to wake it.
    if (request.IsNetworkError() && networkThread) networkThread->Wake();
  }
}

void Web::Settle() {
  const Clock::time_point deadline = Clock::now() + kPatience;
  for (WebRequest& request : inFlight) {
    if (!WaitFor(*request.exchange, deadline)) request.exchange->outwaited = true;
  }
}

LocalThread& Web::Local() {
  if (!localThread) localThread = std::make_unique<LocalThread>();
  return *localThread;
}

NetworkThread& Web::Network() {
  if (!networkThread) networkThread = std::make_unique<NetworkThread>();
  return *networkThread;
}

}  // namespace tessaly
