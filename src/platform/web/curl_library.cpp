#include "platform/web/curl_library.h"

#include "platform/base/runtime_library.h"

namespace tessaly {
namespace {

/// The name under which every libcurl of this interface's generation is installed.
constexpr char kLibrary[] = "libcurl.so.4";

}  // namespace

CurlLibrary CurlLibrary::Open(const char* file) {
  const RuntimeLibrary library(file, "network library");
  CurlLibrary functions;
#define TESSALY_CURL_FIND(name) library.Find(functions.name, "curl_" #name);
  TESSALY_CURL_FUNCTIONS(TESSALY_CURL_FIND)
#undef TESSALY_CURL_FIND
  return functions;
}

const CurlLibrary& CurlLibrary::Get() {
  static const CurlLibrary library = Open(kLibrary);
  return library;
}

}  // namespace tessaly
