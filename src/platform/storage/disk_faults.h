// The seam through which a test makes the disk fail, fill up or lose the process in the middle of a save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tessaly {

enum class FileStep { Read, MakeFolder, Create, Write, Sync, Rename, Remove };

/// Applies to every operation of files.h, on every thread, for as long as it lives. One at a time.
class DiskFaults {
 public:
  /// Asked before each step, with the file that the caller named; `Write` comes once per 64 KiB. It answers 0 to let
  /// the step run or an `errno` value to fail it, or ends the process as a kill would.
  using Hook = std::function<int(FileStep, const std::filesystem::path&)>;

  explicit DiskFaults(Hook hook, std::optional<std::uint64_t> freeBytes = {});
  DiskFaults(const DiskFaults&) = delete;
  DiskFaults& operator=(const DiskFaults&) = delete;
  ~DiskFaults();

  /// No room left: every write fails, and `FreeBytes` is 0.
  [[nodiscard]] static DiskFaults FullDisk();
  /// A full disk on which a file's folder cannot be made either, whether it is there or not.
  [[nodiscard]] static DiskFaults FullDiskNoFolder();
  /// Every `step` fails with an I/O error.
  [[nodiscard]] static DiskFaults Failing(FileStep step);

  /// For files.cpp: what the faults in force, if any, make of a step and of the free space.
  static int ErrorFor(FileStep step, const std::filesystem::path& path);
  static std::optional<std::uint64_t> FakedFreeBytes();

 private:
  Hook hook;
  std::optional<std::uint64_t> freeBytes;
};

}  // namespace tessaly
