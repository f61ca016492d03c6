#include "core/scheduling/time_counter.h"

#include <algorithm>

namespace tessaly::core {

REGISTER_CLASS(TimeCounter);

void TimeCounter::Initialize() {
  if (!startTime) startTime = Time::Real();
}

void TimeCounter::RegisterForDuration(Callback<> callback, int duration, bool loop) {
  Initialize();
  if (!callback) return Log::Warning("Trying to add null as callback for TimeCounter, will ignore this call");

  // Kept against a plainly wrong result: a duration keeps its entry when its groups are gone, so that coming back does
  // not list it twice and make its ticks come twice.
  if (!subscribers.contains(duration)) listDuration.push_back(duration);
  std::list<TimeCounterItem>& groups = subscribers[duration];
  const auto fresh = std::find_if(groups.rbegin(), groups.rend(), [](auto& group) { return group.elapsedTime == 0; });
  (fresh == groups.rend() ? groups.emplace_back() : *fresh).Callbacks(loop).push_back(std::move(callback));
}

void TimeCounter::UnregisterForDuration(const Callback<>& callback, int duration, bool isLoop) {
  if (!callback) return Log::Warning("Trying to remove null as callback for TimeCounter, will ignore this call");
  const auto groups = subscribers.find(duration);
  if (groups == subscribers.end()) return;
  for (TimeCounterItem& group : groups->second) {
    // Emptied rather than erased, so that a firing under way skips nobody else.
    std::replace(group.Callbacks(isLoop).begin(), group.Callbacks(isLoop).end(), callback, Callback<>());
  }
}

void TimeCounter::OnFrame() {
  if (!startTime) return;
  const double elapsedTime = Time::Real() - *startTime;
  if (elapsedTime - elapsedSeconds < 1) return;
  elapsedSeconds = RoundToInt(elapsedTime);
  for (size_t i = 0, count = listDuration.size(); i < count; ++i) UpdateSubscriber(listDuration[i]);
}

void TimeCounter::UpdateSubscriber(int duration) {
  std::list<TimeCounterItem>& groups = subscribers[duration];
  // Kept against a stuck screen: a group that a callback adds counts from the next tick, or a callback of one second
  // that registers itself anew would fire again and again within this tick.
  auto group = groups.begin();
  for (size_t left = groups.size(); left > 0; --left) {
    bool spent = false;
    if (++group->elapsedTime >= duration) {
      DoCallbacks(group->listLoopCallbacks);
      DoCallbacks(group->listOneTimeCallbacks);
      group->listOneTimeCallbacks.clear();
      group->elapsedTime = 0;
      std::erase_if(group->listLoopCallbacks, [](const Callback<>& callback) { return !callback; });
      spent = group->listLoopCallbacks.empty();
    }
    group = spent ? groups.erase(group) : std::next(group);
  }
}

void TimeCounter::DoCallbacks(const std::vector<Callback<>>& callbacks) {
  for (size_t i = 0; i < callbacks.size(); ++i) Guarded("a TimeCounter callback", callbacks[i]);
}

}  // namespace tessaly::core
