// Calls back every so many whole seconds of real time. Main thread only.
#pragma once

#include <list>
#include <unordered_map>

#include "core/base/singleton.h"

namespace tessaly::core {

/// Callbacks of one duration that are registered while a count stands at its start share it, and fire together.
class TimeCounter : public SingletonMono<TimeCounter> {
 public:
  /// Starts the seconds. The first registration does so by itself.
  void Initialize();

  void RegisterForDuration(Callback<> callback, int duration, bool loop);
  /// Removes every entry that is the same method of the same object.
  void UnregisterForDuration(const Callback<>& callback, int duration, bool isLoop);

 private:
  struct TimeCounterItem {
    std::vector<Callback<>>& Callbacks(bool loop) { return loop ? listLoopCallbacks : listOneTimeCallbacks; }

    int elapsedTime = 0;
    std::vector<Callback<>> listLoopCallbacks;
    std::vector<Callback<>> listOneTimeCallbacks;
  };

  void OnFrame() override;
  void UpdateSubscriber(int duration);
  static void DoCallbacks(const std::vector<Callback<>>& callbacks);

  std::optional<double> startTime;
  int elapsedSeconds = 0;
  /// In the order of their first registration.
  std::vector<int> listDuration;
  /// Lists, since callbacks add groups while these are being walked.
  std::unordered_map<int, std::list<TimeCounterItem>> subscribers;
};

}  // namespace tessaly::core
