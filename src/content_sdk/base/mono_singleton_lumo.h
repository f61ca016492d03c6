// The base of a component that exists once and survives scene loads.
#pragma once

#include "content_sdk/base/lumo_debug.h"
#include "platform/scene/scene.h"

namespace tessaly::content_sdk {

/// An instance is registered by the first look for it, not by its creation. From then on a second copy destroys itself.
template <class T>
class MonoSingletonLumo : public Component {
 public:
  /// Makes a temporary one when the scene has none.
  static Ref<T> Instance() {
    if (FindInstance()) return instance;
    LumoDebug::Warning("No instance of {}, a temporary one is created.", FullTypeName(typeid(T)));
    IsTemporaryInstance = true;
    instance = Node::Create("[" + TypeName(typeid(T)) + "]")->template Add<T>();
    if (!instance) LumoDebug::Error("Problem during the creation of {}", FullTypeName(typeid(T)));
    return instance;
  }

  /// As `Instance`, but makes none.
  static Ref<T> FindInstance() {
    if (instance) return instance;
    // The one who asks may have woken ahead of it, in the same scene.
    if ((instance = Scene::FindComponent<T>())) instance->Wake();
    return instance;
  }

  static bool IsInitialized() { return bool(instance); }

  static void DestroyInstance() {
    if (instance) instance->GetNode().Destroy();
    instance = nullptr;
  }

  static inline bool IsTemporaryInstance = false;

 private:
  /// Takes the place of `OnCreated`, and is not called for a second copy.
  virtual void OnInstanceCreated() {}

  void OnCreated() final {
    if (!instance || instance.Get() == this) return Wake();
    Log::Error("Another instance of {} is already exist! Destroying self...", FullTypeName(typeid(T)));
    GetNode().Destroy();
  }

  void OnAppQuit() override { instance = nullptr; }

  void Wake() {
    if (std::exchange(awake, true)) return;
    GetNode().KeepAcrossScenes();
    OnInstanceCreated();
  }

  static inline Ref<T> instance;
  bool awake = false;
};

}  // namespace tessaly::content_sdk
