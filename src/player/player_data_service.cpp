#include "player/player_data_service.h"

#include "core/bus/message_bus.h"
#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/host/engine.h"
#include "state/constants/cloud_api.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::player {
namespace {

using namespace state;
using core::FileUtilities;
using telemetry::UserPropertiesTracker;

constexpr int kStartingLives = 10;
constexpr int kStartingDiamonds = 10;

}  // namespace

REGISTER_CLASS(PlayerDataService);

void PlayerDataService::Init() {
  // A retry of the start-up comes here again, and must not count a second start.
  if (std::exchange(isInit, true)) return;
  Load();
  // The game ended between a level and its dialog, and nothing is left that would show it.
  PayOwedLevels();
  ResetExpNextToLevelUp();
  PlayerDataModel& record = Data();
  record.ResetTrackingPopup();
  UserPropertiesTracker::SetLevel(record.level);
  const int today = DateTime::Now().DayOfYear();
  record.GameInDay = std::exchange(record.DayOfYear, today) == today ? AddClamped(record.GameInDay, 1) : 1;
}

std::shared_ptr<PlayerDataModel> PlayerDataService::GetPlayerData() {
  if (!isInit) Log::Error("GetPlayerData:: isInit = false");
  return playerData;
}

PlayerDataModel& PlayerDataService::Data() {
  if (!playerData) throw Error("GetPlayerData:: isInit = false");
  return *playerData;
}

void PlayerDataService::Load() {
  // Kept so that a record that fails to load is set aside, never overwritten by the new player (lost data); its last
  // good copy is read in its place.
  File().Load([this](ByteView bytes) {
    try {
      const std::string text = FileUtilities::DecodeData(AsText(bytes));
      // Kept so that valid JSON that is no record, as an enciphered "{}", is met as damage and the last good copy read,
      // rather than filled with a new player's defaults and saved over that copy (lost data). Every record has a level.
      playerData =
          std::make_shared<PlayerDataModel>(FromSavedJson<PlayerDataModel>(text, "level", "it holds no player record"));
    } catch (const std::exception& error) {
      Log::Error("Parse PlayerDataModel failed !! \n{}", error.what());
      throw;
    }
  });
  if (playerData) return playerData->Repair();
  InitNewData();
}

KeptSave& PlayerDataService::File() {
  if (!file) file.emplace(FileUtilities::KeptFile(FileName::USER_DATA_PROFILE));
  return *file;
}

void PlayerDataService::InitNewData() {
  Log::Info("=======>>> InitNewData");
  const GameConfigModel& config = Configs();
  playerData = std::make_shared<PlayerDataModel>();
  playerData->level = 1;
  playerData->life = kStartingLives;
  playerData->SetRuby(kStartingDiamonds);
  playerData->instrumentNameSelected = config.InstrumentNameDefault;
  SongOr({.id = config.idsongfirst, .isLock = false});
  for (const auto& [place, limit] : config.FreeDiamondMax) playerData->freeDiamond[place] = 0;
  ForceSave(false, true);
}

void PlayerDataService::SetPlayerData(std::shared_ptr<PlayerDataModel> newPlayer) {
  playerData = std::move(newPlayer);
  // The levels of the old record are not this one's to celebrate; what it owed went with it.
  cacheLvlRes.clear();
  Data().Repair();
  ClampLevel();
  UserPropertiesTracker::SetLevel(playerData->level);
  core::MessageBus::Annouce(core::MessageBusType::AllSongDataChanged);
}

void PlayerDataService::ForceSave(bool isForce, bool saveCloud) {
  if (!playerData || Session().IsGamePlaying || !(isForce || playerData->IsNeedSave)) return;
  WriteFile();
  if (saveCloud) return ForceSaveCloud();
  playerData->IsNeedSaveCloud = false;
  currentTimeCloudSave = 0;
}

void PlayerDataService::WriteFile() {
  currentTimeForceSave = 0;
  // Kept so that a write that failed is tried again by the next save, not counted as done (lost data).
  playerData->IsNeedSave = true;
  const std::string text = FileUtilities::EncodeData(ToJson(*playerData));
  if (FileUtilities::SaveKept(File(), AsBytes(text))) {
    playerData->IsNeedSave = false;
  } else {
    FileUtilities::ReportIfStorageFull();
  }
}

void PlayerDataService::ForceSaveCloud() {
  if (!playerData || !playerData->IsNeedSaveCloud || Session().IsGamePlaying) return;
  playerData->IsNeedSaveCloud = false;
  currentTimeCloudSave = 0;
  if (!cloud || !cloud->IsSignedIn()) return;

  const ValueMap parameters{{KeyCloudAPI::KeyUserDataRaw, ToJson(*playerData)},
                            {KeyCloudAPI::KeyLogAction, "{}"},
                            {KeyCloudAPI::KeyQuest, "{}"},
                            {KeyCloudAPI::KeyAchivement, "{}"},
                            {KeyCloudAPI::KeyInbox, "{}"}};
  // A call that fails changes nothing: the next change sends the whole record again. The reply's version goes to the
  // live record, also when a cloud conflict has put the server's copy in place meanwhile.
  cloud->UpdateUserData(parameters, {this, [this](const ValueMap& reply) { OnCloudReply(reply); }});
}

void PlayerDataService::OnCloudReply(const ValueMap& reply) {
  Log::Info("{}", ToJson(reply));
  const ValueMap* data = reply.contains("data") ? reply.at("data").Peek<ValueMap>() : nullptr;
  if (!data || !data->contains("index_update")) return;
  if (const int index = ParseInt(data->at("index_update").ToText()).value_or(-1); index >= 0) {
    playerData->index_update = index;
  }
  // The cloud now holds this record, so the forced save also lowers the cloud flag.
  ForceSave(true, false);
}

void PlayerDataService::OnFrame() {
  if (!isInit) return;
  if ((currentTimeForceSave += Time::Delta()) >= GameConstant::FORCE_SAVE_INTERVAL) {
    ForceSave(false, true);
    currentTimeForceSave = 0;
    MinutePassed.Raise();
  }
  if ((currentTimeCloudSave += Time::Delta()) > GameConstant::FORCE_SAVE_CLOUD) {
    ForceSaveCloud();
    currentTimeCloudSave = 0;
  }
}

void PlayerDataService::OnAppPause(bool paused) {
  if (!paused || !IsCheckNeedSave()) return;
  // Kept so that an app closed from the background during a song keeps what came before it (lost data).
  // The run stands still now and the app may never come back, so even a song under way does not hold up the file.
  if (Session().IsGamePlaying) return WriteFile();
  ForceSave(false, true);
}

// Kept so that what changed since the last pause is written as the window closes (lost data).
void PlayerDataService::OnAppQuit() {
  // An exit that skips the pause, as after a wipe, asks for nothing to be saved.
  if (!Engine::Current().IsPaused() || !playerData) return;
  // No level-up dialog will come for these any more.
  PayOwedLevels();
  if (IsCheckNeedSave()) WriteFile();
}

}  // namespace tessaly::player
