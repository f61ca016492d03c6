// Every address, key and switch: assets/settings.json with the launch's own settings merged over it. They do not change
// after the start, so any thread may read them.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly {

/// A `path` names nested keys with dots, as in "ads.appKey". A value of the wrong kind throws, naming the path.
class Settings {
 public:
  /// What "{server}" stands for while `server` is empty. Requests to it never leave the process.
  static constexpr std::string_view kLocalServer = "http://local.tessaly.invalid";

  /// The engine calls this. Throws when either text is no JSON object.
  static void Load(std::string_view overrides);

  /// Any type that JSON can hold, records included, with "{server}" filled in.
  template <class T>
  static T Get(std::string_view path, T fallback = {}) {
    Read(path, &fallback, ShapeOf<T>());
    return fallback;
  }
  static std::string Text(std::string_view path) { return Get<std::string>(path); }
  static bool Flag(std::string_view path) { return Get<bool>(path); }

  /// The base address of the servers, without a closing slash.
  static const std::string& Server();
  /// Replaces "{server}".
  static std::string Expand(std::string_view text);

 private:
  static void Read(std::string_view path, void* value, const Shape& shape);
};

}  // namespace tessaly
