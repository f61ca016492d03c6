/*
 * Queues jobs for worker threads and carries callbacks back to the main one. `Work` takes what
 * `Start` queued and leaves the answer in `posted`, where `Post` adds too, and `Run` calls them in
 * `Phase::Deliver`. `mutex` guards these queues but is not held while a job or callback runs.
 */
#include "platform/host/background.h"

#include "platform/base/error.h"

namespace tessaly {
namespace {

constexpr size_t kMaxWorkers = 4;

}  // namespace

void Background::Start(std::function<void()> work, Callback<> done) {
  Background& self = Engine::Use<Background>();
  const std::lock_guard lock(self.mutex);
  self.jobs.push_back({std::move(work), std::move(done)});
  // `unfinished` counts queued and running jobs: with two workers busy, a third job makes 3 > 2
  // and adds a thread.
  if (++self.unfinished > self.workers.size() && self.workers.size() < kMaxWorkers) {
    self.workers.emplace_back(&Background::Work, &self);
  }
  self.changed.notify_all();
}

void Background::Post(Callback<> action) {
  Background* self = Engine::Find<Background>();
  if (!self) return;
  const std::lock_guard lock(self->mutex);
  self->posted.push_back(std::move(action));
}

Background::~Background() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  changed.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void Background::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    changed.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Woken with an empty queue means `stopping`, so queued jobs still run first.
    if (jobs.empty()) return;
    Job job = std::move(jobs.front());
    jobs.pop_front();
    lock.unlock();
    const bool succeeded = Guarded("background work", job.work);
    job.work = nullptr;
    lock.lock();
    // The answer travels back even when it is dropped, so that what it captured is released on the main thread.
    posted.push_back(succeeded ? std::move(job.done) : Unowned([dropped = std::move(job.done)] {}));
    --unfinished;
    changed.notify_all();
  }
}

void Background::Run(Phase phase) {
  if (phase != Phase::Deliver) return;
  {
    const std::lock_guard lock(mutex);
    // Swapping lets callbacks call `Start` or `Post` without the lock being held; what they post
    // waits for the next `Phase::Deliver`.
    delivering.swap(posted);
  }
  for (const Callback<>& action : delivering) Guarded("a callback", [&] { action.CallInPlace(); });
  delivering.clear();
}

void Background::Settle() {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return unfinished == 0; });
}

void Background::Drain() {
  Settle();
  {
    const std::lock_guard lock(mutex);
    delivering.swap(posted);
  }
  delivering.clear();
}

}  // namespace tessaly
