#include "platform/web/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/base/error.h"

namespace tessaly {
namespace {

/// The name under which every libcurl of this interface's generation is installed.
constexpr char kLibrary[] = "libcurl.so.4";

std::string LastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

CurlLibrary CurlLibrary::Open(const char* file) {
  // Local, so that its libraries do not join the search of every library that is loaded later, such as the graphics
  // driver's. It is never closed: transfers may be running until the process ends.
  void* library = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (!library) throw Error("Cannot load the network library: {}", LastLoaderError());
  CurlLibrary functions;
  const auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    if (!function) throw Error("The network library {} has no {}", file, name);
  };
#define TESSALY_CURL_FIND(name) find(functions.name, "curl_" #name);
  TESSALY_CURL_FUNCTIONS(TESSALY_CURL_FIND)
#undef TESSALY_CURL_FIND
  return functions;
}

const CurlLibrary& CurlLibrary::Get() {
  static const CurlLibrary library = Open(kLibrary);
  return library;
}

}  // namespace tessaly
