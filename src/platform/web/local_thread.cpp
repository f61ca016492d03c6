/*
 * Queues each job with its transfer and runs them one at a time, oldest first, on a single thread.
 * Serve answers from a handler and Read from a file; both go through Push, which turns an
 * exception into the transfer's error.
 */
#include "platform/web/local_thread.h"

#include "platform/storage/files.h"

namespace tessaly {

LocalThread::LocalThread() : thread([this](const std::stop_token& stop) { Run(stop); }) {}

void LocalThread::Serve(std::shared_ptr<Transfer> transfer, HttpHandler handler) {
  Push(std::move(transfer),
       [handler = std::move(handler)](Transfer& it) { it.FinishWith(CallHandler(handler, it.request)); });
}

void LocalThread::Read(std::shared_ptr<Transfer> transfer, std::filesystem::path file) {
  Push(std::move(transfer), [file = std::move(file)](Transfer& it) {
    if (!FileExists(file)) return it.Finish("Cannot open file " + file.string());
    // The size is checked before reading, so a file over the limit is never loaded.
    if (std::filesystem::file_size(file) > it.maxBytes) return it.Finish(file.string() + " is too large");
    it.FinishWith({.body = ReadTextFile(file).value()});
  });
}

void LocalThread::Push(std::shared_ptr<Transfer> transfer, std::function<void(Transfer&)> work) {
  const std::scoped_lock lock(mutex);
  jobs.push_back([transfer = std::move(transfer), work = std::move(work)] {
    if (transfer->cancelled) return transfer->Finish("Request aborted");
    try {
      work(*transfer);
    } catch (const std::exception& failure) {
      transfer->Finish(failure.what());
    }
  });
  arrived.notify_one();
}

void LocalThread::Run(const std::stop_token& stop) {
  std::unique_lock lock(mutex);
  // After a stop request the wait still returns true while jobs remain, so the queue is drained
  // before the thread ends.
  while (arrived.wait(lock, stop, [this] { return !jobs.empty(); })) {
    const std::function<void()> job = std::move(jobs.front());
    jobs.pop_front();
    // Push can add jobs while this one runs.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace tessaly
