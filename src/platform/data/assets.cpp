/*
 * Finds files across an ordered list of folders, where an earlier folder hides the same path in a
 * later one. Resources uses the same search below a fixed prefix. The list is shared by the whole
 * process without a lock, so AddFolder must be done before other threads search.
 */
#include "platform/data/assets.h"

#include <algorithm>
#include <set>

#include "platform/storage/files.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path>& Folders() {
  static std::vector<fs::path> folders{TESSALY_ASSETS_DIR, TESSALY_BAKED_DIR};
  return folders;
}

}  // namespace

std::optional<fs::path> Assets::Find(std::string_view path) {
  // Must come before the join, since an absolute right-hand path would replace the folder
  // altogether.
  if (!IsSafeRelativePath(path)) return std::nullopt;
  for (const fs::path& folder : Folders()) {
    // With an error code, a missing or unreadable path counts as not found instead of throwing.
    std::error_code ignored;
    if (fs::is_regular_file(folder / path, ignored)) return folder / path;
  }
  return std::nullopt;
}

std::optional<std::string> Assets::Read(std::string_view path) {
  const std::optional<fs::path> file = Find(path);
  return file ? ReadTextFile(*file) : std::nullopt;
}

std::vector<std::string> Assets::List(std::string_view folder) {
  if (!IsSafeRelativePath(folder)) return {};
  // The set sorts the names and merges a file that several roots hold.
  std::set<std::string> files;
  for (const fs::path& root : Folders()) {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
      if (entry.is_regular_file(ignored)) files.insert(entry.path().lexically_relative(root / folder));
    }
  }
  return {files.begin(), files.end()};
}

const std::vector<fs::path>& Assets::Roots() { return Folders(); }

void Assets::AddFolder(fs::path folder) { Folders().insert(Folders().begin(), std::move(folder)); }

std::optional<fs::path> Resources::Find(std::string_view name) {
  return Assets::Find("resources/" + std::string(name));
}

std::optional<std::string> Resources::Read(std::string_view name) {
  return Assets::Read("resources/" + std::string(name));
}

}  // namespace tessaly
