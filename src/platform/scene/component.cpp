/*
 * Moves a component through its life: created once, enabled and disabled as its switch and its
 * node change, then destroyed. Refresh compares the running flag with the wanted state, and hooks
 * go through Call, so one that throws does not stop the steps after it.
 */
#include "platform/scene/component.h"

#include "platform/scene/stage.h"
#include "platform/time/scheduler.h"

namespace tessaly {

void Component::SetEnabled(bool on) {
  enabled = on;
  Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node->IsActiveInHierarchy()) {
    Log::Warning("{} cannot start a routine: its node \"{}\" is inactive", ClassName(), node->Name());
    return {};
  }
  hasRoutines = true;
  return Engine::Use<Scheduler>().Start(this, Scheduler::Group::Component, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines, false)) Engine::Use<Scheduler>().Stop(Scheduler::Group::Component, this);
}

void Component::Destroy() {
  if (dying) return;
  AnnounceDestruction();
  EndLife();
  node->Remove(*this);
}

void Component::Call(void (Component::*hook)(), const char* name) {
  try {
    (this->*hook)();
  } catch (...) {
    LogCurrentException(fmt::format("{}::{}", ClassName(), name));
  }
}

void Component::Create() {
  if (created || dying || !node->IsActiveInHierarchy()) return;
  created = true;
  Call(&Component::OnCreated, "OnCreated");
}

void Component::Refresh() {
  const bool active = !dying && node->IsActiveInHierarchy();
  const bool wanted = active && enabled && created;
  // The flag changes before the hook runs, so a hook that leads back here finds the new state and
  // is not repeated.
  if (std::exchange(running, wanted) != wanted) {
    if (wanted && !started) Engine::Use<Stage>().QueueStart(*this);
    wanted ? Call(&Component::OnEnabled, "OnEnabled") : Call(&Component::OnDisabled, "OnDisabled");
  }
  if (dying || !node->IsActiveInHierarchy()) StopAllRoutines();
}

void Component::AnnounceDestruction() {
  if (std::exchange(dying, true)) return;
  // With dying set the wanted state is false, so a running component gets OnDisabled before
  // OnDestroyed.
  Refresh();
  if (created) Call(&Component::OnDestroyed, "OnDestroyed");
}

}  // namespace tessaly
