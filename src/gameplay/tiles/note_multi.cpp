/*
 * Runs the hold tile from its setup to its release. A press scores at once like a tap, and from
 * then on the bar's height in cacheYHeight drives the tile. IncreaseActiveHeight raises that
 * height, called by OnFrame in auto play, and completes the hold when the bar reaches the top.
 * Completion pays the remaining points once; OnKeepTouchEnd puts out the glow and may silence the
 * notes still to come.
 */
#include "gameplay/tiles/note_multi.h"

#include <algorithm>

#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

/// The bar starts this far above the finger, and no lower than the second.
constexpr float kBarLead = 160, kShortestBar = 320;
constexpr float kHeadHeight = 48;
/// What the guide line leaves free at the tile's two ends together.
constexpr float kLineMargins = 260;
constexpr Vec2 kScoreLabelOffset{40, 90};

}  // namespace

REGISTER_CLASS(NoteMulti);

void NoteMulti::Reflect(Type<NoteMulti>& type) {
  type.Base<NoteSimple>()
      .Field("objActive", &NoteMulti::objActive)
      .Field("headSprite", &NoteMulti::headSprite)
      .Field("tailSprite", &NoteMulti::tailSprite)
      .Field("lineSprite", &NoteMulti::lineSprite)
      .Field("dot", &NoteMulti::dot)
      .Field("blinkEffect", &NoteMulti::blinkEffect)
      .Field("lbScoreLabel", &NoteMulti::lbScoreLabel);
}

std::string NoteMulti::GetScoreText(int score) { return fmt::format("+{}", score); }

// The base setup must run first: it sets the height read here, and it writes a collider offset
// whose y is then replaced by half the tile's length.
void NoteMulti::Setup(const TileSpawn& spawn, const Ref<Node>& lineRoot) {
  NoteSimple::Setup(spawn, lineRoot);
  const float length = float(height);
  box->offset.y = length / 2;
  sprite->GetNode().place.sizeDelta.y = length;
  // The clamp keeps a short tile from getting a negative line: a length of 600 leaves 340, a
  // length of 200 leaves 0.
  lineSprite->place.sizeDelta.y = std::max(length - kLineMargins, 0.f);
  lineSprite->SetActive(true);
  dot->SetActive(true);
  objActive->SetActive(false);
  blinkEffect->SetActive(false);

  // PrepareArt works on the current text, so the text has to be set before it.
  lbScoreLabel->SetText(GetScoreText(data->score));
  lbScoreLabel->PrepareArt();
  lbScoreLabel->GetNode().place.position = kScoreLabelOffset + Vec2(0, length);
  lbScoreLabel->GetNode().SetActive(false);

  // Tiles are reused, so the progress of the last hold is cleared here; a stale isMoveComplete
  // would stop auto play from growing the bar.
  isMoveComplete = isActiveAuto = false;
  cacheYHeight = 0;
  touchWait = nullptr;
  posWaitTouch = {};
}

void NoteMulti::Press(const Finger& touch) {
  if (!TakePress(touch)) return;
  InGameUIController& board = *InGameUIController::instance;
  isMoveComplete = false;
  if (touch) board.CacheTouchForNote(*touch, *this);
  Play();
  isActiveAuto = state::Session().autoPlay;
  blinkEffect->SetActive(true);
  if (touch && !isActiveAuto) board.TouchEffects().OnTouchDown(GetNode(), *touch);
}

void NoteMulti::OnShowUIWhenPress(Vec2 point) {
  // With the base at 1000, a finger at 1300 gives 460, while one at 1100 gives 260 and is raised
  // to 320.
  cacheYHeight = std::max(point.y + kBarLead - BoardY(), kShortestBar);
  SetupActiveHeight();
  objActive->SetActive(true);
}

void NoteMulti::OnFrame() {
  // Without a finger to follow, the bar grows by the distance that the board moved.
  if (isActiveAuto && !isMoveComplete) IncreaseActiveHeight(InGameUIController::instance->DeltaMove());
}

void NoteMulti::IncreaseActiveHeight(float addY) {
  if (!Gameplay::instance->IsRunning()) return;
  cacheYHeight += addY;
  SetupActiveHeight();
  if (cacheYHeight >= float(height)) OnReleaseTouch();
}

void NoteMulti::SetupActiveHeight() {
  // The bar may overshoot in its last step, so it is capped at the tile's height; the head sits on
  // top of what remains for the tail.
  const float neck = std::min(cacheYHeight, float(height)) - kHeadHeight;
  tailSprite->place.sizeDelta.y = neck;
  headSprite->place.position.y = neck;
}

void NoteMulti::OnReleaseTouch() {
  // Later calls end here, so the rest of the score is paid once for each setup or press.
  if (std::exchange(isMoveComplete, true)) return;
  lbScoreLabel->GetNode().SetActive(true);
  // Play has already scored the press on its own. For a score of 3 the label reads "+3" and this
  // adds 2.
  Gameplay::instance->IncreaseAndShowScore(data->score - 1);
  EffectWhenFinish();
  blinkEffect->SetActive(false);
}

void NoteMulti::EffectWhenFinish() {
  for (const Ref<Node>& part : {objActive, lineSprite, dot}) part->SetActive(false);
  NoteSimple::EffectWhenFinish();
}

void NoteMulti::OnKeepTouchEnd() {
  blinkEffect->SetActive(false);
  InGameUIController::instance->TouchEffects().OnTouchUp(GetNode());
  // This is 1 for a full bar, 0.5 with half a row left, and negative with more than a row left. An
  // early release thus falls below the configured share more easily the more of the tile remains.
  const float shareOfLastRow = 1 - (float(height) - cacheYHeight) / kRowHeight;
  if (!isMoveComplete && shareOfLastRow < state::Configs().PercentStopSoundNoteMultiLess) CancelUnplayedNotes();
}

void NoteMulti::CancelUnplayedNotes() const {
  if (data->notes.empty()) return;
  const auto instrument = songs::FindInstrument(data->notes.front()->instrumentName);
  if (instrument && instrument->StopTouchUp) songs::MidiPlayer::Instance()->StopNotes(TileIndex());
}

}  // namespace tessaly::gameplay
