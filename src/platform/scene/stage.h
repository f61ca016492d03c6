// Owns every node and runs the hooks of each frame. Game code uses scene.h.
#pragma once

#include <optional>

#include "platform/host/engine.h"
#include "platform/scene/component.h"

namespace tessaly {

class Stage : public System {
 public:
  Stage();

  Node& RootOr(const Ref<Node>& node) { return node ? *node : root; }
  /// Holds templates and scenes being read. It is never active, so nothing below it wakes.
  Node& Backstage() { return backstage; }

  void QueueStart(Component& component) { unstarted.emplace_back(&component); }
  void DestroyAt(Node& node, double gameTime) { doomed.emplace_back(&node, gameTime); }
  void Bury(std::unique_ptr<Object> object) { destroyed.push_back(std::move(object)); }

  // The steps of a frame.
  void SwapScene();
  void StartNewComponents();
  void FixedStep() { Step(onFixedStep, Component::kFixedStep, &Component::OnFixedStep, "OnFixedStep"); }
  void Frame() { Step(onFrame, Component::kFrame, &Component::OnFrame, "OnFrame"); }
  void LateFrame() { Step(onLateFrame, Component::kLateFrame, &Component::OnLateFrame, "OnLateFrame"); }
  void DestroyDue();
  void FreeDestroyed();

  void AppPause(bool paused);
  void AppQuit();
  /// Destroys everything, as the run ends.
  void Clear();

 private:
  friend class Scene;
  friend class SceneLoad;
  using Components = std::vector<Ref<Component>>;

  void Step(Components& list, uint8_t step, void (Component::*hook)(), const char* name);
  void Open(const std::string& name);
  void Unload(bool keptToo);

  Node root;
  Node backstage;
  Components unstarted, onFixedStep, onFrame, onLateFrame;
  std::vector<std::pair<Ref<Node>, double>> doomed;
  std::vector<std::unique_ptr<Object>> destroyed;

  std::string sceneName;
  std::optional<std::string> nextScene;
  int swaps = 0;
  bool unloading = false;
  Event<const std::string&> loaded;
};

/// Adds a component by its run-time class. Throws when that is no component, or cannot be created.
Component& AddComponent(Node& node, const Class& type);

}  // namespace tessaly
