/*
 * Keeps a gift cell in step with its model's Status, which is recomputed through
 * GetStateLevelReward when a model is attached, when the cell is enabled and on UserDataChanged.
 * The binder hands that status to UpdateUIWithStateReward, which picks the sprite, fade, button
 * and text. A tap on an unlocked gift leads, at once or after a video, to the Claim routine, which
 * pays and writes the new status to the model. The claim steps are static and carry the model
 * along, so they do not depend on what the cell shows later.
 */
#include "progression/rewards/reward_with_level_module.h"

#include "ads/ads_manager.h"
#include "core/localization/localization_manager.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using songs::AudioEffectManager;

REGISTER_CLASS(RewardWithLevelModel);
REGISTER_CLASS(RewardWithLevelModule);
REGISTER_CLASS(LevelRewardBinder);

void RewardWithLevelModel::Reflect(Type<RewardWithLevelModel>& type) {
  type.Base<ObservableModel>()
      .Property("Level", &RewardWithLevelModel::Level)
      .Property("Diamond", &RewardWithLevelModel::Diamond)
      .Property("Coin", &RewardWithLevelModel::Coin)
      .Property("Status", &RewardWithLevelModel::Status)
      .Property("Command", &RewardWithLevelModel::Command);
}

void RewardWithLevelModule::Reflect(Type<RewardWithLevelModule>& type) {
  using Self = RewardWithLevelModule;
  type.Base<UIHostModule>()
      .Field("openObj", &Self::openObj)
      .Field("tipsLocksObj", &Self::tipsLocksObj)
      .Field("txtOpen", &Self::txtOpen)
      .Field("txtOpenWithAds", &Self::txtOpenWithAds)
      .Field("notifiObj", &Self::notifiObj)
      .Field("stateGift", &Self::stateGift)
      .Field("opacity", &Self::opacity)
      .Field("commandText", &Self::commandText)
      .Field("watchAd", &Self::watchAd)
      .Method("ClaimBtnTap", &Self::ClaimBtnTap);
}

void RewardWithLevelModule::OnEnabled() {
  MessageBus::Subscribe(MessageBusType::UserDataChanged, {this, &RewardWithLevelModule::UpdateLevel});
  MessageBus::Subscribe(MessageBusType::LocalizeUpdate, {this, &RewardWithLevelModule::UpdateTextLocalization});
  // User data may have changed while the cell was disabled and not subscribed, so the status is
  // worked out again at once.
  UpdateLevel({});
}

void RewardWithLevelModule::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::UserDataChanged, {this, &RewardWithLevelModule::UpdateLevel});
  MessageBus::Unsubscribe(MessageBusType::LocalizeUpdate, {this, &RewardWithLevelModule::UpdateTextLocalization});
}

void RewardWithLevelModule::SetDataInstance(Model model) {
  // A gift that was out of sight had no cell to hear of a new level.
  if (model) model->Status = int(GetStateLevelReward(model->Level));
  // The status is already current when the base class takes the model. A null model is passed on
  // untouched.
  UIHostModule::SetDataInstance(std::move(model));
}

void RewardWithLevelModule::UpdateLevel(const core::Message&) {
  if (const Model& model = DataInstance()) model->Set(model->Status, int(GetStateLevelReward(model->Level)));
}

void RewardWithLevelModule::UpdateUIWithStateReward(int state) {
  using enum RewardLevelState;
  // A recycled cell may still show the opened gift, so each call starts from the closed sprite.
  // This needs at least two entries in opacity, the second not null, and a claimed gift needs two
  // in stateGift, as at() throws beyond the end.
  opacity.at(1)->sprite = stateGift.at(0);
  switch (RewardLevelState(state)) {
    case Claimed:
      opacity.at(1)->sprite = stateGift.at(1);
      // The other states set the alpha back to 1, or a cell that once showed a claimed gift would
      // stay faded.
      ApplyBG(0.7f);
      openObj->SetActive(false);
      currentIDText = 2603;
      break;
    case Unlock:
      openObj->SetActive(true);
      tipsLocksObj->SetActive(true);
      ShowButton();
      ApplyBG(1);
      currentIDText = 2601;
      break;
    case Lock:
      openObj->SetActive(false);
      tipsLocksObj->SetActive(true);
      ApplyBG(1);
      currentIDText = 2602;
      break;
    default:
      // Leaves the badge, the text and currentIDText as they were; only the sprite has been reset.
      return;
  }
  // Kept so that a locked gift never shows the badge of one ready to claim, which a recycled view would carry over
  // (a plainly wrong result).
  if (notifiObj) notifiObj->SetActive(RewardLevelState(state) == Unlock);
  ShowText();
}

void RewardWithLevelModule::ShowText() {
  // Zero means that no state has been shown yet, so a language change that comes first has nothing
  // to rewrite.
  if (currentIDText == 0 || !DataInstance()) return;
  // A locked gift of level 5 formats text 2602 with 5. If formatting yields no value, the same
  // text is shown without the level put in.
  commandText->SetText(core::LocalizationManager::FormatTextByID(currentIDText, DataInstance()->Level)
                           .value_or(core::LocalizationManager::GetTextByID(currentIDText)));
}

void RewardWithLevelModule::ApplyBG(float alpha) {
  for (const Ref<Image>& image : opacity) {
    if (image) image->SetAlpha(alpha);
  }
}

void RewardWithLevelModule::ShowButton() {
  txtOpen->SetActive(!watchAd);
  txtOpenWithAds->SetActive(watchAd);
}

void RewardWithLevelModule::ClaimBtnTap() {
  // A tap on a locked or claimed gift only clicks. The model is read without a check, so a tap
  // needs one attached.
  if (DataInstance()->Status != int(RewardLevelState::Unlock)) return AudioEffectManager::Instance()->PlayClickBtn();
  AudioEffectManager::Instance()->PlayOpenChestTap();

  if (!watchAd) return OnClaimLevelReward(DataInstance(), this);
  TrackingVideoAdsClick();
  // Kept against a plainly wrong result: the video pays the gift that was tapped, which it carries, and not whichever
  // gift the recycled cell shows by the time that the video ends.
  ads::AdsManager::Instance()->ShowRewardVideoAds(
      false, ads::RewardType::MultiplyRewards,
      Unowned([model = DataInstance(), cell = Ref(this)] { OnFinishWatchVideo(model, cell); }),
      {this, &RewardWithLevelModule::OnFailedWatchVideo});
}

void RewardWithLevelModule::OnFinishWatchVideo(const Model& model, const Ref<RewardWithLevelModule>& cell) {
  // Announced before the claim starts, and only on the way through a video; the direct claim in
  // ClaimBtnTap skips it.
  MessageBus::Annouce(MessageBusType::ClaimLevelReward);
  OnClaimLevelReward(model, cell);
}

void RewardWithLevelModule::OnClaimLevelReward(const Model& model, const Ref<RewardWithLevelModule>& cell) {
  RunRoutine(nullptr, Claim(model, cell));
}

void RewardWithLevelModule::TrackingVideoAdsClick() {
  telemetry::AnalyticService::Instance()->VideoAds_Click_At(state::TrackingVal::adsRewardLevelUp, "");
}

// Both parameters are taken by value because the routine is suspended during the wait, and
// references to the caller's variables could dangle by then.
Routine RewardWithLevelModule::Claim(Model model, Ref<RewardWithLevelModule> cell) {
  // Asks whether the cell still exists and still shows this gift. Without it, a recycled cell
  // would lose the button of another gift.
  const auto isShown = [&] { return cell && cell->DataInstance() == model; };
  if (isShown()) cell->openObj->SetActive(false);
  co_await Seconds(0.1f);

  // The row is looked up and the state checked after the wait, right before paying. A level
  // without a row pays nothing.
  const auto row = state::GameManager::Instance()->config_level_reward->GetLevelRewardByLevel(model->Level);
  // Kept against a plainly wrong result: the whole cell takes taps, and a second one within the wait would pay twice.
  if (row && GetStateLevelReward(row->level) == RewardLevelState::Unlock) {
    AddLevelRewardForUser(*row);
  }
  // Worked out anew instead of being set to Claimed, so the model tells the true state even when
  // nothing was paid. It goes to the model whether or not a cell still shows it.
  model->Set(model->Status, int(GetStateLevelReward(model->Level)));
}

}  // namespace tessaly::progression
