#include "devtools/console/cheats.h"

#include "core/bus/message_bus.h"
#include "core/files/file_utilities.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"

namespace tessaly::devtools::cheats {
namespace {

using core::FileUtilities;
using core::MessageBusType;
using player::PlayerDataService;

void AnnounceAndSave(std::optional<MessageBusType> also = {}) {
  core::MessageBus::Annouce(MessageBusType::UserDataChanged);
  if (also) core::MessageBus::Annouce(*also);
  PlayerDataService::Instance()->ForceSave(false, true);
}

/// These two lie among the game's files, but stand for storage of the device's own. Kept against lost data: deleting
/// them would take the preferences and the device's identity with the game's files.
bool BelongsToDevice(const std::filesystem::path& file) {
  return file.filename() == "preferences.json" || file.filename() == "device.json";
}

}  // namespace

void AddCoins(int amount) {
  PlayerDataService::Instance()->SetPlayerCoinPlus(amount);
  AnnounceAndSave();
}

void AddDiamonds(int amount) {
  PlayerDataService::Instance()->SetPlayerRubyPlus(amount);
  AnnounceAndSave();
}

void AddLevels(int amount) {
  player::PlayerDataModel& record = player::Record();
  // Kept against a crash: an unbounded sum overflows the level.
  record.Set(record.level, player::AddClamped(record.level, amount));
  AnnounceAndSave(MessageBusType::UserLevelChanged);
}

void UnlockAllSongs() {
  const auto catalog = state::GameManager::Instance()->songData;
  if (!catalog) throw Error("The song catalog is not loaded");
  for (const auto& song : catalog->songList) PlayerDataService::Instance()->SetUnlockSong(*song);
  AnnounceAndSave(MessageBusType::AllSongDataChanged);
}

void ClearPreferences() {
  Preferences::DeleteAll();
  SecureStore::DeleteAll();
}

void ClearDataFiles() {
  const auto files = FileUtilities::GetFiles(FileUtilities::GetWritableFolder(), true);
  if (!files) return;
  for (const std::string& file : *files) {
    if (!BelongsToDevice(file)) FileUtilities::DeleteFile(file, true);
  }
}

void QuitWithoutSaving() { Engine::Current().RequestQuit(Engine::Exit::SkipPause); }

void ClearAllAndQuit() {
  ClearPreferences();
  ClearDataFiles();
  QuitWithoutSaving();
}

void CloseConsole() {
  if (const Ref<Node> console = state::GameManager::Instance()->GMCommand) console->SetActive(false);
}

}  // namespace tessaly::devtools::cheats
