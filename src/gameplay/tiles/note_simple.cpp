/*
 * Carries a pooled tile through its life: Setup puts it on a lane, one press plays it, and Reset
 * makes it ready for reuse. TakePress guards that press by clearing isClickable, so repeated
 * touches don't score again. Play then rates the tile, scores it and sends its notes to the MIDI
 * player, with a delay that can hold back an early tap. Derived tiles reuse these steps and
 * replace the press or the finishing look.
 */
#include "gameplay/tiles/note_simple.h"

#include <algorithm>

#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/animation/tween.h"
#include "songs/sound/midi_player.h"
#include "state/constants/game_constant.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

constexpr float BASE_COLLIDER_WIDTH = 280, MAX_COLLIDER_EXPAND = 1.2f, MAX_COLLIDER_ADDITIONAL_SIZE = 240;
/// A played tile flashes white and stays as a pale pane.
constexpr float kFlashAlpha = 0.8f, kPlayedAlpha = 0.25f, kFadeSeconds = 0.2f;

}  // namespace

REGISTER_CLASS(NoteSimple);

void NoteSimple::Reflect(Type<NoteSimple>& type) {
  type.Field("sprite", &NoteSimple::sprite)
      .Field("bestScore", &NoteSimple::bestScore)
      .Field("center_note", &NoteSimple::center_note)
      .Field("box", &NoteSimple::box)
      .Field("colliderOffset", &NoteSimple::colliderOffset)
      .Field("tapEffect", &NoteSimple::tapEffect);
}

void NoteSimple::SetupInPool(const Ref<Node>& root) {
  poolRoot = root;
  Reset();
}

void NoteSimple::Reset() {
  MoveToPool();
  // A reset may cut short the blinking of a missed tile.
  GetNode().SetActive(true);
  // Setup leaves isSyncToServer alone, so a tile has to pass through here before
  // SetOnCompleteOutScene can count it again.
  isSyncToServer = isFinish = false;
  isClickable = true;
}

void NoteSimple::AddPool() {
  // This flag makes IsPlayable false even when the tile was never pressed and is still clickable.
  inPool = true;
  MoveToPool();
}

void NoteSimple::MoveToPool() {
  GetNode().SetParent(poolRoot);
  GetNode().place.position = {};
}

void NoteSimple::Setup(const TileSpawn& spawn, const Ref<Node>& lineRoot) {
  data = spawn.data;
  tileIndex = spawn.tileIndex;
  currentLoop = spawn.loop;
  // The spawn's height counts for holds alone; other kinds take one row. It must be set before
  // SizeCollider reads it below.
  height = Kind() == TypeNote::Long ? spawn.height : kRowHeight;
  inPool = isFinish = bCheckNoteGoInLine = false;
  isClickable = true;
  SetNoteBestScore(spawn.isBest);

  GetNode().SetParent(lineRoot);
  GetNode().place.position.y = spawn.y;
  SetResetColumn(spawn.column);
  // Most of the margin lies above the tile, where a late finger lands.
  box->offset = colliderOffset + Vec2(0, SizeCollider() * 0.25f);

  // A fade from the tile's last use could still be running and would pull the fresh colour back
  // towards the played look.
  Tween::KillAll(sprite.Get());
  sprite->color = Color::White();
  sprite->gradientEnabled = true;
  if (tapEffect) tapEffect->Clear();
}

// At a ratio of 1.1 the width is 308 and the extra height 24 plus ADDY_SIMPLE. At 1.5 the width
// stops at 336 and the speed part is 120, which itself stops at 240 from a ratio of 2. A ratio
// between 0 and 1 makes that part negative, and one of 0 or less keeps the base width with no
// extra.
float NoteSimple::SizeCollider() {
  const float ratio = Gameplay::instance->GetSpeedRatio();
  float width = BASE_COLLIDER_WIDTH, extra = 0;
  if (ratio > 0) {
    width *= std::min(ratio, MAX_COLLIDER_EXPAND);
    extra = std::min(ratio - 1, 1.f) * MAX_COLLIDER_ADDITIONAL_SIZE + state::GameConstant::ADDY_SIMPLE;
  }
  box->size = {width, float(height) + extra};
  return extra;
}

void NoteSimple::SetResetColumn(int column) {
  indexColumn = column;
  GetNode().place.position.x = float(kTileWidth * column);
}

void NoteSimple::Press(const Finger& touch) {
  if (!TakePress(touch)) return;
  Play();
  EffectWhenFinish();
}

bool NoteSimple::TakePress(const Finger& touch) {
  touchCover = touch;
  // Reading and clearing the flag in one step lets the first press through and turns away the
  // next, until Setup, Reset or ResetClickable allows another.
  if (!std::exchange(isClickable, false)) return false;
  isFinish = true;
  return true;
}

// The order matters: the rating feeds both the score and the vibration, and ChooseDuetVoice may
// replace the notes that are played right after it.
void NoteSimple::Play() {
  Gameplay& run = *Gameplay::instance;
  const TabLineType rating = run.PerfectSystemShow(*this);
  run.IncreaseAndShowScoreWithTabLine(rating);
  run.TileFinished(*this);
  VibrateWhenTouch(rating);
  ChooseDuetVoice();
  songs::MidiPlayer::Instance()->PlayPianoNotes(tileIndex, data->notes, run.GetCurrentPitch(),
                                                run.GetScaleMidi(data->startTime) * Gameplay::coffSpeedStave,
                                                GetTimeDelaySound());
  ShowTap();
}

void NoteSimple::VibrateWhenTouch(TabLineType rating) const {
  using enum state::HapticState;
  if (!state::Configs().EnableHaptic) return;
  const state::HapticState when = state::Configs().hapticState;
  // PERFECT asks for a perfect rating, while ON ignores the rating and picks out holds and dual
  // tiles.
  if (when == ALWAYS || (when == PERFECT && rating == TabLineType::Perfect) ||
      (when == ON && (Kind() == TypeNote::Long || IsDual()))) {
    state::GameManager::Instance()->Vibrate();
  }
}

void NoteSimple::ChooseDuetVoice() {
  if (data->duetNode == 0 || data->notes.empty()) return;
  songs::Duets& duets = Gameplay::instance->CachedLevelData()->dicDuetNote;
  const auto duet = duets.find(data->notes.front()->indexId);
  if (duet == duets.end()) return;
  // The choice is written into the shared tile data, so other holders of that data see it too. An
  // empty choice keeps the present notes.
  if (songs::NoteList notes = duet->second.GetSuiableSoundPlay(); !notes.empty()) data->notes = std::move(notes);
}

float NoteSimple::GetTimeDelaySound() const {
  const float speed = Gameplay::instance->GetCurrentSpeed();
  return data->soundDelay + CalculateCorretTimeWithPerfectLine(speed, InGameUIController::instance->SyncLineY());
}

float NoteSimple::CalculateCorretTimeWithPerfectLine(float velocity, float syncLineY) const {
  // A tile 100 units above the line at a speed of 1000 waits 0.1 seconds. One on or below the
  // line, or higher than the smaller of the two configured distances, sounds without this wait.
  const float early = WorldY() - syncLineY;
  const float furthest = std::min(state::Configs().distanceForMiniSync, state::Configs().distanceChangeSyncLine);
  return Gameplay::instance->GetCanSyncNoteWithAudio() && early > 0 && early <= furthest ? early / velocity : 0;
}

void NoteSimple::ShowTap() const {
  if (!tapEffect) return;
  Node& effect = tapEffect->GetNode();
  // GetInGameTouchPos dereferences the finger, so it may be called only after this check.
  if (HasTouchCover()) {
    effect.SetWorldPosition(GetInGameTouchPos());
  } else {
    effect.place.position = {kTileWidth / 2, kRowHeight / 2};
  }
  tapEffect->Play();
}

void NoteSimple::EffectWhenFinish() {
  sprite->gradientEnabled = false;
  sprite->SetAlpha(kFlashAlpha);
  Tween::Fade(sprite, kPlayedAlpha, kFadeSeconds);
}

void NoteSimple::SetNoteBestScore(bool marked) {
  isBestScoreNote = marked;
  if (bestScore) bestScore->SetActive(marked);
}

void NoteSimple::SetOnCompleteOutScene() {
  if (!std::exchange(isSyncToServer, true)) state::Counter::AddNote(std::to_string(tileIndex), data->score);
}

bool NoteSimple::IsOverPerfectLine() {
  if (bCheckNoteGoInLine) return false;
  // The result is stored as it is returned: once true, it makes later calls return false until
  // Setup clears it.
  return bCheckNoteGoInLine = InGameUIController::instance->LastRootPosition().y - BoardY() > -kRowHeight / 2;
}

// A tile without a centre node logs an error and gives its own node, so callers still get a valid
// reference.
const Node& NoteSimple::GetTransformCenterNote() const {
  if (center_note) return *center_note;
  Log::Error("{} : cant find center note !", tileIndex);
  return GetNode();
}

}  // namespace tessaly::gameplay
