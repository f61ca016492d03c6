/*
 * Keeps a tip on the loading screen and changes it at a fixed interval. Enabling the component
 * starts a routine that draws a random tip, shows it, waits and draws again. Each draw also
 * reorders `tipDatas`, so a tip's index holds only until the next one.
 */
#include "gameplay/scene/loading_tips.h"

#include "core/localization/localization_manager.h"
#include "platform/time/random.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"

namespace tessaly::gameplay {
namespace {

/// The position of the tip about signing in. The last tip is about free videos.
constexpr int kSignInTip = 4;

}  // namespace

REGISTER_CLASS(LoadingTips);

void LoadingTipData::Reflect(Type<LoadingTipData>& type) {
  type.Field("showBlack", &LoadingTipData::showBlack)
      .Field("yOffet", &LoadingTipData::yOffet)
      .Field("sprite", &LoadingTipData::sprite)
      .Field("localiseId", &LoadingTipData::localiseId);
}

void LoadingTips::Reflect(Type<LoadingTips>& type) {
  type.Field("timeChangeTip", &LoadingTips::timeChangeTip)
      .Field("imgTip", &LoadingTips::imgTip)
      .Field("blackTip", &LoadingTips::blackTip)
      .Field("textTip", &LoadingTips::textTip)
      .Field("tipDatas", &LoadingTips::tipDatas);
}

void LoadingTips::OnEnabled() {
  if (!state::IsFirstRun()) StartRecycleTip();
}

void LoadingTips::StartRecycleTip() { StartRoutine(recycleTipIE()); }

Routine LoadingTips::recycleTipIE() {
  while (true) {
    RecycleTip();
    co_await Seconds(timeChangeTip);
  }
}

void LoadingTips::RecycleTip() {
  // A new round takes in the whole list, or all but its last entry while `EnableWatch1Video` is
  // on.
  if (remainingTip <= 0) remainingTip = int(tipDatas.size()) - (state::Configs().EnableWatch1Video ? 1 : 0);
  int pick = Random::Range(0, remainingTip);
  if (pick == kSignInTip && !state::RemoteConfigs().show_facebook_login) --pick;
  SetTip(pick);
  // Moves the shown tip out of the next draw's range. With 5 left and index 1 picked, 4 remain and
  // entries 1 and 4 trade places.
  if (--remainingTip > 0) std::swap(tipDatas[remainingTip], tipDatas[pick]);
}

void LoadingTips::SetTip(int id) {
  // A negative id becomes a huge `size_t`, so this one test refuses it too.
  if (size_t(id) >= tipDatas.size()) return;
  const LoadingTipData& tip = tipDatas[id];
  blackTip->GetNode().SetActive(tip.showBlack);
  textTip->SetText(core::LocalizationManager::GetTextByID(tip.localiseId));
  imgTip->sprite = tip.sprite;
  imgTip->SetNativeSize();
  imgTip->GetNode().place.position.y = tip.yOffet;
}

}  // namespace tessaly::gameplay
