// A save that keeps its last good copy beside it, so that a file damaged on the disk costs at most what changed since
// the last save, and never more in silence.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/storage/files.h"

namespace tessaly {

/// The copy is "<name>.backup". It is only ever written from content that was just written in full or just loaded, so
/// a damaged file never takes the place of a good copy. Any thread, but its owner makes the calls one at a time.
class KeptSave {
 public:
  /// Whether there is a copy at all: a file of secrets has none, so that they lie in one place only.
  enum class Copy { None, LastGood };
  /// What `Load` handed over.
  enum class Found { Nothing, File, Copy, Neither };

  explicit KeptSave(std::filesystem::path path, Copy copy = Copy::LastGood, WriteOptions options = {});

  /// Hands the file's bytes to `load`, which throws when they do not load, or hold no record of their kind, and then
  /// must leave nothing behind. A file that does not load, or that is not a file at all, is set aside and its copy is
  /// handed over in its place, as is the copy of a file that is missing; when that fails too, the copy is set aside as
  /// well and the caller starts afresh. Each of these is logged as a warning. Only a file that is missing with no copy
  /// beside it is a first start.
  Found Load(const std::function<void(ByteView)>& load);

  /// Replaces the file, and then its copy, with `content`. A damaged file that `Load` could not set aside is set aside
  /// first, and until that works nothing is written. Throws `FileError`, and then the file is as it was; a copy that
  /// cannot be written only gives a warning, since the save itself is whole.
  void Write(ByteView content);
  /// Removes the copy, and then the file, so that the next start is a first one; a kill between the two leaves the old
  /// file. Throws `FileError`.
  void Remove();

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path CopyPath() const;

 private:
  /// Gives the reason when the bytes of `file` do not load or it is not a file; nothing, and no bytes, when it is
  /// missing.
  std::optional<std::string> TryLoad(const std::filesystem::path& file, const std::function<void(ByteView)>& load,
                                     std::optional<Bytes>& bytes) const;
  /// Sets a damaged file aside and says where it went; when that fails, it is in the way of the next write.
  static std::string PutAside(const std::filesystem::path& file, bool& inTheWay);
  static void RemoveOne(const std::filesystem::path& file, bool& inTheWay);
  /// Makes `to` hold what has just loaded from `from`.
  void KeepCopy(const std::filesystem::path& from, ByteView content, const std::filesystem::path& to) const;

  std::filesystem::path path;
  Copy copy;
  WriteOptions options;
  bool fileInTheWay = false;
  bool copyInTheWay = false;
};

}  // namespace tessaly
