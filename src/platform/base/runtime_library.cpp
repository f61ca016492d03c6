#include "platform/base/runtime_library.h"

#include <dlfcn.h>

#include "platform/base/error.h"

namespace tessaly {
namespace {

std::string LastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

// Local, so that the library and its own dependencies stay out of the search of every library that is loaded later.
RuntimeLibrary::RuntimeLibrary(const char* file, std::string_view what)
    : file(file), what(what), handle(dlopen(file, RTLD_LAZY | RTLD_LOCAL)) {
  if (!handle) throw Error("Cannot load the {}: {}", what, LastLoaderError());
}

void* RuntimeLibrary::Symbol(const char* name) const {
  void* found = dlsym(handle, name);
  if (!found) throw Error("The {} {} has no {}", what, file, name);
  return found;
}

}  // namespace tessaly
