// A small cache in front of the built-in templates and sprites, with loads that answer in a later frame.
#pragma once

#include "platform/graphics/sprite.h"
#include "platform/scene/templates.h"

namespace tessaly::ui {

/// `T` is `Node`, for the sleeping original of a template, or `Sprite`. A miss gives none and is not remembered.
class ResourceFactory {
 public:
  template <class T>
  using Handle = std::conditional_t<std::is_same_v<T, Node>, Ref<Node>, std::shared_ptr<T>>;

  static constexpr size_t kMaxCache = 20;

  /// Throws when the path is cached as the other type.
  template <class T>
  static Handle<T> Load(const std::string& path) {
    return Fetch(path, Read<T>).template As<Handle<T>>();
  }

  /// Calls back inside the call when the path is cached, and otherwise in a later frame, even across a scene load.
  template <class T>
  static void LoadAsync(const std::string& path, Callback<Handle<T>> onLoaded) {
    IsCached(path) ? onLoaded(Load<T>(path)) : LoadResourceAsync<T>(path, std::move(onLoaded));
  }

  /// Always in a later frame. A broken file is logged and gives none.
  template <class T>
  static void LoadResourceAsync(const std::string& path, Callback<Handle<T>> onLoaded) {
    StartLoader(path, Read<T>, Unowned([onLoaded](const Value& loaded) { onLoaded(loaded.As<Handle<T>>()); }));
  }

  /// The oldest path makes room; neither a hit nor an overwrite makes one younger. Whoever holds an evicted object
  /// keeps it.
  static void Cache(const std::string& path, Value value, bool forceOverwrite = false);
  static bool IsCached(const std::string& path);

  using Reader = Value (*)(const std::string& path);

 private:
  template <class T>
  static Value Read(const std::string& path) {
    return std::conditional_t<std::is_same_v<T, Node>, Templates, T>::Find(path);
  }

  static Value Fetch(const std::string& path, Reader read);
  static void StartLoader(const std::string& path, Reader read, Callback<const Value&> onLoaded);
};

}  // namespace tessaly::ui
