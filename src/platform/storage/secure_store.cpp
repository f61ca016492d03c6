#include "platform/storage/secure_store.h"

#include "platform/base/log.h"
#include "platform/crypto/secure_random.h"
#include "platform/host/engine.h"
#include "platform/storage/files.h"
#include "platform/storage/key_value_file.h"

namespace tessaly {
namespace {

constexpr std::size_t kKeySize = 32;

/// With a key that could not be kept the store still serves this run, and the next run starts it afresh. A new key is
/// drawn only when none is kept, since the first use of the random source costs milliseconds of the game's start.
/// Nothing when a key is there but cannot be read.
std::optional<Bytes> InstallationKey(const std::filesystem::path& path) {
  std::optional<Bytes> fresh;
  try {
    const std::optional<Bytes> stored = ReadFile(path);
    // Kept so that a key that cannot be read, as when its permission is refused, is not taken for a lost one: a new
    // key would set the store aside, and with it the player's sign-in (lost data).
    std::error_code unknown;
    if (!stored && std::filesystem::exists(std::filesystem::symlink_status(path, unknown))) {
      throw FileError(path.string() + ": it is not a file");
    }
    if (stored && stored->size() == kKeySize) return *stored;
    if (stored) SetAside(path);
    fresh = SecureRandomBytes(kKeySize);
    ReplaceFile(path, *fresh, {.ownerOnly = true});
  } catch (const FileError& error) {
    if (!fresh) {
      Log::Warning("The key of the secure store cannot be read ({}), so this run is signed out and keeps no secrets",
                   error.what());
      return std::nullopt;
    }
    Log::Error("Cannot keep the key of the secure store: {}", error.what());
  }
  return fresh;
}

/// The store in its file, or in memory alone while its key cannot be read, so that the file waits for the key.
KeyValueFile OpenStore(const std::filesystem::path& folder) {
  std::optional<Bytes> key = InstallationKey(folder / "key");
  return key ? KeyValueFile(folder / "store", *std::move(key)) : KeyValueFile();
}

struct SecureFile : System {
  ~SecureFile() override { values.Save(); }

  KeyValueFile values = OpenStore(DataFolder() / "secure");
};

KeyValueFile& Store() { return Engine::Use<SecureFile>().values; }

}  // namespace

std::string SecureStore::GetString(std::string_view key, std::string_view fallback) {
  return Store().Get(key, std::string(fallback));
}

bool SecureStore::HasKey(std::string_view key) { return Store().Has(key); }

void SecureStore::SetString(std::string_view key, std::string_view value) {
  Store().Set(key, std::string(value));
  Store().SaveSoon();
}

void SecureStore::DeleteKey(std::string_view key) {
  Store().Delete(key);
  Store().Save();
}

void SecureStore::DeleteAll() {
  Store().DeleteAll();
  Store().Save();
}

}  // namespace tessaly
