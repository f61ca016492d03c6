// The bases of services that exist once and are reached through `Instance()`. Main thread only.
#pragma once

#include "platform/host/engine.h"
#include "platform/scene/scene.h"

namespace tessaly::core {

/// A plain object, made on first use and kept as long as the engine runs.
template <class T>
class Singleton {
 public:
  static T* Instance() { return &Engine::Use<Holder>().value; }
  /// The same as `Instance`; callers use both names.
  static T* instance() { return Instance(); }

 private:
  struct Holder : System {
    T value{};
  };
};

/// A component that is found in the scene or else made on a new node "[@Name]". A scene load destroys that node, and
/// the next use makes a fresh one.
template <class T, bool kKeptAcrossScenes = false>
class SingletonMono : public Component {
 public:
  /// Nothing is made while no engine runs, and the answer is then empty. A node made while a scene is torn down goes
  /// with that scene too.
  static Ref<T> Instance() {
    if (singleton || !Engine::Exists()) return singleton;
    if ((singleton = Scene::FindComponent<T>())) return singleton;

    const Ref<Node> node = Node::Create("[@" + TypeName(typeid(T)) + "]");
    if (kKeptAcrossScenes) node->KeepAcrossScenes();
    return singleton = node->Add<T>();
  }

  /// The same as `Instance`, for the bases whose node dies with the scene.
  static Ref<T> instance() requires(!kKeptAcrossScenes) { return Instance(); }

  /// Whether a live instance is known, without looking for one or making one.
  static bool IsInstanceValid() { return bool(singleton); }

 private:
  static inline Ref<T> singleton;
};

/// A node that this one makes survives scene loads; a component that it finds is left as it is.
template <class T>
using SingletonMonoDontDestroy = SingletonMono<T, true>;

/// The same bases under the names that the notification code uses.
// Kept as the same bases, with their check for a running engine, against a crash: a copy that answered with no engine
// would throw for the node that nothing can hold, and at shutdown, from a destructor, end the program.
namespace push {
using core::Singleton;
using core::SingletonMono;
}  // namespace push

}  // namespace tessaly::core
