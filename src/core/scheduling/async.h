// Deferred calls on real time: after a delay, once a condition holds, or repeatedly. They run on the main thread.
#pragma once

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/scene/component.h"

namespace tessaly::core {

/// One queued call. The setters chain, and belong to the main thread.
class AsyncCallback : public std::enable_shared_from_this<AsyncCallback> {
 public:
  bool IsAlive() const { return !isDie && repeatCount >= 0; }
  bool IsWaiting() const { return waitFunc && !waitFunc(); }
  const std::string& Id() const { return id; }

  AsyncCallback& SetId(const std::string& newId);
  AsyncCallback& SetGroup(std::string newGroup);
  /// Makes it due `seconds` from now, or else that much later than it was.
  AsyncCallback& Delay(float seconds, bool fromNow);
  /// `count` further runs after the next.
  AsyncCallback& Repeat(int count, std::optional<float> interval = {});
  /// A late run keeps the cadence: the next one counts from when this one was due.
  AsyncCallback& AllowSpeedUp(bool value);
  /// It leaves the queue, without running, when it is next due.
  AsyncCallback& Stop();

  Value data;  ///< The caller's own.

 private:
  friend class Async;

  Callback<> callback;
  std::function<bool()> waitFunc;
  std::string id;
  std::string group;
  double time = 0;
  float repeatDelay = 0;
  int repeatCount = 0;
  bool speedUp = false;
  bool isDie = false;
  bool isQueued = true;
};

/// Once the main thread has called `Api`, any thread may queue and cancel. Calls that are due in one frame run newest
/// first.
class Async : public Component {
 public:
  using Handle = std::shared_ptr<AsyncCallback>;

  /// The scheduler on the node "~gcore", which survives scene loads. Empty when no engine runs.
  static Ref<Async> Api();

  /// A call with an id replaces the queued one of that id. The delay counts from the start of this frame unless
  /// `refreshRealtime` is set. Both give null when no engine runs.
  static Handle Call(Callback<> action, float delay = 0, std::string id = {}, bool refreshRealtime = false);
  /// `condition` is asked only while the owner of `action` lives.
  static Handle Wait(std::function<bool()> condition, Callback<> action, float delay = 0, std::string id = {});

  static void Kill(const std::string& id);
  static void KillGroup(const std::string& group);
  Handle GetById(const std::string& id);

 private:
  friend class AsyncCallback;

  void OnCreated() override;
  void OnFrame() override;

  Handle iCall(Callback<> action, std::function<bool()> waitFunc, float delay, std::string id);
  void iKill(const std::string& id);
  void iKillGroup(const std::string& group);
  void SetId(const Handle& call, const std::string& newId);
  void Examine(const Handle& call);
  /// Needs the lock.
  void Remove(Handle call);

  static inline Ref<Async> api;

  std::mutex locker;
  std::vector<Handle> queue;
  std::unordered_map<std::string, Handle> idMap;
  std::atomic<double> realTime = 0;
  int delayCounter = 0;
};

}  // namespace tessaly::core
