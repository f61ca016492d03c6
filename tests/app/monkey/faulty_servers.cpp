/*
 * Passes requests to the real servers and spoils some of their replies. Those from the listener
 * and those from the engine's own web calls both end in Answer, which lets the servers reply first
 * and then decides whether the current fault strikes. One mutex guards the handler, the fault and
 * the counts, and a held reply waits until Set announces a change.
 */
#include "app/monkey/faulty_servers.h"

#include "backend/servers.h"
#include "platform/base/text.h"
#include "platform/web/stalls.h"
#include "platform/web/web.h"
#include "support/mutator.h"

namespace tessaly::test {
namespace {

constexpr int kRefusals[] = {400, 401, 403, 404, 429, 500, 503};
/// Each takes one of the listener's threads.
constexpr int kMostHeld = 4;

}  // namespace

FaultyServers::FaultyServers(int port) {
  if (port == 0) return;
  listener = std::make_unique<HttpListener>(std::bind_front(&FaultyServers::Answer, this), port);
  origin = listener->Address();
}

FaultyServers::~FaultyServers() {
  // Held replies wait for a change that only Set makes, so they are let go before the listener is
  // destroyed.
  Set(ServerFault::None);
  listener.reset();
}

int FaultyServers::FreePort() { return HttpListener({}).Port(); }

void FaultyServers::Install() {
  const std::scoped_lock lock(mutex);
  servers = backend::MakeServers(backend::ServerConfig::FromSettings(DataFolder() / "server"));
  Web::SetLocalServer(std::bind_front(&FaultyServers::Answer, this));
}

void FaultyServers::Set(ServerFault newFault, uint64_t newSeed, int newOneIn, std::string newPart) {
  const std::scoped_lock lock(mutex);
  std::tie(fault, seed, oneIn, part) = std::tuple(newFault, newSeed, newOneIn, std::move(newPart));
  Stalls::Forget(origin);
  // Waiting replies compare this count rather than the fault, so setting the same fault again
  // frees them too, and a spurious wake-up does not.
  ++changes;
  changed.notify_all();
}

int FaultyServers::Strikes() const {
  const std::scoped_lock lock(mutex);
  return strikes;
}

std::vector<std::string> FaultyServers::Failures() const {
  const std::scoped_lock lock(mutex);
  return failures;
}

HttpReply FaultyServers::Answer(const HttpRequest& request) {
  std::unique_lock lock(mutex);
  HttpReply reply = CallHandler(servers, request);
  // Noted before any fault is applied, so a 500 from `kRefusals` is not mistaken for a failure of
  // the servers. The request has taken effect by now, even if the client is then told otherwise.
  if (reply.status == 500) failures.push_back(request.url);

  // A new generator for each request keeps the outcome independent of the order in which requests
  // arrive.
  Mutator dice(seed ^ std::hash<std::string>()(request.Path()));
  if (fault == ServerFault::None || !Contains(request.url, part) || !dice.OneIn(oneIn)) return reply;
  ++strikes;
  switch (fault) {
    case ServerFault::Refuse:
      return {.status = dice.Pick(kRefusals)};
    case ServerFault::Empty:
      return {};
    case ServerFault::Portal:
      return HttpReply::Of("<html><body>Welcome, guest</body></html>", "text/html");
    case ServerFault::Mutate:
      reply.body = dice.Mutate(std::move(reply.body));
      break;
    case ServerFault::Cut:
      // With 300 drawn, the allowance is 200 after 100 bytes and 0 after 300.
      reply.pace = [bytes = dice.Below(reply.body.size())](size_t sent) { return bytes - sent; };
      break;
    default:
      if (!listener || held == kMostHeld) break;
      Stalls::Announce(request.url, 0);
      ++held;
      // The wait gives up the mutex, so other requests and Set can go on meanwhile.
      changed.wait(lock, [this, before = changes] { return changes != before; });
      --held;
  }
  return reply;
}

}  // namespace tessaly::test
