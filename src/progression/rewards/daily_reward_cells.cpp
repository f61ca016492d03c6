/*
 * Runs the day cells of the reward calendar, from the tap on a prize to the look of a claimed day.
 * Each of the two OnClaim methods gives its prize first, currency or a song, and then goes through
 * CountClaim, which books the day, marks its model as claimed and announces the change on the
 * message bus. The status binder turns a day's status into what its cell shows and whether its
 * button can be pressed.
 */
#include "progression/rewards/daily_reward_cells.h"

#include "core/bus/message_bus.h"
#include "core/util/vel_helpers.h"
#include "platform/canvas/controls/button.h"
#include "player/player_data_service.h"
#include "progression/cards/song_actions.h"
#include "songs/sound/audio_effect_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using player::PlayerDataService;
using enum DailyRewardStatus;

REGISTER_CLASS(DailyRewardModel);
REGISTER_CLASS(DailyRewardSongModel);
REGISTER_CLASS(DailyRewardModule);
REGISTER_CLASS(DailyRewardSongModule);
REGISTER_CLASS(DailyRewardStatusBinder);

namespace {

/// Books a day whose prize has just been given. A song day names its song to the rows that show it.
void CountClaim(CalendarDayModel& day, std::optional<int> songId = {}) {
  // The player's data and the day's status change before any message goes out, so that listeners
  // find the claim already booked.
  PlayerDataService::Instance()->ClaimDailyReward();
  day.Set(day.Status, CLAIMED);
  // Sent only for a song day, with the song's id as the payload; a currency day passes no id.
  if (songId) MessageBus::Annouce({MessageBusType::SongDataChanged, *songId});
  MessageBus::Annouce(MessageBusType::DailyRewardClaim);
  MessageBus::Annouce(MessageBusType::UserDataChanged);
  telemetry::AnalyticService::LogEvent(state::TrackingName::DailyReward_Claim, {{state::TrackingParams::day, day.Day}});
}

}  // namespace

void CalendarDayModel::Reflect(Type<CalendarDayModel>& type) {
  type.Base<ObservableModel>().Property("Day", &CalendarDayModel::Day).Property("Status", &CalendarDayModel::Status);
}

void DailyRewardModel::Reflect(Type<DailyRewardModel>& type) {
  type.Base<CalendarDayModel>()
      .Property("Currency", &DailyRewardModel::Currency)
      .Property("IsDiamond", &DailyRewardModel::IsDiamond)
      .Property("Value", &DailyRewardModel::Value);
}

void DailyRewardSongModel::Reflect(Type<DailyRewardSongModel>& type) {
  type.Base<CalendarDayModel>()
      .Property("Id", &DailyRewardSongModel::Id)
      .Property("SongName", &DailyRewardSongModel::SongName)
      .Property("Author", &DailyRewardSongModel::Author)
      .Property("Uploader", &DailyRewardSongModel::Uploader)
      .Property("IsUpload", &DailyRewardSongModel::IsUpload)
      .Property("CategoryName", &DailyRewardSongModel::CategoryName);
}

void DailyRewardModule::Reflect(Type<DailyRewardModule>& type) {
  type.Base<UIHostModule>().Method("OnClaim", &DailyRewardModule::OnClaim);
}

void DailyRewardModule::OnClaim() {
  DailyRewardModel& day = *DataInstance();
  songs::AudioEffectManager::Instance()->PlayOpenChestTap();
  const Ref<PlayerDataService> service = PlayerDataService::Instance();
  // IsDiamond chooses the balance: the ruby one when set, otherwise coins.
  day.IsDiamond ? service->SetPlayerRubyPlus(day.Value) : service->SetPlayerCoinPlus(day.Value);
  CountClaim(day);
}

void DailyRewardSongModule::Reflect(Type<DailyRewardSongModule>& type) {
  using Self = DailyRewardSongModule;
  type.Base<UIHostModule>()
      .Method("OnClaim", &Self::OnClaim)
      .Method("OnClickPlayButtonClick", &Self::OnClickPlayButtonClick);
}

void DailyRewardSongModule::OnClaim() {
  DailyRewardSongModel& day = *DataInstance();
  songs::AudioEffectManager::Instance()->PlayOpenChestTap();
  PlayerDataService& service = *PlayerDataService::Instance();
  // A song the player has already opened is not unlocked a second time, but the day is still
  // counted as claimed below.
  if (service.CheckSongIsLock(day.Id)) {
    if (const Song song = FindSong(day.Id)) service.SetUnlockSong(*song);
  }
  CountClaim(day, day.Id);
}

void DailyRewardSongModule::OnClickPlayButtonClick() {
  constexpr char kSource[] = "daily_reward";
  // When no song is found, nothing starts. Otherwise it starts at MEDIUM, whatever the player
  // chose elsewhere.
  if (const Song song = FindSongOrTell(DataInstance()->Id, DataInstance()->SongName)) {
    StartSong(song, state::SONG_DIFFICULTY::MEDIUM, kSource, kSource, SceneLoad::AtOnce, ClickReport::BeforeSession);
  }
}

void DailyRewardStatusBinder::Reflect(Type<DailyRewardStatusBinder>& type) {
  using Self = DailyRewardStatusBinder;
  type.Base<BinderBase>()
      .Field("dayImage", &Self::dayImage)
      .Field("claimBtn", &Self::claimBtn)
      .Field("claimedIcon", &Self::claimedIcon)
      .Field("premium", &Self::premium)
      .Field("Value", &Self::value);
}

void DailyRewardStatusBinder::OnUpdateValue(DailyRewardStatus status) {
  // A value outside the range leaves the cell as it was. The test relies on NOT_CLAIM being the
  // lowest status and CLAIMED the highest, so a new status has to be placed between them to be
  // handled.
  if (status < NOT_CLAIM || status > CLAIMED) return;
  core::VelHelpers::SetAlpha(*dayImage, status == CLAIMED ? 0.35f : 1);
  // The button is hidden only once the day is claimed; a day that cannot be claimed yet keeps it,
  // disabled by the last line of this method.
  claimBtn->SetActive(status != CLAIMED);
  claimedIcon->SetActive(status == CLAIMED);
  // A cell may have no premium node. Where there is one, it shows only while the prize can be
  // taken.
  if (premium) premium->SetActive(status == CLAIMABLE);
  // The button is hidden by now, so its state no longer matters.
  if (status == CLAIMED) return;
  // One comparison sets both: a claimable day gets a working button with its gradient, and a day
  // not yet claimable gets neither.
  claimBtn->Get<Button>()->interactable = claimBtn->Get<Image>()->gradientEnabled = status == CLAIMABLE;
}

}  // namespace tessaly::progression
