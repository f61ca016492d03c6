/*
 * Turns the day's quests into the rows of the dialog and keeps them current while it is open.
 * Showing it clears the list and builds a row for each quest that has a config and, for a song
 * row, a song; the others are skipped. A claim message or a headset found later refreshes the same
 * row models in place, so the list view is not set up again. Showing starts the headset watch and
 * the bus subscription, and hiding ends both.
 */
#include "progression/quests/ui_daily_quest_popup.h"

#include "platform/device/device.h"
#include "progression/cards/song_model.h"
#include "progression/quests/daily_quest_service.h"
#include "songs/sound/audio_effect_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using telemetry::AnalyticService;

REGISTER_CLASS(UIDailyQuestPopup);

namespace {

/// Null when the home screen has no song at all.
std::shared_ptr<QuestRowModel> NewSongRow(int songId) {
  // HomeSongRow may be unset; that ends like a song it cannot find, with a logged error and no
  // row.
  const std::shared_ptr<SongModel> song = HomeSongRow ? HomeSongRow(songId) : nullptr;
  if (!song) {
    Log::Error("The catalog has no song for a quest");
    return nullptr;
  }
  auto model = std::make_shared<QuestItemsSongModel>();
  model->SongId = song->SongId;
  model->SongName = song->SongName;
  model->Author = song->Author;
  model->CategoryName = song->CategoryName;
  model->IsLock = song->IsLock;
  // The order of the tests decides the lock: a trial song opens by video even if it also has a
  // price, and its Cost stays 0. A premium song priced at 0 coins falls through and keeps
  // QuestSongLock::None.
  if (song->IsTrial) {
    model->LockType = QuestSongLock::Video;
  } else if (song->IsDiamond) {
    model->LockType = QuestSongLock::Diamonds;
    model->Cost = song->PriceDiamond;
  } else if (song->IsPremium && song->PriceCoin > 0) {
    model->LockType = QuestSongLock::Coins;
    model->Cost = song->PriceCoin;
  }
  return model;
}

std::shared_ptr<QuestRowModel> NewRow(const QuestElementModel& quest, const ConfigDailyQuestItem& row) {
  if (row.typeItem == ConfigDailyQuestItem::kPlainRow) return std::make_shared<QuestItemsModel>();
  // A typeItem that is neither kind gives null, which the caller takes as a row to leave out.
  return row.typeItem == ConfigDailyQuestItem::kSongRow ? NewSongRow(quest.songId) : nullptr;
}

void Fill(QuestRowModel& model, const QuestElementModel& quest, const ConfigDailyQuestItem& row) {
  model.Id = quest.id;
  model.Exp = row.expReward;
  model.Diamond = row.diamondReward;
  model.TypeUI = row.typeShowUI;
  model.Status = quest.status;
  // The cast in the other branch is unchecked. It relies on NewRow making just these two kinds of
  // model, so a third kind needs its own branch here.
  if (auto* plain = dynamic_cast<QuestItemsModel*>(&model)) {
    const QuestProgress progress(quest, row);
    plain->Title = row.Title();
    plain->Progress = progress.fill;
    plain->ProgressText = progress.text;
  } else {
    static_cast<QuestItemsSongModel&>(model).Description = row.Title();
  }
  // The fields above are assigned plainly, so one notification follows once they are all in place.
  model.OnPropertyChanged();
}

}  // namespace

Routine WatchForHeadset(Callback<> onReported) {
  while (!Device::IsHeadsetPluggedIn()) co_await Seconds(2);
  co_await Seconds(0.5f);
  DailyQuestService::Instance()->ReportDailyQuest({{DAILYQUEST_PARAM::HEADPHONE, 1}}, true);
  onReported();
}

void UIDailyQuestPopup::Reflect(Type<UIDailyQuestPopup>& type) {
  using Self = UIDailyQuestPopup;
  type.Base<UIHostDialog>()
      .Field("listBinder", &Self::listBinder)
      .Property("questItems", &Self::questItems)
      .Property("IsEmpty", &Self::IsEmpty)
      .Method("ClosePopup", &Self::ClosePopup);
}

void UIDailyQuestPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  if (!DailyQuestService::Instance()->ReportHeadset(true)) {
    headsetWatch = StartRoutine(WatchForHeadset({this, [this] { FillQuestItemModel(true); }}));
  }
  AnalyticService::LogEvent(state::TrackingName::DailyQuestOpen);
  MessageBus::Subscribe(MessageBusType::OnClaimQuest, {this, &UIDailyQuestPopup::OnClaim});
  InitQuestData();
}

void UIDailyQuestPopup::OnHide() {
  UIHostDialog::OnHide();
  headsetWatch.Stop();
  // Must name the same object and method as the Subscribe in OnShow, or the claim handler stays
  // registered after the dialog is hidden.
  MessageBus::Unsubscribe(MessageBusType::OnClaimQuest, {this, &UIDailyQuestPopup::OnClaim});
}

void UIDailyQuestPopup::ClosePopup() {
  AnalyticService::LogEvent(state::TrackingName::DailyQuestClose);
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  HideMe();
}

void UIDailyQuestPopup::InitQuestData() {
  if (DailyQuestService::Instance()->GetDailyQuest().quest_data.empty()) {
    Log::Info("No data Quest. Check file QuestConfig again. PLZ");
  }
  // The fill below only appends, so without this the rows of the last showing would stay in front
  // of the new ones.
  questItems.Clear();
  FillQuestItemModel(false);
}

void UIDailyQuestPopup::FillQuestItemModel(bool refreshList) {
  DailyQuestModel& day = DailyQuestService::Instance()->GetDailyQuest();
  if (refreshList) {
    for (const auto& model : questItems.Items()) {
      const QuestElementModel* quest = day.Find(model->Id);
      const auto row = QuestRow(model->Id);
      // A row whose quest or config is gone means the day has changed, so everything is rebuilt.
      // InitQuestData clears the list this loop walks, which is why the method has to return at
      // once.
      if (!quest || !row) return InitQuestData();
      Fill(*model, *quest, *row);
    }
    return;
  }
  const std::vector<QuestElementModel>& quests = day.quest_data;
  for (int i = 0; i < int(quests.size()); ++i) {
    const auto row = QuestRow(quests[i].id);
    if (!row) Log::Error("ConfigDailyQuestItem is null with ID: {}", quests[i].id);
    const auto model = row ? NewRow(quests[i], *row) : nullptr;
    if (!model) continue;
    // Counts places in the day, not rows shown: if the second of three quests is skipped, the rows
    // carry 1 and 3.
    model->Index = i + 1;
    Fill(*model, quests[i], *row);
    questItems.Add(model);
  }
  listBinder->InitListView();
  // IsEmpty is computed from the list and has no setter to announce it, so its change is reported
  // by hand.
  OnPropertyChanged("IsEmpty");
}

}  // namespace tessaly::progression
