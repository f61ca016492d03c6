// Routines: coroutines that spread work over frames. One runs to its first wait inside the call that starts it.
//
//     Routine Blink(int times) {            // Take parameters by value: a routine outlives its caller's arguments.
//       for (int i = 0; i < times; ++i) {
//         light->Toggle();
//         co_await Seconds(0.5f);
//       }
//     }
//
// GCC 12 destroys a capturing lambda or a braced aggregate twice when it is a temporary in a statement that has a
// `co_await`. Build those, and callbacks, in a named variable first.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>

#include "platform/base/callback.h"

namespace tessaly {

struct Fiber;

/// What a suspended routine waits for. Make one with the functions below.
struct Wait {
  enum class Kind { Frame, EndOfFrame, GameSeconds, RealSeconds, Condition };

  bool await_ready() const { return kind == Kind::Condition && test(subject); }
  void await_suspend(std::coroutine_handle<> routine) const;
  void await_resume() const {}

  Kind kind = Kind::Frame;
  float seconds = 0;
  bool (*test)(const void* subject) = nullptr;
  const void* subject = nullptr;
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
/// After this frame is drawn; from there, after the next.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Game time. Like `RealSeconds`, it lasts at least until the next frame.
inline Wait Seconds(float seconds) { return {Wait::Kind::GameSeconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }

/// Tests once at once and then every frame: `co_await Until([&] { return ready; })`.
template <class Condition>
struct Until {
  static_assert(std::is_trivially_destructible_v<Condition>, "Capture by reference: the routine's locals stay alive");

  explicit Until(Condition condition) : condition(condition) {}

  bool await_ready() const { return bool(condition()); }
  void await_suspend(std::coroutine_handle<> routine) const {
    const auto test = [](const void* self) { return static_cast<const Until*>(self)->await_ready(); };
    Wait{Wait::Kind::Condition, 0, test, this}.await_suspend(routine);
  }
  void await_resume() const {}

  Condition condition;
};

/// Anything with an `IsDone` can be awaited as it is: a request, a scene load, a tween, a routine's handle.
template <class T>
requires requires(const T& operation) { operation.IsDone(); }
Wait operator co_await(const T& operation) {
  return {Wait::Kind::Condition, 0, [](const void* subject) { return static_cast<const T*>(subject)->IsDone(); },
          &operation};
}

namespace detail {

struct PromiseBase {
  struct ReturnToCaller {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return caller; }
    void await_resume() const noexcept {}
    std::coroutine_handle<> caller;
  };

  std::suspend_always initial_suspend() const { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {caller}; }
  void unhandled_exception() { failure = std::current_exception(); }

  std::coroutine_handle<> caller = std::noop_coroutine();
  std::exception_ptr failure;
};

template <class T>
struct Promise : PromiseBase {
  void return_value(T value) { result = std::move(value); }
  std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace detail

/// A routine with a result. Awaiting it runs it as part of the awaiting routine, and passes on its exception.
template <class T>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task(Task&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  ~Task() {
    if (frame) frame.destroy();
  }

  bool await_ready() const {
    frame.resume();
    return frame.done();
  }
  void await_suspend(std::coroutine_handle<> caller) const { frame.promise().caller = caller; }
  T await_resume() const {
    if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
    if constexpr (!std::is_void_v<T>) return std::move(*frame.promise().result);
  }

 private:
  friend class Scheduler;

  explicit Task(std::coroutine_handle<promise_type> frame) : frame(frame) {}

  std::coroutine_handle<promise_type> frame;
};

using Routine = Task<void>;

/// Lets a routine wait for a callback:
///
///     Answer<Reply> reply;
///     client.Send(request, reply.Receiver());
///     co_await reply;
template <class T>
class Answer {
 public:
  /// Keeps the first value that it is called with, and is safe to call after the routine has gone.
  template <class Argument = const T&>
  Callback<Argument> Receiver() const {
    return Unowned([slot = slot](Argument value) {
      if (!*slot) *slot = std::move(value);
    });
  }

  bool IsDone() const { return slot->has_value(); }
  T& operator*() const { return slot->value(); }
  T* operator->() const { return &slot->value(); }

 private:
  std::shared_ptr<std::optional<T>> slot = std::make_shared<std::optional<T>>();
};

/// Names a started routine or timer. Dropping it changes nothing, and using a stale one is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : fiber(std::move(fiber)) {}

  /// A routine that stops itself runs on to its next wait.
  void Stop() const;
  bool IsRunning() const;
  bool IsDone() const { return !IsRunning(); }

 private:
  std::weak_ptr<Fiber> fiber;
};

/// Starts a routine that lives as long as `owner`, active or not; with a null owner, as long as the run. Components
/// usually call their own `StartRoutine`.
RoutineHandle RunRoutine(const Object* owner, Routine routine);

/// The second scheduler: as `RunRoutine`, but all of these can be stopped with one call.
class SharedRoutines {
 public:
  static RoutineHandle Run(const Object* owner, Routine routine);
  static void StopAll();
};

/// Delayed and repeating calls, which end with their callback's owner.
RoutineHandle CallAfter(float gameSeconds, Callback<> action);
RoutineHandle CallAfterReal(float realSeconds, Callback<> action);
RoutineHandle CallEvery(float firstDelay, float interval, Callback<> action);

}  // namespace tessaly
