/*
 * Runs routines by keeping a `Fiber` for each started one and resuming it when its wait is over.
 * `Start` runs a routine to its first wait, where `Wait::await_suspend` records in the running
 * fiber what to wait for. `Resume` then tests the fibers with `IsDue` and continues the due ones
 * through `Step`. Stopping only marks a fiber; `Sweep` frees the marked ones and those whose owner
 * is gone.
 */
#include "platform/time/scheduler.h"

#include "platform/base/error.h"
#include "platform/time/time.h"

namespace tessaly {

/// A started routine with the chain of routines that it awaits.
struct Fiber {
  bool IsLive() const { return !stopped && (!owned || owner); }

  Routine root;
  Scheduler::Group group;
  Ref<const Object> owner;
  // Tells a routine that never had an owner from one whose owner has gone; only the latter ends.
  bool owned;
  bool stopped = false;

  /// The innermost routine of the chain, and what it waits for.
  std::coroutine_handle<> waiter;
  Wait wait;
  int waitFrame = 0;
  double deadline = 0;
};

namespace {

/// Sums of float frame times fall a hair short of round numbers; without this, one second would take 61 frames.
constexpr double kTimeSlack = 1e-5;

Routine Delayed(Wait wait, Callback<> action) {
  co_await wait;
  action.CallInPlace();
}

Routine Repeated(float firstDelay, float interval, Callback<> action) {
  // Counting from `due` rather than from the present keeps late frames from adding up. The loop
  // ends once `action` tests false.
  for (double due = Time::Now() + firstDelay; action; due += interval) {
    co_await Seconds(float(due - Time::Now()));
    Guarded("a repeating call", [&] { action.CallInPlace(); });
  }
}

}  // namespace

void Wait::await_suspend(std::coroutine_handle<> routine) const {
  // `Step` sets `running`, so a wait works only inside a routine that the scheduler is resuming.
  Fiber& fiber = *Engine::Use<Scheduler>().running;
  fiber.waiter = routine;
  fiber.wait = *this;
  fiber.waitFrame = Time::FrameCount();
  fiber.deadline = (kind == Kind::RealSeconds ? Time::Real() : Time::Now()) + seconds - kTimeSlack;
}

RoutineHandle Scheduler::Start(const Object* owner, Group group, Routine routine) {
  const std::coroutine_handle<> entry = routine.frame;
  const auto fiber = std::make_shared<Fiber>(Fiber{std::move(routine), group, owner, owner != nullptr, false, entry});
  if (!fiber->IsLive()) return {};
  // Listed first, so that a `Stop` made during the first step finds it.
  fibers.push_back(fiber);
  Step(*fiber);
  return RoutineHandle(fiber);
}

void Scheduler::Stop(Group group, const Object* owner) {
  for (const auto& fiber : fibers) {
    if (fiber->group == group && (!owner || fiber->owner == owner)) fiber->stopped = true;
  }
}

void Scheduler::Resume(Moment moment) {
  // Each routine is visited once, and those started on the way wait for the next pass.
  for (size_t i = 0, count = fibers.size(); i < count; ++i) {
    // The fiber itself stays put when a step starts others and the list grows.
    Fiber& fiber = *fibers[i];
    bool due = false;
    // A condition that fails ends its routine.
    if (fiber.IsLive() && !Guarded("a routine's condition", [&] { due = IsDue(fiber, moment); })) fiber.stopped = true;
    if (due) Step(fiber);
  }
  Sweep();
}

bool Scheduler::IsDue(const Fiber& fiber, Moment moment) const {
  using enum Wait::Kind;
  const Wait::Kind kind = fiber.wait.kind;
  if (kind == EndOfFrame || moment == Moment::EndOfFrame) return kind == EndOfFrame && moment == Moment::EndOfFrame;
  if (kind == Condition) return fiber.wait.test(fiber.wait.subject);
  // Even a wait of 0 seconds lasts into a later frame.
  if (fiber.waitFrame == Time::FrameCount()) return false;
  return kind == Frame || (kind == RealSeconds ? Time::Real() : Time::Now()) >= fiber.deadline;
}

void Scheduler::Step(Fiber& fiber) {
  // A step may start another routine, whose own first step runs inside this one; `outer` brings
  // back the first.
  Fiber* const outer = std::exchange(running, &fiber);
  fiber.waiter.resume();
  running = outer;
  if (!fiber.root.frame.done()) return;
  fiber.stopped = true;
  // `await_resume` throws again what the routine left behind, here inside the guard.
  Guarded("a routine", [&] { fiber.root.await_resume(); });
}

void Scheduler::Sweep() {
  // Freeing a routine runs the destructors of its locals, which may start others; the list must stay whole meanwhile.
  for (size_t i = 0; i < fibers.size();) {
    if (fibers[i]->IsLive()) {
      ++i;
    } else {
      // Held until the end of this block, so that the list is already rid of it when the
      // destructors run.
      const std::shared_ptr<Fiber> ended = std::move(fibers[i]);
      fibers.erase(fibers.begin() + i);
    }
  }
}

void Scheduler::Clear() {
  for (const auto& fiber : fibers) fiber->stopped = true;
  Sweep();
}

void RoutineHandle::Stop() const {
  if (const auto live = fiber.lock()) live->stopped = true;
}

bool RoutineHandle::IsRunning() const {
  const auto live = fiber.lock();
  return live && live->IsLive();
}

RoutineHandle RunRoutine(const Object* owner, Routine routine) {
  return Engine::Use<Scheduler>().Start(owner, Scheduler::Group::Free, std::move(routine));
}

RoutineHandle SharedRoutines::Run(const Object* owner, Routine routine) {
  return Engine::Use<Scheduler>().Start(owner, Scheduler::Group::Shared, std::move(routine));
}

void SharedRoutines::StopAll() { Engine::Use<Scheduler>().Stop(Scheduler::Group::Shared, nullptr); }

RoutineHandle CallAfter(float gameSeconds, Callback<> action) {
  return RunRoutine(nullptr, Delayed(Seconds(gameSeconds), std::move(action)));
}

RoutineHandle CallAfterReal(float realSeconds, Callback<> action) {
  return RunRoutine(nullptr, Delayed(RealSeconds(realSeconds), std::move(action)));
}

RoutineHandle CallEvery(float firstDelay, float interval, Callback<> action) {
  return RunRoutine(nullptr, Repeated(firstDelay, interval, std::move(action)));
}

}  // namespace tessaly
