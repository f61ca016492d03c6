// The cloud login of `OnlineService`: the record goes up, and what comes back is accepted, or put to the player.
#include "account/cloud/parse_cloud_ctrl.h"
#include "account/cloud/ui_sync_data_popup.h"
#include "account/identity/vel_passport_service.h"
#include "account/online_service.h"
#include "core/bus/message_bus.h"
#include "core/util/system_helper.h"
#include "platform/base/text.h"
#include "player/player_data_service.h"
#include "state/constants/cloud_api.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

using core::MessageBus;
using core::MessageBusType;
using player::PlayerDataModel;
using player::PlayerDataService;

constexpr int kOutOfStep = 2;
constexpr int kServerReset = 100;
constexpr double kIdentityWaitSeconds = 10;

/// None for a reply that refuses the login, does not fit, or has no copy of the record.
std::optional<CloudLoginResult> ReadLogin(const ValueMap& reply) {
  const bool refused = reply.contains("result_code") && ParseInt(reply.at("result_code").ToText()).value_or(0) <= 0;
  Log::Info("Received: {}", ToJson(reply));
  std::optional<CloudLoginResult> result = ReadReply<CloudLoginResult>(reply);
  if (refused || !result || !result->data) return std::nullopt;
  // A new record starts with this device's id, which is not the cloud's word.
  const ValueMap* copy = reply.at("data").Peek<ValueMap>();
  if (copy && !copy->contains("device_id")) result->data->device_id.clear();
  return result;
}

/// One step ahead under this device's name means that only the reply to the last save was lost.
bool Follows(const PlayerDataModel& cloud, const PlayerDataModel& local) {
  // An empty sync name stands for this device, as it does in a record read from the file.
  const auto nameOf = [](const PlayerDataModel& record) {
    return record.device_sync_name.empty() ? core::SystemHelper::DeviceUniqueID() : record.device_sync_name;
  };
  return cloud.index_update == int64_t(local.index_update) + 1 && nameOf(cloud) == nameOf(local);
}

void TakeVersion(PlayerDataModel& local, const PlayerDataModel& cloud) {
  local.SetDeviceId(cloud.device_id);
  local.index_update = cloud.index_update;
}

void SaveMerged(const PlayerDataModel& local) {
  PlayerDataService::Instance()->ForceSave(true, false);
  core::SystemHelper::SetNewDeviceId(local.device_id);
}

void ApplyReset(PlayerDataModel& local, const PlayerDataModel& cloud) {
  Log::Error("Reset Data because User Hack or force by Server 1");
  TakeVersion(local, cloud);
  local.Set(local.level, std::max(cloud.level, 1));
  local.Set(local.exp_next_level, std::max(cloud.exp_next_level, 0));
  local.SetRuby(std::max(cloud.ruby, 0));
  local.Set(local.coin, cloud.coin);
  local.Set(local.life, std::max(cloud.life, 0));
  SaveMerged(local);
}

void Accept(PlayerDataModel& local, const CloudLoginResult& result) {
  if (result.result_code == kServerReset) return ApplyReset(local, *result.data);
  if (result.data->device_id.empty()) return;
  TakeVersion(local, *result.data);
  if (result.is_new) {
    PlayerDataService::Instance()->SetPlayerRubyPlus(state::Configs().DiamondLoginReward);
    MessageBus::Annouce({MessageBusType::UserDataChanged});
  }
  SaveMerged(local);
}

}  // namespace

void CloudLoginResult::Reflect(Type<CloudLoginResult>& type) {
  type.Field("result_code", &CloudLoginResult::result_code).Field("extra", &CloudLoginResult::extra);
  type.Field("is_new", &CloudLoginResult::is_new).Field("server_time", &CloudLoginResult::server_time);
  type.Field("data", &CloudLoginResult::data);
}

void OnlineService::LoginParse(Callback<> onLoginSuccessAction, Callback<> onLoginFailAction) {
  StartRoutine(RunCloudLogin(std::move(onLoginSuccessAction), std::move(onLoginFailAction)));
}

Routine OnlineService::RunCloudLogin(Callback<> onSuccess, Callback<> onFail) {
  // Kept against a plainly wrong result: two logins at once would send the same version, and the second would find
  // itself in conflict with the first.
  co_await Until([this] { return !loggingIn; });
  loggingIn = true;

  // Kept against a plainly wrong result: just after a sign-in the record still has the id from before it, which the
  // login would send. The hub announces a link first, and asks for the id later in that frame.
  co_await NextFrame();
  const Ref<VelPassportService> passport = VelPassportService::Instance();
  const double patience = Time::UnscaledNow() + kIdentityWaitSeconds;
  co_await Until([&] { return !passport || !passport->IsChanging() || Time::UnscaledNow() > patience; });

  const std::string sent = ToJson(player::Record());
  Log::Info("Send: {}", sent);
  const Answer<ValueMap> reply;
  const Answer<std::string> error;
  ParseCloudCtrl::Instance()->ParseCloudFuntion(state::CloudAPI::Login, RecordParameters(sent), reply.Receiver(),
                                                error.Receiver());
  co_await Until([&] { return reply.IsDone() || error.IsDone(); });
  loggingIn = false;

  if (error.IsDone()) {
    Log::Error("Send Login Fail{}", *error);
    onFail();
  } else if (const std::optional<CloudLoginResult> result = ReadLogin(*reply)) {
    MergeCloudCopy(*result, onSuccess, onFail);
  } else {
    MessageBus::Annouce({MessageBusType::LoginParseFailed});
    onFail();
  }
}

void OnlineService::MergeCloudCopy(const CloudLoginResult& result, Callback<> onSuccess, Callback<> onFail) {
  IsLoginParseSucessed = true;
  PlayerDataModel& local = player::Record();
  Log::Info("{}", ToJson(*result.data));
  if (result.result_code != kOutOfStep || Follows(*result.data, local)) {
    Accept(local, result);
  } else if (result.data->facebook_id == local.facebook_id) {
    return AskAboutConflict(result.data, std::move(onSuccess), std::move(onFail));
  }
  onSuccess();
  InitFriendRanking();
}

void OnlineService::AskAboutConflict(SharedRecord cloudCopy, Callback<> onSuccess, Callback<> onFail) {
  if (!openConflict.expired()) return onFail();

  const auto choose = [this, cloudCopy, onSuccess, local = PlayerDataService::Instance()->GetPlayerData()](bool cloud) {
    // Answered, so the next conflict is asked although the dialog keeps this handle.
    openConflict.reset();
    ProgressConflictData(cloudCopy, local, cloud, Unowned([onSuccess](bool) { onSuccess(); }));
    MessageBus::Annouce({MessageBusType::LoginParseConflictCallback});
  };
  const auto handle = std::make_shared<ConflictDataHandle>(cloudCopy, Callback<bool>(this, choose));
  openConflict = handle;
  MessageBus::Annouce({MessageBusType::LoginParseConflictData});
  // Kept against a stuck screen: whoever waits for this login behind the indicator would cover the question.
  ui::UIHost::Loading()->Hide();
  ui::UIHost::Instance()->ShowDialog<UISyncDataPopup>(Values{handle});
}

void OnlineService::ProgressConflictData(SharedRecord dataServer, SharedRecord datalocal, bool isUsingServer,
                                         Callback<bool> callback) {
  isUsingServer ? PlayerDataService::Instance()->SetPlayerData(dataServer) : TakeVersion(*datalocal, *dataServer);
  // With the cloud's copy, this is the id of the record that the copy has replaced.
  core::SystemHelper::SetNewDeviceId(datalocal->device_id);
  PlayerDataService::Instance()->ForceSave(true, false);
  callback(true);
  InitFriendRanking();
}

}  // namespace tessaly::account
