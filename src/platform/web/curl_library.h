// libcurl, opened by the network thread rather than linked. It brings some twenty libraries of its own (TLS, Kerberos,
// LDAP, SSH): loading them with the program would delay the first frame, and a game that never leaves its own stand-in
// servers never needs them. Private to the web layer.
#pragma once

#include <curl/curl.h>

namespace tessaly {

// clang-format off
#define TESSALY_CURL_FUNCTIONS(F)                                                                       \
  F(global_init) F(slist_append) F(slist_free_all)                                                      \
  F(easy_init) F(easy_setopt) F(easy_getinfo) F(easy_nextheader) F(easy_strerror) F(easy_cleanup)       \
  F(multi_init) F(multi_add_handle) F(multi_remove_handle) F(multi_perform) F(multi_info_read)          \
  F(multi_poll) F(multi_wakeup) F(multi_cleanup)
// clang-format on

/// The functions of libcurl that the network thread calls: `curl_easy_init` is `easy_init`.
struct CurlLibrary {
#define TESSALY_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
  TESSALY_CURL_FUNCTIONS(TESSALY_CURL_POINTER)
#undef TESSALY_CURL_POINTER

  /// Opens the library on first use; later calls, from any thread, share it. Throws with one clear line when the
  /// library cannot be had, and tries again at the next call.
  static const CurlLibrary& Get();

  /// Opens `file` and finds every function in it. Throws when one is missing.
  static CurlLibrary Open(const char* file);
};

}  // namespace tessaly
