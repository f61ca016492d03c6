/*
 * Prepares quest rows for display and handles their taps. A change of a row's status recolours it,
 * and the two kinds of row add their own touches to the shared base. A claim is first settled with
 * the quest service, then paid into the player record, and then announced so that other views
 * redraw. Song rows also start their song, after a video or a purchase if the song is locked.
 */
#include "progression/quests/quest_rows.h"

#include "core/bus/message_bus.h"
#include "player/player_data_service.h"
#include "progression/cards/song_actions.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/quests/ui_daily_quest_popup.h"
#include "progression/rewards/ui_level_up_popup.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using enum DailyQuestStatus;

REGISTER_CLASS(QuestItemsModel);
REGISTER_CLASS(QuestItemsSongModel);
REGISTER_CLASS(QuestItemsModule);
REGISTER_CLASS(QuestItemsSongModule);

// A quest of 50 with a value of 20 shows "20/50" and a fill of 0.4. A row of type ONE hides its
// real target and shows "0/1" until it is done, then "1/1". A done quest shows its full target
// even if its value went past it, and a locked one shows 0.
QuestProgress::QuestProgress(const QuestElementModel& quest, const ConfigDailyQuestItem& row) {
  const bool isAllOrNothing = row.typeShowUI == "ONE";
  const int target = isAllOrNothing ? 1 : row.paramValue;
  const int soFar = quest.status == Running && !isAllOrNothing ? quest.value : 0;
  text = fmt::format("{}/{}", quest.IsDone() ? target : soFar, target);
  // A target of 0 is treated like the ONE type, which avoids a division by zero.
  fill = isAllOrNothing || target == 0 ? float(quest.IsDone()) : float(quest.value) / float(target);
}

void QuestRowModel::Reflect(Type<QuestRowModel>& type) {
  type.Base<ObservableModel>()
      .Property("Id", &QuestRowModel::Id)
      .Property("Index", &QuestRowModel::Index)
      .Property("Exp", &QuestRowModel::Exp)
      .Property("Diamond", &QuestRowModel::Diamond)
      .Property("TypeUI", &QuestRowModel::TypeUI)
      .Property("Status", &QuestRowModel::Status);
}

void QuestItemsModel::Reflect(Type<QuestItemsModel>& type) {
  type.Base<QuestRowModel>()
      .Property("Title", &QuestItemsModel::Title)
      .Property("Progress", &QuestItemsModel::Progress)
      .Property("ProgressText", &QuestItemsModel::ProgressText);
}

void QuestItemsSongModel::Reflect(Type<QuestItemsSongModel>& type) {
  type.Base<QuestRowModel>()
      .Property("Description", &QuestItemsSongModel::Description)
      .Property("SongId", &QuestItemsSongModel::SongId)
      .Property("SongName", &QuestItemsSongModel::SongName)
      .Property("Author", &QuestItemsSongModel::Author)
      .Property("CategoryName", &QuestItemsSongModel::CategoryName)
      .Property("IsLock", &QuestItemsSongModel::IsLock)
      .Property("Cost", &QuestItemsSongModel::Cost)
      .Property("LockType", &QuestItemsSongModel::LockType);
}

template <class Model>
void QuestRowModule<Model>::Reflect(Type<QuestRowModule>& type) {
  using Self = QuestRowModule;
  type.template Base<ui::UIHostModule<Model>>()
      .Field("BackgroundImage", &Self::BackgroundImage)
      .Field("IconImage", &Self::IconImage)
      .Field("TitleQuestText", &Self::TitleQuestText)
      .Field("ClaimColor", &Self::ClaimColor)
      .Field("ProgressColor", &Self::ProgressColor)
      .Field("LockColor", &Self::LockColor)
      .Method("ClaimQuest", &Self::ClaimQuest);
}

template <class Model>
void QuestRowModule<Model>::OnCreated() {
  // The name must match the property registered by the row model, since the subscription finds it
  // by that string.
  this->SubscribeAction("Status",
                        {this, [this](const Value& status) { SetAlphaStatus(status.As<DailyQuestStatus>()); }});
}

template <class Model>
void QuestRowModule<Model>::SetAlphaStatus(DailyQuestStatus status) {
  // Finished and Claimed share the claim colour.
  SetColorImage(*BackgroundImage, status == Running ? ProgressColor : status == Lock ? LockColor : ClaimColor);
}

template <class Model>
void QuestRowModule<Model>::ClaimQuest() {
  DailyQuestService& quests = *DailyQuestService::Instance();
  const int id = this->DataInstance()->Id;
  songs::AudioEffectManager::Instance()->PlayOpenChestTap();
  // Nothing is paid unless the service accepts the claim, so a tap on a running, locked or already
  // claimed quest ends here with just the sound.
  if (!quests.OnClaim(id)) return;

  const Ref<player::PlayerDataService> service = player::PlayerDataService::Instance();
  // The rewards are looked up in the loaded day, which the claim above has just brought up to
  // date.
  service->SetPlayerRubyPlus(quests.GetDiamondReward(id));
  const std::vector<int> levels = service->SetPlayerExpPlus(quests.GetExpReward(id));
  if (!levels.empty()) OpenPopupLevelUp(levels);
  // Announced after both payments, so that listeners read the new balances. The home card redraws
  // on the second message.
  MessageBus::Annouce(MessageBusType::UserDataChanged);
  MessageBus::Annouce(MessageBusType::OnClaimQuest);
}

template <class Model>
void QuestRowModule<Model>::OpenPopupLevelUp(const std::vector<int>& levels) {
  // The quest dialog is hidden before the level-up dialog is asked for.
  ui::UIHost::Instance()->HideDialog<UIDailyQuestPopup>();
  ui::UIHost::Instance()->ShowDialog<UILevelUpPopup>({levels, false});
}

// The template's methods are defined in this source file, so each row model needs its
// instantiation here; a new kind of row without one would fail to link.
template class QuestRowModule<QuestItemsModel>;
template class QuestRowModule<QuestItemsSongModel>;

void QuestItemsModule::SetAlphaStatus(DailyQuestStatus status) {
  QuestRowModule::SetAlphaStatus(status);
  // Set after the base has applied its colour, so that this opacity is the one that remains.
  SetAlphaImage(*BackgroundImage, status == Lock ? 0.1f : 0.4f);
  SetAlphaImage(*IconImage, status == Lock ? 0.5f : 1);
  SetAlphaText(*TitleQuestText, status == Lock ? 0.5f : 1);
}

void QuestItemsSongModule::Reflect(Type<QuestItemsSongModule>& type) {
  using Self = QuestItemsSongModule;
  type.Base<QuestRowModule>()
      .Field("rewardObj", &Self::rewardObj)
      .Field("rewardDefaultPosY", &Self::rewardDefaultPosY)
      .Field("rewardAfterPosY", &Self::rewardAfterPosY)
      .Method("PlaySong", &Self::PlaySong);
}

void QuestItemsSongModule::SetAlphaStatus(DailyQuestStatus status) {
  QuestRowModule::SetAlphaStatus(status);
  // A locked row keeps its reward block where it was.
  if (status == Finished || status == Claimed) rewardObj->place.position.y = rewardAfterPosY;
  // Moves the block back for a running quest, so a row object that showed a done quest before does
  // not keep the shifted place.
  if (status == Running) rewardObj->place.position.y = rewardDefaultPosY;
}

void QuestItemsSongModule::PlaySong() {
  QuestItemsSongModel& row = *DataInstance();
  telemetry::AnalyticService::LogEvent(state::TrackingName::DailyQuestSongPlay);
  if (!row.IsLock) {
    // An open song starts at once. A locked one needs its video or its price first, and a locked
    // row with lock type None does nothing.
    GoToSong(row.SongId);
  } else if (row.LockType == QuestSongLock::Video) {
    // The id is copied into the callback because the song starts later, when the row's model may
    // have changed. The failure handler is tied to this module instead.
    WatchTrialVideo(state::TrackingVal::adsPlaySongTrial, row.SongName, Unowned([id = row.SongId] { GoToSong(id); }),
                    {this, &QuestItemsSongModule::OnFailedWatchVideo});
  } else if (row.LockType != QuestSongLock::None) {
    // A failed purchase leaves the row locked. A successful one just opens the row, and the next
    // tap starts the song.
    row.Set(row.IsLock, !BuySong(row.SongId, row.LockType == QuestSongLock::Diamonds, row.Cost));
  }
}

void QuestItemsSongModule::GoToSong(int songId) {
  const Song song = FindSong(songId);
  // An unknown song stops before the start is tried, and the session is marked as a quest song
  // only if the start succeeds.
  if (song && StartSong(song, state::SONG_DIFFICULTY::MEDIUM, "quest", "", SceneLoad::AtOnce)) {
    state::Session().questSong = true;
  }
}

}  // namespace tessaly::progression
