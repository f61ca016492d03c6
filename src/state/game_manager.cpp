/*
 * Fills in the play session, guards the haptic setting, and moves the configuration and version
 * records between memory and their local files. `SetSongToPlay` writes the session and then raises
 * `SessionStarted`, so listeners can read the new song from `sessionData`. Both loads go through
 * `LoadRecord`, which turns a read error into an empty result, and they replace the record in
 * memory only when there is something to replace it with.
 */
#include "state/game_manager.h"

#include "core/files/file_utilities.h"
#include "platform/canvas/controls/button.h"
#include "platform/device/device.h"
#include "state/constants/names.h"

namespace tessaly::state {
namespace {

using core::FileUtilities;

// An exception derived from `std::exception` ends here as a warning and `nullopt`, so the callers
// need only test the optional.
template <class Record>
std::optional<Record> LoadRecord(const char* file) {
  try {
    return FileUtilities::DeserializeObjectFromFile<Record>(file);
  } catch (const std::exception& error) {
    Log::Warning("Cannot read {}: {}", file, error.what());
    return std::nullopt;
  }
}

}  // namespace

REGISTER_CLASS(GameManager);

void GameManager::Reflect(Type<GameManager>& type) {
  type.Field("GMCommand", &GameManager::GMCommand).Field("GMUI", &GameManager::GMUI);
}

void GameManager::SetSongToPlay(std::shared_ptr<songs::SongDataModel> song, std::string playSource, GAME_PLAY_MODE mode,
                                SONG_DIFFICULTY difficulty) {
  // Cleared for every new session, so `EnableEndlessMode` has an effect only when called after
  // this method. The same holds for `SetPlayType`, because "not_replay" is written below.
  sessionData.endless = false;
  sessionData.playMode = mode;
  sessionData.song = std::move(song);
  sessionData.itemSource = std::move(playSource);
  sessionData.playType = "not_replay";
  sessionData.difficulty = difficulty;
  // Raised last, since listeners may read any of the fields set above. `result`, `questSong` and
  // `autoPlay` still hold what they held before the call.
  SessionStarted().Raise();
}

Event<>& GameManager::SessionStarted() {
  // Built on first use, so a listener can subscribe before any `GameManager` exists.
  static Event<> started;
  return started;
}

bool GameManager::IsMaxStorage() const { return FileUtilities::IsStorageFull(); }

std::string GameManager::DeviceID() const { return Device::UniqueId(); }

void GameManager::Vibrate() const {
  // `hapticType` is a plain number, so its range is checked before the cast; `None` and anything
  // beyond it stay silent.
  if (hapticType >= 0 && hapticType < int(HapticType::None)) Device::Vibrate(HapticType(hapticType));
}

void GameManager::TurnOnGM(Button* button) {
  if (GMCommand) GMCommand->SetActive(true);
  Log::SetEnabled(true);
  if (button) button->interactable = false;
}

bool GameManager::SaveGameConfigData() const {
  return FileUtilities::SerializeObjectToFile(RawJson{configs.ChangesAsJson()}, FileName::GAME_CONFIG_FILE);
}

bool GameManager::LoadGameConfigDataFromLocal() {
  std::optional<GameConfigModel> stored = LoadRecord<GameConfigModel>(FileName::GAME_CONFIG_FILE);
  // Assigned in place: references obtained from `Configs()` stay valid, but values copied out of
  // them earlier are stale.
  if (stored) configs = std::move(*stored);
  return stored.has_value();
}

bool GameManager::SaveGameVersionsData() const {
  // With no version data in memory this answers false and leaves the file untouched.
  return versionsData && FileUtilities::SerializeObjectToFile(*versionsData, FileName::GAME_VERSION_DATA_FILE);
}

bool GameManager::LoadLocalGameVersions() {
  const std::optional<GameVersionModel> stored = LoadRecord<GameVersionModel>(FileName::GAME_VERSION_DATA_FILE);
  if (stored) versionsData = stored;
  return stored.has_value();
}

}  // namespace tessaly::state
