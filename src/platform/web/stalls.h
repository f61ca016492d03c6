// Under a manual clock a frame waits for the requests in flight. A server in the same process says here that it holds
// one back on purpose, so that frames go on and the caller's time-out can strike. Any thread may call these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tessaly {

class Stalls {
 public:
  /// One request for `url` gets `bytes` of its body and then nothing.
  static void Announce(std::string url, std::int64_t bytes);
  /// Ends the stalls of every address under `origin`.
  static void Forget(const std::string& origin);

  /// The byte count of an announcement for `url` that no request has taken yet. It expires when it is forgotten.
  static std::weak_ptr<const std::int64_t> Take(const std::string& url);
};

}  // namespace tessaly
