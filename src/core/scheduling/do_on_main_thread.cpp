/*
 * Passes callbacks from any thread to the main one through a locked queue that each frame empties,
 * oldest first. The lock is released before an action runs, so an action may queue another, which
 * still runs in that frame.
 */
#include "core/scheduling/do_on_main_thread.h"

#include <deque>
#include <mutex>

namespace tessaly::core {
namespace {

std::mutex tasksLock;
std::deque<Callback<>> tasks;

std::optional<Callback<>> TakeOldest() {
  const std::lock_guard lock(tasksLock);
  if (tasks.empty()) return {};
  Callback<> oldest = std::move(tasks.front());
  tasks.pop_front();
  return oldest;
}

}  // namespace

REGISTER_CLASS(DoOnMainThread);

void DoOnMainThread::QueueOnMainThread(Callback<> action) {
  const std::lock_guard lock(tasksLock);
  tasks.push_back(std::move(action));
}

void DoOnMainThread::OnFrame() {
  while (const std::optional<Callback<>> action = TakeOldest()) action->CallInPlace();
}

}  // namespace tessaly::core
