// The thread that carries every transfer over real HTTP, on one libcurl multi handle. Private to the web layer.
#pragma once

#include <memory>
#include <mutex>
#include <string>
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
  /// Loads libcurl and makes the multi handle. On failure, every transfer ends with the reason.
  bool Open();
  void Run(const std::stop_token& stop);

  std::mutex mutex;
  void* multi = nullptr;  ///< Set once the library is loaded.
  std::string failure;    ///< Why it could not be.
  std::vector<std::shared_ptr<Transfer>> arrivals;
  std::jthread thread;
};

}  // namespace tessaly
