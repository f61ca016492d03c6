// A shared library that is opened when first needed rather than linked. Each library that the program links is loaded
// before its first frame, and widens the search of every library loaded after it, the graphics driver's among them.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

/// Open for as long as the process runs, since what it gave out may be in use until the end.
class RuntimeLibrary {
 public:
  /// `what` names the library in messages, as in "network library". Throws with one clear line when `file` cannot be
  /// loaded.
  RuntimeLibrary(const char* file, std::string_view what);

  /// Throws when the library has no such function.
  template <class Function>
  void Find(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  void* Symbol(const char* name) const;

  std::string file, what;
  void* handle;
};

}  // namespace tessaly
