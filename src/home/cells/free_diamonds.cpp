/*
 * Offers a reward video for diamonds from the song list, the saga and the top bar. Every offer
 * goes through OfferVideo, which checks the limit, reports the click and hands the amount to
 * OnFinishWatchVideo for payment. FreeDiamondsItem takes the amount from the configuration when it
 * is created and passes it to the module's model, from which the module pays.
 */
#include "home/cells/free_diamonds.h"

#include "ads/ads_manager.h"
#include "core/bus/message_bus.h"
#include "core/localization/localization_manager.h"
#include "home/notices.h"
#include "player/player_data_service.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

using ads::AdsManager;
using state::TrackingVal::adsDiamondSaga;
using state::TrackingVal::adsDiamondSongList;
using state::TrackingVal::adsDiamondTopBar;

constexpr int kOfferText = 2012;

void ReportClick(const char* placement) { telemetry::AnalyticService::Instance()->VideoAds_Click_At(placement, ""); }
// These three only report a click and offer no video; OfferVideo makes its own report.
void TrackingOnVideoAdsClickSongList() { ReportClick(adsDiamondSongList); }
void TrackingVideoAdsClickTopbar() { ReportClick(adsDiamondTopBar); }
void TrackingOnVideoAdsSaga() { ReportClick(adsDiamondSaga); }

// The balance and the count change before the save, and the message goes out last, so listeners
// find the new balance.
void OnFinishWatchVideo(int diamonds) {
  player::PlayerDataService& player = *player::PlayerDataService::Instance();
  player.SetPlayerRubyPlus(diamonds);
  AdsManager::plusCountFreeDiamond();
  player.ForceSave(false, true);
  core::MessageBus::Annouce(core::MessageBusType::UserDataChanged);
}

/// A video that is not watched to its end gives nothing and leaves the day's count as it was.
void OnFailedWatchVideo() {}

void OfferVideo(const char* placement, int diamonds) {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  // At the limit the player hears the click and sees a notice, but no click is reported and no
  // video is requested.
  if (AdsManager::isMaxFreeDiamondCount()) return ShowNotice(kNoFreeDiamondsLeft);
  ReportClick(placement);
  // The callback holds only the number, so the payment does not depend on the cell that was
  // tapped.
  AdsManager::Instance()->ShowRewardVideoAds(
      false, ads::RewardType::Ruby, Unowned([diamonds] { OnFinishWatchVideo(diamonds); }), &OnFailedWatchVideo);
}

}  // namespace

REGISTER_CLASS(ItemFreeModel);
REGISTER_CLASS(ItemFreeModule);
REGISTER_CLASS(FreeDiamondsItem);

void ItemFreeModel::Reflect(Type<ItemFreeModel>& type) {
  type.Base<ObservableModel>().Property("RewardDiamond", &ItemFreeModel::RewardDiamond);
}

void ItemFreeModule::Reflect(Type<ItemFreeModule>& type) {
  type.Base<UIHostModule>()
      .Method("OnClickFreeDiamonds", &ItemFreeModule::OnClickFreeDiamonds)
      .Method("OnClickSaga", &ItemFreeModule::OnClickSaga)
      .Method("TrackingOnVideoAdsClickSongList", &TrackingOnVideoAdsClickSongList)
      .Method("TrackingVideoAdsClickTopbar", &TrackingVideoAdsClickTopbar)
      .Method("TrackingOnVideoAdsSaga", &TrackingOnVideoAdsSaga);
}

void ItemFreeModule::OnClickFreeDiamonds() { OfferVideo(adsDiamondSongList, DataInstance()->RewardDiamond); }

void ItemFreeModule::OnClickSaga() { OfferVideo(adsDiamondSaga, DataInstance()->RewardDiamond); }

void FreeDiamondsItem::Reflect(Type<FreeDiamondsItem>& type) {
  type.Field("descTxt", &FreeDiamondsItem::descTxt)
      .Field("itemFreeModule", &FreeDiamondsItem::itemFreeModule)
      .Method("OnClickFreeDiamonds", &FreeDiamondsItem::OnClickFreeDiamonds)
      .Method("OnClickFreeDiamondsTopBar", &FreeDiamondsItem::OnClickFreeDiamondsTopBar)
      .Method("TrackingOnVideoAdsClickSongList", &TrackingOnVideoAdsClickSongList)
      .Method("TrackingVideoAdsClickTopbar", &TrackingVideoAdsClickTopbar);
}

void FreeDiamondsItem::OnCreated() {
  FreeDiamond = state::Configs().RewardFreeDiamond;
  // If formatting gives no value, the label falls back to the unformatted text.
  if (descTxt)
    descTxt->SetText(core::LocalizationManager::FormatTextByID(kOfferText, FreeDiamond)
                         .value_or(core::LocalizationManager::GetTextByID(kOfferText)));
  if (!itemFreeModule) itemFreeModule = Get<ItemFreeModule>();
  // FreeDiamond is already set by now, so this component's own buttons still know their amount
  // without a module.
  if (!itemFreeModule) return Log::Error("Still can't found Item Free module");
  ItemFreeModel offer;
  offer.RewardDiamond = FreeDiamond;
  itemFreeModule->onChange(offer);
}

void FreeDiamondsItem::OnClickFreeDiamonds() { OfferVideo(adsDiamondSongList, FreeDiamond); }

void FreeDiamondsItem::OnClickFreeDiamondsTopBar() { OfferVideo(adsDiamondTopBar, FreeDiamond); }

}  // namespace tessaly::home
