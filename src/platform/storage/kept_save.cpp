#include "platform/storage/kept_save.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/log.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

/// Whether anything at all, even a folder or a broken link, has the name.
bool IsThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

KeptSave::KeptSave(fs::path path, Copy copy, WriteOptions options)
    : path(std::move(path)), copy(copy), options(options) {}

fs::path KeptSave::CopyPath() const { return path.string() + ".backup"; }

KeptSave::Found KeptSave::Load(const std::function<void(ByteView)>& load) {
  std::optional<Bytes> bytes;
  const std::optional<std::string> damage = TryLoad(path, load, bytes);
  if (!damage && bytes) {
    if (copy == Copy::LastGood) KeepCopy(path, *bytes, CopyPath());
    return Found::File;
  }
  // Kept so that a file lost to a disk check, a sync tool or a hand costs at most its last save (lost data): the safe
  // write never leaves it missing, so a copy beside a missing file is the last good one.
  if (!damage && (copy == Copy::None || !IsThere(CopyPath()))) return Found::Nothing;
  const std::string what =
      damage ? fmt::format("{} could not be read ({}) and is {}", path.string(), *damage, PutAside(path, fileInTheWay))
             : fmt::format("{} is missing", path.string());
  if (copy == Copy::None) {
    Log::Warning("{}; it starts afresh", what);
    return Found::Neither;
  }

  std::optional<Bytes> kept;
  const std::optional<std::string> copyDamage = TryLoad(CopyPath(), load, kept);
  if (!copyDamage && kept) {
    Log::Warning("{}; its last good copy was loaded in its place", what);
    // Put back at once, so that the next start finds the file even if this run writes nothing.
    if (!fileInTheWay) KeepCopy(CopyPath(), *kept, path);
    return Found::Copy;
  }
  if (!copyDamage) {
    Log::Warning("{}; it has no last good copy, so it starts afresh", what);
  } else {
    Log::Warning("{}; its last good copy could not be read either ({}) and is {}, so it starts afresh", what,
                 *copyDamage, PutAside(CopyPath(), copyInTheWay));
  }
  return Found::Neither;
}

void KeptSave::Write(ByteView content) {
  if (fileInTheWay && IsThere(path)) SetAside(path);
  fileInTheWay = false;
  ReplaceFile(path, content, options);
  if (copy == Copy::None) return;
  try {
    if (copyInTheWay && IsThere(CopyPath())) SetAside(CopyPath());
    copyInTheWay = false;
    ReplaceFile(CopyPath(), content, options);
  } catch (const FileError& error) {
    Log::Warning("The last good copy of {} was not written: {}", path.string(), error.what());
  }
}

void KeptSave::Remove() {
  if (copy == Copy::LastGood) RemoveOne(CopyPath(), copyInTheWay);
  RemoveOne(path, fileInTheWay);
}

void KeptSave::RemoveOne(const fs::path& file, bool& inTheWay) {
  // What could not be set aside as it was met goes there now, since it may still hold something.
  if (inTheWay && IsThere(file)) SetAside(file);
  inTheWay = false;
  if (FileExists(file) && !RemoveFile(file)) throw FileError(file.string() + ": it could not be removed");
}

std::optional<std::string> KeptSave::TryLoad(const fs::path& file, const std::function<void(ByteView)>& load,
                                             std::optional<Bytes>& bytes) const {
  try {
    bytes = ReadFile(file);
    if (bytes) load(*bytes);
    // A folder, or a link to nothing, in the place of the file.
    if (!bytes && IsThere(file)) return "it is not a file";
    return {};
  } catch (const std::exception& error) {
    return error.what();
  }
}

std::string KeptSave::PutAside(const fs::path& file, bool& inTheWay) {
  try {
    return fmt::format("set aside as {}", SetAside(file).string());
  } catch (const FileError& error) {
    // Kept so that a damaged file is never overwritten: the next write tries again first, and waits until it works.
    inTheWay = true;
    return fmt::format("left in place, since it could not be set aside ({})", error.what());
  }
}

void KeptSave::KeepCopy(const fs::path& from, ByteView content, const fs::path& to) const {
  try {
    try {
      if (const std::optional<Bytes> there = ReadFile(to); there && std::ranges::equal(*there, content)) return;
    } catch (const FileError&) {
      // What cannot be read is replaced like what differs.
    }
    ReplaceFile(to, content, options);
  } catch (const FileError& error) {
    Log::Warning("{} was loaded but could not be copied: {}", from.string(), error.what());
  }
}

}  // namespace tessaly
