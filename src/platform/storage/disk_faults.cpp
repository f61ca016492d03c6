/*
 * Keeps a pointer to the one faults object in force and answers from it. Constructing the object
 * sets the pointer, destroying it clears it, and both lookups read it under the same mutex. With
 * no object in force, steps run and the real free space counts.
 */
#include "platform/storage/disk_faults.h"

#include <cerrno>
#include <mutex>

namespace tessaly {
namespace {

std::recursive_mutex mutex;  // A hook may read files.
const DiskFaults* inForce = nullptr;

DiskFaults::Hook FailAt(FileStep failing, int error) {
  return [=](FileStep step, const std::filesystem::path&) { return step == failing ? error : 0; };
}

}  // namespace

DiskFaults::DiskFaults(Hook hook, std::optional<std::uint64_t> freeBytes)
    : hook(std::move(hook)), freeBytes(freeBytes) {
  const std::lock_guard lock(mutex);
  inForce = this;
}

DiskFaults::~DiskFaults() {
  const std::lock_guard lock(mutex);
  inForce = nullptr;
}

DiskFaults DiskFaults::FullDisk() { return DiskFaults(FailAt(FileStep::Write, ENOSPC), 0); }
DiskFaults DiskFaults::FullDiskNoFolder() {
  const auto full = [](FileStep step, const std::filesystem::path&) {
    return step == FileStep::Write || step == FileStep::MakeFolder ? ENOSPC : 0;
  };
  return DiskFaults(full, 0);
}

DiskFaults DiskFaults::Failing(FileStep step) { return DiskFaults(FailAt(step, EIO)); }

int DiskFaults::ErrorFor(FileStep step, const std::filesystem::path& path) {
  // Held while the hook runs, so a destructor on another thread waits for the hook to return
  // before its members go.
  const std::lock_guard lock(mutex);
  return inForce && inForce->hook ? inForce->hook(step, path) : 0;
}

std::optional<std::uint64_t> DiskFaults::FakedFreeBytes() {
  const std::lock_guard lock(mutex);
  return inForce ? inForce->freeBytes : std::nullopt;
}

}  // namespace tessaly
