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
Bytes InstallationKey(const std::filesystem::path& path) {
  std::optional<Bytes> fresh;
  try {
    const std::optional<Bytes> stored = ReadFile(path);
    if (stored && stored->size() == kKeySize) return *stored;
    if (stored) SetAside(path);
    fresh = SecureRandomBytes(kKeySize);
    ReplaceFile(path, *fresh, {.ownerOnly = true});
  } catch (const FileError& error) {
    Log::Error("Cannot keep the key of the secure store: {}", error.what());
  }
  return fresh ? *std::move(fresh) : SecureRandomBytes(kKeySize);
}

struct SecureFile : System {
  ~SecureFile() override { values.Save(); }

  KeyValueFile values{DataFolder() / "secure/store", InstallationKey(DataFolder() / "secure/key")};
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
