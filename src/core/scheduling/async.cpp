/*
 * Keeps a locked queue of deferred calls and a map from id to call, and goes through the queue
 * once a frame. A call that is due has its condition checked and then runs, outside the lock; it
 * stays queued until it is found spent at its next due time. `Api` creates the scheduler on first
 * use, and the static functions and the setters reach the shared state through it.
 */
#include "core/scheduling/async.h"

#include "platform/host/engine.h"
#include "platform/scene/scene.h"

namespace tessaly::core {
namespace {

constexpr const char* kNodeName = "~gcore";
constexpr int kUnmetChecksPerWarning = 101;

/// "Where:what" of a condition. A lambda's type is named after the function that it was written in, so it tells the
/// class and the method that wait; any other function only has its own type to show.
std::string DescribeCondition(const std::type_info& condition) {
  const std::string name = FullTypeName(condition);
  const size_t lambda = name.rfind("::{lambda");
  if (lambda == name.npos) return name + ":";
  const std::string_view place(name.data(), lambda);
  // The method's name stands before its parameter list, which may hold "::" of its own.
  size_t parameters = place.rfind(')');
  // Walks back from the last ")" to the "(" that matches it, past nested pairs.
  // "game::Shop::Open(ui::Panel)" thus becomes "game::Shop:Open(ui::Panel)" and is not split
  // inside the parameter.
  for (int depth = 0; parameters != place.npos && parameters > 0; --parameters) {
    depth += place[parameters] == ')' ? 1 : place[parameters] == '(' ? -1 : 0;
    if (depth == 0) break;
  }
  const size_t method = place.rfind("::", parameters);
  if (method == place.npos) return fmt::format(":{}", place);
  return fmt::format("{}:{}", place.substr(0, method), place.substr(method + 2));
}

}  // namespace

REGISTER_CLASS(Async);

AsyncCallback& AsyncCallback::SetId(const std::string& newId) {
  if (const Ref<Async> api = Async::Api(); api && newId != id) api->SetId(shared_from_this(), newId);
  return *this;
}

AsyncCallback& AsyncCallback::SetGroup(std::string newGroup) {
  if (const Ref<Async> api = Async::Api()) {
    // `iKillGroup` compares the group under this lock, possibly on another thread.
    const std::lock_guard lock(api->locker);
    group = std::move(newGroup);
  }
  return *this;
}

AsyncCallback& AsyncCallback::Delay(float seconds, bool fromNow) {
  // For a call due at 12, a delay of 3 at time 10 gives 13 with `fromNow` and 15 without.
  time = (fromNow ? Async::Api()->realTime.load() : time) + seconds;
  return *this;
}

AsyncCallback& AsyncCallback::Repeat(int count, std::optional<float> interval) {
  // A count of 2 gives three runs, as `Examine` takes it to 1, 0 and -1. Set from inside the
  // call's own callback, after that run was counted, it gives three more.
  repeatCount = count;
  repeatDelay = interval.value_or(repeatDelay);
  return *this;
}

AsyncCallback& AsyncCallback::AllowSpeedUp(bool value) {
  speedUp = value;
  return *this;
}

AsyncCallback& AsyncCallback::Stop() {
  isDie = true;
  return *this;
}

Ref<Async> Async::Api() {
  if (api || !Engine::Exists()) return api;
  Ref<Node> node = Scene::Find(kNodeName);
  if (!node) {
    node = Node::Create(kNodeName);
    node->KeepAcrossScenes();
  }
  return node->GetOrAdd<Async>();
}

Async::Handle Async::Call(Callback<> action, float delay, std::string id, bool refreshRealtime) {
  // In a frame that began at 10.0, a delay of 1 asked for at 10.4 ends at 11.4 with the refresh
  // and at 11.0 without.
  if (refreshRealtime && Api()) api->realTime = Time::Real();
  return Wait({}, std::move(action), delay, std::move(id));
}

Async::Handle Async::Wait(std::function<bool()> condition, Callback<> action, float delay, std::string id) {
  return Api() ? api->iCall(std::move(action), std::move(condition), delay, std::move(id)) : nullptr;
}

void Async::Kill(const std::string& id) {
  if (Api()) api->iKill(id);
}

void Async::KillGroup(const std::string& group) {
  if (Api()) api->iKillGroup(group);
}

void Async::iKill(const std::string& id) {
  if (id.empty()) return Log::Warning("Kill Error - id should not be null or empty");
  const std::lock_guard lock(locker);
  if (const auto found = idMap.find(id); found != idMap.end()) Remove(found->second);
}

void Async::iKillGroup(const std::string& group) {
  const std::lock_guard lock(locker);
  // Goes backwards, because `Remove` shifts the later entries down.
  for (size_t i = queue.size(); i-- > 0;) {
    if (queue[i]->group == group) Remove(queue[i]);
  }
}

Async::Handle Async::GetById(const std::string& id) {
  if (id.empty()) Log::Warning("GetById Error - id should not be null or empty");
  const std::lock_guard lock(locker);
  const auto found = idMap.find(id);
  return found == idMap.end() ? nullptr : found->second;
}

void Async::OnCreated() {
  if (api) return Destroy();
  api = this;
  // Calls queued before the first frame count their delay from here.
  realTime = Time::Real();
}

void Async::OnFrame() {
  realTime = Time::Real();
  std::unique_lock lock(locker);
  // A copy, because callbacks may queue and cancel while it is walked. What they add waits for the
  // next frame, and what they cancel is skipped by `isQueued`.
  const std::vector<Handle> newestFirst(queue.rbegin(), queue.rend());
  for (const Handle& call : newestFirst) {
    if (!call->isQueued || realTime < call->time) continue;
    if (!call->IsAlive() || !call->callback) {
      call->isDie = true;
      Remove(call);
      continue;
    }
    // The lock is not recursive: a callback that queues or kills a call would otherwise block on
    // it forever.
    lock.unlock();
    Guarded("a deferred call", [&] { Examine(call); });
    lock.lock();
  }
}

void Async::Examine(const Handle& call) {
  if (call->IsWaiting()) {
    // One counter serves all waiting calls, so the warning names whichever call makes the 101st
    // unmet check.
    delayCounter = (delayCounter + 1) % kUnmetChecksPerWarning;
    if (delayCounter == 0) Log::Warning("Waiting : {}", DescribeCondition(call->waitFunc.target_type()));
    return;
  }
  // A condition has to hold only once; repeats run on time alone.
  call->waitFunc = nullptr;
  --call->repeatCount;
  // Due at 10 but run at 12.5 with an interval of 1, the next run is due at 11 with `speedUp` and
  // at 13.5 without. It is set before the callback, so that the callback can still change it.
  call->time = (call->speedUp ? call->time : realTime.load()) + call->repeatDelay;
  call->callback();
}

Async::Handle Async::iCall(Callback<> action, std::function<bool()> condition, float delay, std::string id) {
  const auto call = std::make_shared<AsyncCallback>();
  call->callback = std::move(action);
  call->waitFunc = std::move(condition);
  call->time = realTime + delay;
  call->id = std::move(id);

  const std::lock_guard lock(locker);
  if (const auto older = idMap.find(call->id); older != idMap.end()) Remove(older->second);
  if (!call->id.empty()) idMap[call->id] = call;
  queue.push_back(call);
  return call;
}

void Async::SetId(const Handle& call, const std::string& newId) {
  const std::lock_guard lock(locker);
  // Plainly wrong result otherwise: the old id may name another call by now, which Kill would then miss.
  if (const auto old = idMap.find(call->id); old != idMap.end() && old->second == call) idMap.erase(old);
  call->id = newId;
  // A call that held this id stays queued but can no longer be found by it, whereas `iCall`
  // removes the older one.
  if (!newId.empty()) idMap[newId] = call;
}

// The handle is taken by value, since callers pass references into the queue and the map, whose
// entries are erased here.
void Async::Remove(Handle call) {
  call->isQueued = false;
  std::erase(queue, call);
  // `SetId` may have given the id to another call since.
  if (const auto entry = idMap.find(call->id); entry != idMap.end() && entry->second == call) idMap.erase(entry);
}

}  // namespace tessaly::core
