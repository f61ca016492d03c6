// The current scene: loading another, and finding things in it.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace tessaly {

/// A scene load under way; a routine can await it.
class SceneLoad {
 public:
  explicit SceneLoad(int ticket = 0) : ticket(ticket) {}
  bool IsDone() const;
  float Progress() const { return IsDone() ? 1 : 0; }

 private:
  int ticket;
};

class Scene {
 public:
  /// Replaces the scene with assets/scenes/<name>.xml at the start of the next frame. Every node but the kept ones is
  /// destroyed before the new ones wake. A missing or broken file is logged and leaves the old scene standing.
  static SceneLoad Load(std::string name);
  /// The same inside the call, for the first scene. Throws on a missing or broken file.
  static void LoadNow(const std::string& name);

  static const std::string& Name();
  /// While the old scene is being destroyed, or the run is ending: no time to create what has gone.
  static bool IsUnloading();
  /// After a scene's components are created and enabled, and before they start.
  static Event<const std::string&>& Loaded();

  /// The unseen node whose children are the top of the scene.
  static Node& Root();
  /// The nearest node of that name (or path) that is active in the scene.
  static Ref<Node> Find(std::string_view path);

  template <class T>
  static Ref<T> FindComponent(Search search = Search::Active) {
    return Root().GetInChildren<T>(search);
  }
  template <class T>
  static std::vector<Ref<T>> FindComponents(Search search = Search::Active) {
    return Root().GetAllInChildren<T>(search);
  }
};

}  // namespace tessaly
