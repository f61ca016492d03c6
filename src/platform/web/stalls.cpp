/*
 * Keeps a mutex-guarded list, shared by the whole process, of announced stalls. Take hands out a
 * weak pointer while the entry stays the owner, so Forget expires it by erasing the entry.
 */
#include "platform/web/stalls.h"

#include <mutex>
#include <vector>

namespace tessaly {
namespace {

struct Stall {
  std::string url;
  std::shared_ptr<const std::int64_t> bytes;
  bool taken = false;
};

std::mutex mutex;
std::vector<Stall> stalls;

}  // namespace

void Stalls::Announce(std::string url, std::int64_t bytes) {
  const std::scoped_lock lock(mutex);
  stalls.push_back({std::move(url), std::make_shared<std::int64_t>(bytes)});
}

void Stalls::Forget(const std::string& origin) {
  const std::scoped_lock lock(mutex);
  // The slash keeps an origin ending in ":80" from also matching ":8080".
  std::erase_if(stalls, [&](const Stall& stall) { return stall.url.starts_with(origin + "/"); });
}

std::weak_ptr<const std::int64_t> Stalls::Take(const std::string& url) {
  const std::scoped_lock lock(mutex);
  for (Stall& stall : stalls) {
    if (stall.taken || stall.url != url) continue;
    stall.taken = true;
    return stall.bytes;
  }
  return {};
}

}  // namespace tessaly
