// Worker threads, and the way back from any thread to the main one.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/host/engine.h"

namespace tessaly {

class Background : public System {
 public:
  /// Runs `work` on a worker, then `done` on the main thread in a later frame. `work` must touch no game state; if it
  /// throws, that is logged and `done` is dropped.
  static void Start(std::function<void()> work, Callback<> done = {});

  /// As `Start`, handing the result of `work` to `done`.
  template <class Work, class Result = std::invoke_result_t<Work>>
  static void Compute(Work work, std::type_identity_t<Callback<Result>> done) {
    auto result = std::make_shared<std::optional<Result>>();
    Start([work = std::move(work), result]() mutable { *result = work(); },
          Unowned([done = std::move(done), result] { done(std::move(**result)); }));
  }

  /// Runs `action` on the main thread at the next `Phase::Deliver`, in posting order. Any thread may call it.
  static void Post(Callback<> action);

  ~Background() override;

  /// Finishes the queued work and drops its answers.
  void Drain();
  void Run(Phase phase) override;
  void Settle() override;

 private:
  struct Job {
    std::function<void()> work;
    Callback<> done;
  };

  void Work();

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  std::vector<Callback<>> posted;
  std::vector<Callback<>> delivering;
  std::vector<std::thread> workers;
  size_t unfinished = 0;
  bool stopping = false;
};

}  // namespace tessaly
