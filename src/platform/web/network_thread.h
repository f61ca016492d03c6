// The thread that carries every transfer over real HTTP, on one libcurl multi handle. Private to the web layer.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/transfer.h"

namespace tessaly {

class NetworkThread {
 public:
  NetworkThread();
  /// Ends the transfers that are still running.
  ~NetworkThread();

  void Start(std::shared_ptr<Transfer> transfer);
  /// Makes the thread notice at once that a transfer was cancelled.
  void Wake();

 private:
  void Run(const std::stop_token& stop);

  void* multi;
  std::mutex mutex;
  std::vector<std::shared_ptr<Transfer>> arrivals;
  std::jthread thread;
};

}  // namespace tessaly
