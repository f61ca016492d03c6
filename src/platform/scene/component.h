// A piece of behaviour or looks on a node.
#pragma once

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/reflect/reflect.h"
#include "platform/reflect/wired_event.h"
#include "platform/scene/node.h"
#include "platform/time/routine.h"
#include "platform/time/time.h"

namespace tessaly {

/// Override the hooks that you need. An exception that leaves one is logged, and the frame goes on.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Not yet known in the constructor.
  Node& GetNode() const { return *node; }

  /// Another component of the same node; empty when there is none.
  template <class T>
  Ref<T> Get() const {
    return node->Get<T>();
  }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool on);
  /// Whether this is a `Visual`: the drawing walk asks it of every component it meets, and a cast costs more.
  bool IsVisual() const { return visual; }
  /// Between `OnEnabled` and `OnDisabled`: enabled, on a node that is active in the scene.
  bool IsActiveAndEnabled() const { return running; }

  /// The routine ends when the node is deactivated or the component destroyed. On an inactive node it does not start,
  /// and a warning says so.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Removes this component alone, at once. Its memory lasts until the end of the frame.
  void Destroy();

 protected:
  /// For `Visual`.
  explicit Component(bool visual) : visual(visual) {}

 private:
  friend class Node;
  friend class Stage;

  /// When the node is first active, with every field and link of its template set. All the components that wake
  /// together are created, in tree order, before any is enabled.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  /// Once, before the first `OnFrame`, and never inside the call that created the component.
  virtual void OnStarted() {}
  /// These three step components in the order of their start. The defaults take the component off the list.
  virtual void OnFixedStep() { steps &= ~kFixedStep; }
  virtual void OnFrame() { steps &= ~kFrame; }
  virtual void OnLateFrame() { steps &= ~kLateFrame; }
  virtual void OnDisabled() {}
  /// Only after an `OnCreated`. References to the component still hold during the call.
  virtual void OnDestroyed() {}
  /// Also called with false right after `OnStarted`, since a start is a resume.
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}

  void Call(void (Component::*hook)(), const char* name);
  void Create();
  /// Enables or disables the component to match its own switch and its node.
  void Refresh();
  void AnnounceDestruction();

  static constexpr uint8_t kFixedStep = 1, kFrame = 2, kLateFrame = 4;

  Node* node = nullptr;
  uint8_t steps = kFixedStep | kFrame | kLateFrame;
  bool enabled = true;
  bool created = false;
  bool running = false;
  bool started = false;
  bool dying = false;
  bool hasRoutines = false;
  const bool visual = false;
};

}  // namespace tessaly
