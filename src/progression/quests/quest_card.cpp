/*
 * Fills the home card from the quest service and keeps it in step with claims and language
 * changes. Enabling the card subscribes it and redraws it, and both messages lead to the same
 * redraw. The redraw sets the claim badge first and then the current quest's texts and bar. While
 * that quest waits for a headset, a routine watches for one and is given the redraw as its
 * callback.
 */
#include "progression/quests/quest_card.h"

#include "progression/quests/daily_quest_service.h"
#include "progression/quests/ui_daily_quest_popup.h"
#include "songs/sound/audio_effect_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;

REGISTER_CLASS(QuestItemModel);
REGISTER_CLASS(QuestItemModule);
REGISTER_CLASS(AchivementInHomeItemPane);

void AchivementInHomeItemPane::Reflect(Type<AchivementInHomeItemPane>& type) {
  using Self = AchivementInHomeItemPane;
  type.Field("lbTitle", &Self::lbTitle)
      .Field("lbEXP", &Self::lbEXP)
      .Field("lbRuby", &Self::lbRuby)
      .Field("lbProgress", &Self::lbProgress)
      .Field("fillImg", &Self::fillImg)
      .Field("notifi", &Self::notifi)
      .Field("numNotifiCanClaim", &Self::numNotifiCanClaim)
      .Method("ShowPopUpQuest", &Self::ShowPopUpQuest);
}

void AchivementInHomeItemPane::OnEnabled() {
  MessageBus::Subscribe(MessageBusType::OnClaimQuest, {this, &AchivementInHomeItemPane::OnClaimed});
  MessageBus::Subscribe(MessageBusType::LocalizeUpdate, {this, &AchivementInHomeItemPane::OnLocalize});
  // Redrawn at once, because claims and language changes announced while the card was disabled did
  // not reach it.
  ResetQuest();
}

void AchivementInHomeItemPane::OnDisabled() {
  // Names the same pairs of object and method as the subscriptions above; a handler added there
  // needs its counterpart here.
  MessageBus::Unsubscribe(MessageBusType::OnClaimQuest, {this, &AchivementInHomeItemPane::OnClaimed});
  MessageBus::Unsubscribe(MessageBusType::LocalizeUpdate, {this, &AchivementInHomeItemPane::OnLocalize});
}

void AchivementInHomeItemPane::ResetQuest() {
  DailyQuestService& quests = *DailyQuestService::Instance();
  const int toClaim = quests.GetDailyQuest().CountOf(DailyQuestStatus::Finished);
  notifi->SetActive(toClaim > 0);
  numNotifiCanClaim->SetText(std::to_string(toClaim));

  const QuestElementModel* quest = quests.GetCurrentQuest();
  // The badge is already up to date at this point, while the title, rewards and bar keep what they
  // showed before.
  if (!quest) return Log::Error("QuestElementModel in HomeScreen is null. Check code or config file. PLZ");
  const auto row = QuestRow(quest->id);
  if (!row) return Log::Error("ConfigDailyQuestItem is null with ID: {}", quest->id);

  const QuestProgress progress(*quest, *row);
  lbTitle->SetText(row->Title());
  lbEXP->SetText(fmt::format("+{} EXP", row->expReward));
  lbRuby->SetText(fmt::format("+{}", row->diamondReward));
  lbProgress->SetText(progress.text);
  fillImg->fillAmount = progress.fill;

  const bool wantsHeadset = quest->status == DailyQuestStatus::Running && row->Counts(DAILYQUEST_PARAM::HEADPHONE);
  // The redraw runs at each enabling, claim and language change, so without the running test each
  // of them would start another watcher.
  if (wantsHeadset && !headsetWatch.IsRunning()) {
    headsetWatch = StartRoutine(WatchForHeadset({this, &AchivementInHomeItemPane::ResetQuest}));
  }
}

void AchivementInHomeItemPane::ShowPopUpQuest() {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  ui::UIHost::Instance()->ShowDialog<UIDailyQuestPopup>();
}

}  // namespace tessaly::progression
