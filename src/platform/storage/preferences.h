// Small values that outlast the run, in "preferences.json" of the data folder. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace tessaly {

/// A getter gives its fallback when the key is missing or holds another type.
class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  /// The text itself, until the key is next changed; empty when the key is missing or holds another type.
  static std::string_view PeekString(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  /// Makes room for a key that is yet to be set, so that setting it to a number allocates nothing. Changes nothing
  /// that can be read.
  static void Reserve(std::string_view key);
  static void DeleteAll();

  /// Writes the changes now; otherwise they are written when the app pauses or quits. A failure is logged.
  static bool Save();
  /// The same on a worker, for whatever may happen during a song or the start-up.
  static void SaveSoon();
};

}  // namespace tessaly
