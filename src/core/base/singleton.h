// The bases of services that exist once and are reached through `Instance()`. Main thread only.
#pragma once

#include "platform/host/engine.h"
#include "platform/scene/scene.h"

namespace tessaly::core {

/// A plain object, made on first use and kept as long as the engine runs. Bases of another `Copy` keep objects of
/// their own.
template <class T, class Copy = void>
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
/// the next use makes a fresh one. With `kAlwaysLooks` the base keeps an instance of its own and looks for it also
/// while no engine runs, which then throws.
template <class T, bool kKeptAcrossScenes = false, bool kAlwaysLooks = false>
class SingletonMono : public Component {
 public:
  /// Unless the base always looks, nothing is made while no engine runs, and the answer is then empty. A node made
  /// while a scene is torn down goes with that scene too.
  static Ref<T> Instance() {
    if (singleton || (!kAlwaysLooks && !Engine::Exists())) return singleton;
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

/// The copies that the notification code uses: each caches its instances apart from the bases above, and its
/// `SingletonMono` does not ask whether an engine runs.
namespace push {
struct Copy;
template <class T>
using Singleton = core::Singleton<T, Copy>;
template <class T>
using SingletonMono = core::SingletonMono<T, false, true>;
}  // namespace push

}  // namespace tessaly::core
