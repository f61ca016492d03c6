// The read-only files that ship with the game: assets/, and after it what the build baked. Any thread may read them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

/// Paths are relative, as in "art/coin.svg", "resources/GameData/tabconfig" or "streaming/sample.bin". One that leads
/// outside the assets finds nothing.
class Assets {
 public:
  static std::optional<std::filesystem::path> Find(std::string_view path);
  static std::optional<std::string> Read(std::string_view path);
  /// Every file in and below `folder`, relative to it and sorted.
  static std::vector<std::string> List(std::string_view folder);
  /// The folders that are searched, in order.
  static const std::vector<std::filesystem::path>& Roots();

  /// Puts a folder ahead of the others; tests bring their own files this way, before any thread reads.
  static void AddFolder(std::filesystem::path folder);
};

/// The files under "resources/", which the game knows by name.
class Resources {
 public:
  static std::optional<std::filesystem::path> Find(std::string_view name);
  static std::optional<std::string> Read(std::string_view name);
};

}  // namespace tessaly
