/*
 * Flies a coin to a spot near the view's right edge and shows the amount there in digit sprites.
 * OnStarted places that spot and prepares the art ahead of a flight. Collect then moves the coin,
 * shows the amount, hides the coin and runs the caller's callback, which here puts the coin back.
 */
#include "gameplay/display/coin_effects.h"

#include "core/util/vel_helpers.h"
#include "platform/animation/tween.h"
#include "platform/graphics/view.h"

namespace tessaly::gameplay {
namespace {

constexpr float kFlightSeconds = 1.5f;

}  // namespace

REGISTER_CLASS(EffectCoin);
REGISTER_CLASS(ShowCoinEffect);

void EffectCoin::Reflect(Type<EffectCoin>& type) {
  type.Field("phase_1", &EffectCoin::phase_1)
      .Field("addSprite", &EffectCoin::addSprite)
      .Field("mainRendr", &EffectCoin::mainRendr)
      .Field("anm", &EffectCoin::anm)
      .Field("posXWithRatio", &EffectCoin::posXWithRatio);
}

void ShowCoinEffect::Reflect(Type<ShowCoinEffect>& type) {
  type.Field("effectCoinComboTran", &ShowCoinEffect::effectCoinComboTran)
      .Field("effectCoinCombo", &ShowCoinEffect::effectCoinCombo)
      .Field("TargetCamera", &ShowCoinEffect::TargetCamera);
}

void EffectCoin::OnShowEffect(int amount) {
  if (amount == 0 || amount >= 1000) return;
  bool hasSign = false;
  for (const Ref<Image>& slot : mainRendr) {
    // 37 fills the slots with 7, 3 and the plus sign; 5 gives 5, the plus sign and an empty slot,
    // which is disabled. The exchange lets the sign through only once.
    slot->sprite = amount > 0 ? phase_1.at(amount % 10) : !std::exchange(hasSign, true) ? addSprite : nullptr;
    slot->SetEnabled(slot->sprite != nullptr);
    amount /= 10;
  }
  GetNode().SetActive(true);
  anm->Play("Show");
}

void EffectCoin::SetupPos(float width, float /*height*/) {
  core::VelHelpers::SetX(GetNode(), width / 2 - posXWithRatio);
  isSetup = true;
}

void EffectCoin::Collect(const Ref<Node>& coin, int amount, Callback<> then) {
  coin->SetActive(true);
  const Callback<> arrived(this, [this, coin, amount, then] {
    OnShowEffect(amount);
    coin->SetActive(false);
    then();
  });
  // The goal is a local position, so the coin must share the effect's parent space to land on it.
  Tween::MoveLocal(coin, GetTransform().LocalPosition(), kFlightSeconds).OnComplete(arrived);
}

void EffectCoin::PrepareArt(const Node& coin) const {
  const auto [low, high] = anm->ScaleRange();
  View::Prepare(GetNode(), low, high);
  std::vector<std::shared_ptr<Sprite>> glyphs = phase_1;
  glyphs.push_back(addSprite);
  // A slot may show a digit or the sign, so each is prepared with the whole set.
  for (const Ref<Image>& slot : mainRendr) View::Prepare(slot->GetNode(), low, high, glyphs);
  View::Prepare(coin, 1, 1);
}

void ShowCoinEffect::OnStarted() {
  effectCoinCombo->SetupPos(TargetCamera->VisibleRect().Width(), TargetCamera->VisibleRect().Height());
  effectCoinCombo->PrepareArt(*effectCoinComboTran);
}

void ShowCoinEffect::ShowCoinComboBonusEffect(int totalBonus) {
  const Vec2 from = effectCoinComboTran->place.position;
  // Runs after Collect has hidden the coin, so its jump back isn't seen.
  const Callback<> goBack(this, [this, from] { effectCoinComboTran->place.position = from; });
  effectCoinCombo->Collect(effectCoinComboTran, totalBonus, goBack);
}

}  // namespace tessaly::gameplay
