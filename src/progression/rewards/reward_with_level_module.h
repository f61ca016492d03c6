// The gift cell among the catalog's songs: locked until its level, then claimed once, usually for a video.
#pragma once

#include "core/bus/message_bus.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "progression/tables/config_level_reward.h"
#include "ui/binding/binder_base.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::progression {

struct RewardWithLevelModel : ui::ObservableModel {
  static void Reflect(Type<RewardWithLevelModel>& type);

  int Level = 0;
  int Diamond = 0;
  int Coin = 0;
  int Status = 0;  ///< A `RewardLevelState`.
  std::string Command;
};

class RewardWithLevelModule : public ui::UIHostModule<RewardWithLevelModel> {
 public:
  static void Reflect(Type<RewardWithLevelModule>& type);

  void SetDataInstance(std::shared_ptr<RewardWithLevelModel> model) override;
  void UpdateUIWithStateReward(int state);
  void ClaimBtnTap();
  void TrackingVideoAdsClick();
  /// The gift stays claimable.
  void OnFailedWatchVideo() {}

  bool watchAd = true;

 private:
  using Model = std::shared_ptr<RewardWithLevelModel>;

  // The cell outlives the scene's bus, so it subscribes each time that it comes back.
  void OnEnabled() override;
  void OnDisabled() override;

  void UpdateLevel(const core::Message&);
  void UpdateTextLocalization(const core::Message&) { ShowText(); }
  void ShowText();
  void ApplyBG(float alpha);
  void ShowButton();
  /// Announces `ClaimLevelReward` and claims the gift that was tapped.
  static void OnFinishWatchVideo(const Model& model, const Ref<RewardWithLevelModule>& cell);
  /// Starts the claim of that gift.
  static void OnClaimLevelReward(const Model& model, const Ref<RewardWithLevelModule>& cell);
  /// By the time a video ends, the cell may show another gift or be gone.
  static Routine Claim(Model model, Ref<RewardWithLevelModule> cell);

  Ref<Node> openObj, tipsLocksObj, txtOpen, txtOpenWithAds, notifiObj;
  std::vector<std::shared_ptr<Sprite>> stateGift;  ///< Closed, and opened.
  std::vector<Ref<Image>> opacity;                 ///< What fades once claimed. The second is the gift.
  Ref<Label> commandText;
  int currentIDText = 0;
};

/// Shows a `RewardLevelState` in the gift cell on its node.
class LevelRewardBinder : public ui::ElementBinder<RewardWithLevelModule> {
 public:
  static void Reflect(Type<LevelRewardBinder>& type) {
    type.Base<BinderBase>().Field("status", &LevelRewardBinder::status);
  }

 private:
  void OnBind() override { Bind(status, &LevelRewardBinder::OnUpdateStatus); }
  void OnUpdateStatus(int state) { Target().UpdateUIWithStateReward(state); }

  ui::BindingField status{"int"};
};

}  // namespace tessaly::progression
