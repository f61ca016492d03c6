/*
 * Turns the distance between a tapped tile and the perfect line into a rating, then plays the
 * matching effect and pops up the streak. A tap runs through CheckNoteGoInLineAndShowPerfact,
 * which updates the streak before showing anything, because the display reads it. The streak is
 * also copied to the shared Counter, where the run controller looks it up for coin bonuses right
 * after the rating. Callers reach the component through the static instance, which is empty until
 * it has started.
 */
#include "gameplay/run/perfect_system.h"

#include <cmath>

#include "gameplay/board/in_game_ui_controller.h"
#include "platform/graphics/view.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

// The index after the digits 0 to 9, so EffectNumberSprite needs at least eleven entries or the
// at() in ShowStreak throws.
constexpr int kStreakSign = 10;
/// An online run has its score lower down, and so the rating too.
constexpr float kOnlineDrop = 0.55f;

}  // namespace

REGISTER_CLASS(PerfectSystem);

void PerfectSystem::Reflect(Type<PerfectSystem>& type) {
  type.Field("Effect_Cool", &PerfectSystem::Effect_Cool)
      .Field("Effect_Great", &PerfectSystem::Effect_Great)
      .Field("Effect_Perfect", &PerfectSystem::Effect_Perfect)
      .Field("EffectWowText", &PerfectSystem::EffectWowText)
      .Field("animScoreObj", &PerfectSystem::animScoreObj)
      .Field("EffectNumberSprite", &PerfectSystem::EffectNumberSprite)
      .Field("EffectNumberPos", &PerfectSystem::EffectNumberPos)
      .Field("numberComboAnim", &PerfectSystem::numberComboAnim);
}

void PerfectSystem::OnStarted() {
  instance = this;
  if (state::Session().playMode == state::GAME_PLAY_MODE::ONLINE) {
    animScoreObj->SetActive(false);
    EffectWowText->place.position.y -= kOnlineDrop;
  }
  if (state::Configs().EnablePolishActionPhase) {
    perfectDis = 240;
    greatDis = 720;
  }
  ClearEffect();
  // Any glyph can pop up in any slot of the streak.
  const auto [low, high] = numberComboAnim->ScaleRange();
  for (const Ref<Image>& slot : EffectNumberPos) View::Prepare(slot->GetNode(), low, high, EffectNumberSprite);
}

TabLineType PerfectSystem::CheckNoteGoInLineAndShowPerfact(const NoteSimple& note) {
  const float distance = std::abs(note.WorldY() + kRowHeight / 2 - InGameUIController::instance->PerfectLineY());
  // Both limits are inclusive and the narrower is tested first. With 200 and 500, a distance of
  // 200 is Perfect, 350 is Great and 501 is Normal.
  const TabLineType rating = distance <= perfectDis ? TabLineType::Perfect
                             : distance <= greatDis ? TabLineType::Great
                                                    : TabLineType::Normal;
  // A Great breaks the streak just as a Normal does.
  SetStreak(rating == TabLineType::Perfect ? perfectCount + 1 : 0);
  showEffect(rating);
  return rating;
}

// The single place that writes both copies, which keeps the count shown here and the one used for
// coins equal.
void PerfectSystem::SetStreak(int length) { state::Counter::perfect = perfectCount = length; }

void PerfectSystem::showEffect(TabLineType rating) {
  // Without this, the effect of the previous rating could stay on screen beside the new one.
  ClearEffect();
  const Ref<ParticleSystem>& effect = rating == TabLineType::Perfect ? Effect_Perfect
                                      : rating == TabLineType::Great ? Effect_Great
                                                                     : Effect_Cool;
  effect->GetNode().SetActive(true);
  effect->Play();
  // Passing 0 hides the digits of a streak that has just ended.
  ShowStreak(rating == TabLineType::Perfect ? perfectCount : 0);
}

void PerfectSystem::ClearEffect() {
  for (const Ref<ParticleSystem>& effect : {Effect_Cool, Effect_Great, Effect_Perfect}) {
    effect->Clear();
    effect->GetNode().SetActive(false);
  }
}

void PerfectSystem::ShowStreak(int combo) {
  HideNumbersRightAway();
  // A single perfect tap is not yet shown as a streak; the old digits are gone by now either way.
  if (combo < 2) return;
  const std::string digits = std::to_string(combo);
  // Slot 0 holds the sign, hence the <= on the digit count. A streak of 12 fills three slots:
  // sign, 1, 2. With only three slots, 123 shows the same.
  for (size_t slot = 0; slot < EffectNumberPos.size() && slot <= digits.size(); ++slot) {
    EffectNumberPos[slot]->sprite = EffectNumberSprite.at(slot == 0 ? kStreakSign : digits[slot - 1] - '0');
    EffectNumberPos[slot]->GetNode().SetActive(true);
  }
  numberAnim();
}

void PerfectSystem::HideNumbersRightAway() {
  for (const Ref<Image>& slot : EffectNumberPos) slot->GetNode().SetActive(false);
}

}  // namespace tessaly::gameplay
