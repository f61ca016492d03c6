// Resumes waiting routines. Game code uses routine.h.
#pragma once

#include "platform/host/engine.h"
#include "platform/time/routine.h"

namespace tessaly {

class Scheduler : public System {
 public:
  enum class Moment { Frame, EndOfFrame };
  /// Who may stop a routine wholesale: its component, `SharedRoutines`, or nobody.
  enum class Group { Component, Shared, Free };

  RoutineHandle Start(const Object* owner, Group group, Routine routine);
  /// With a null owner, the whole group.
  void Stop(Group group, const Object* owner);
  void Resume(Moment moment);
  void Clear();

 private:
  friend struct Wait;

  bool IsDue(const Fiber& fiber, Moment moment) const;
  void Step(Fiber& fiber);
  void Sweep();

  std::vector<std::shared_ptr<Fiber>> fibers;
  Fiber* running = nullptr;
};

}  // namespace tessaly
