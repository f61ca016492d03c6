/*
 * Gives the start and bonus tiles their own answers to a press, without the rating and notes of a
 * song tile. The start tile begins the run and hides itself; the bonus is handed to Gameplay, then
 * plays its effect and fades like a played tile.
 */
#include "gameplay/tiles/special_notes.h"

#include "gameplay/display/diamond_effect_controller.h"
#include "gameplay/run/run_reports.h"
#include "platform/animation/tween.h"
#include "state/tutorial_step.h"

namespace tessaly::gameplay {

REGISTER_CLASS(NoteStart);
REGISTER_CLASS(NoteBonus);
REGISTER_CLASS(NoteDie);

void NoteStart::Reflect(Type<NoteStart>& type) {
  type.Base<NoteSimple>()
      .Field("textStart", &NoteStart::textStart)
      .Field("loadingAnimation", &NoteStart::loadingAnimation);
}

void NoteDie::Reflect(Type<NoteDie>& type) { type.Field("sprite", &NoteDie::sprite); }

void NoteStart::Press(const Finger&) {
  // The finger is not kept, and a second press can't start the run again until the tile is made
  // clickable.
  if (!std::exchange(isClickable, false)) return;
  Gameplay::instance->StartGame();
  reports::TrackingSongPlay();
  GetNode().SetActive(false);
}

void NoteStart::ResetForNewGame() {
  // In other tutorial steps the node stays as visible or hidden as it was.
  if (state::GetTutorialStep() == state::TutorialStep::Playing) GetNode().SetActive(true);
  Tween::KillAll(sprite.Get());
  sprite->SetAlpha(0.5f);
  isFinish = false;
  isClickable = true;
}

void NoteStart::SetLoading(bool show) {
  // Ending the loading state also makes the tile clickable again, even if it had been pressed
  // before.
  isClickable = !show;
  if (textStart) textStart->SetActive(!show);
  loadingAnimation->SetActive(show);
}

void NoteBonus::Press(const Finger& touch) {
  if (!TakePress(touch)) return;
  Gameplay::instance->ProcessBonusTile(*this);
  DiamondEffectController::Instance()->PlayEffect(GetNode().WorldPosition());
  EffectWhenFinish();
}

}  // namespace tessaly::gameplay
