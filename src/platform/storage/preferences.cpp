#include "platform/storage/preferences.h"

#include "platform/host/engine.h"
#include "platform/storage/key_value_file.h"

namespace tessaly {
namespace {

struct PreferenceFile : System {
  PreferenceFile() {
    Engine::Current().Paused.Add(this, [this](bool) { values.Save(); });
    Engine::Current().Quitting.Add(this, [this] { values.Save(); });
  }
  /// Takes what was set while the scene was torn down.
  ~PreferenceFile() override { values.Save(); }

  // Kept so that a file damaged on the disk costs at most the last save (lost data): its last good copy is read.
  KeyValueFile values{DataFolder() / "preferences.json", {}, KeptSave::Copy::LastGood};
};

KeyValueFile& Store() { return Engine::Use<PreferenceFile>().values; }

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) { return Store().Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Store().Get(key, fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return Store().Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) { return Store().Has(key); }

std::string_view Preferences::PeekString(std::string_view key) {
  const std::string* text = Store().Find<std::string>(key);
  return text ? std::string_view(*text) : std::string_view();
}

void Preferences::SetInt(std::string_view key, int value) { Store().Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }
void Preferences::DeleteKey(std::string_view key) { Store().Delete(key); }
void Preferences::Reserve(std::string_view key) { Store().Reserve(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }

bool Preferences::Save() { return Store().Save(); }
void Preferences::SaveSoon() { Store().SaveSoon(); }

}  // namespace tessaly
