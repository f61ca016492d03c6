// Tokens and keys, enciphered under a key that is made for this installation and that only its owner can read.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

/// Every change is written without being asked: a new value beside the frame, a deletion inside the call.
class SecureStore {
 public:
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);

  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace tessaly
