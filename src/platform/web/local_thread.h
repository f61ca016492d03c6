// The thread that answers, in order, the requests that need no network. Private to the web layer.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/web/transfer.h"

namespace tessaly {

class LocalThread {
 public:
  LocalThread();

  void Serve(std::shared_ptr<Transfer> transfer, HttpHandler handler);
  void Read(std::shared_ptr<Transfer> transfer, std::filesystem::path file);

 private:
  void Push(std::shared_ptr<Transfer> transfer, std::function<void(Transfer&)> work);
  void Run(const std::stop_token& stop);

  std::mutex mutex;
  std::condition_variable_any arrived;
  std::deque<std::function<void()>> jobs;
  std::jthread thread;
};

}  // namespace tessaly
