/*
 * Checks that the curl binding is loaded once and shared, and that a failed load names what was
 * not found, be it the library file or a function in it.
 */
#include "platform/web/curl_library.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"

namespace tessaly {
namespace {

using testing::HasSubstr;

TEST(CurlLibrary, FindsEveryFunctionOrSaysWhatIsMissing) {
  const CurlLibrary& curl = CurlLibrary::Get();
  EXPECT_EQ(curl.easy_strerror(CURLE_OK), std::string("No error"));
  EXPECT_EQ(&CurlLibrary::Get(), &curl);

  const auto failureOf = [](const char* file) {
    try {
      CurlLibrary::Open(file);
    } catch (const Error& error) {
      return std::string(error.what());
    }
    return std::string("no failure");
  };
  EXPECT_THAT(failureOf("libnothing-here.so.7"), HasSubstr("Cannot load the network library: libnothing-here.so.7"));
  // The C library itself loads, so this failure comes from the symbol lookup.
  EXPECT_THAT(failureOf("libc.so.6"), HasSubstr("libc.so.6 has no curl_global_init"));
}

}  // namespace
}  // namespace tessaly
