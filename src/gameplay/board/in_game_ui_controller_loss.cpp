// How the board shows a missed tile or a wrong tap before it reports the loss.
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/animation/tween.h"
#include "platform/scene/templates.h"
#include "songs/sound/audio_effect_manager.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

/// Seconds.
constexpr float kMoveBack = 0.5f, kBlinkStep = 0.1f, kRedTileLife = 2;
constexpr int kBlinkSteps = 8;

void SoundTheMistake() {
  songs::AudioEffectManager::Instance()->PlayMissNote();
  songs::MidiPlayer::Instance()->StopAllNotes();
}

}  // namespace

// MoveCamToNote takes 0.5 s and is given only 0.4 here, so the blinking starts just before the
// camera arrives. The blinking runs beside this routine for 0.8 s, and the loss is reported 0.5 s
// into it.
Routine InGameUIController::RoutineGameOverByMissing(Ref<NoteSimple> tile) {
  SoundTheMistake();
  co_await Seconds(0.4f);
  MoveCamToNote(tile);
  co_await Seconds(0.4f);
  StartRoutine(EffectDieByMissing(tile));
  co_await Seconds(0.5f);
  ResetSyncLine();
  tile->ResetClickable();
  ReportLoss(tile);
}

Routine InGameUIController::EffectDieByMissing(Ref<NoteSimple> tile) {
  for (int step = 0; step < kBlinkSteps; ++step) {
    tile->GetNode().SetActive(step % 2 == 0);
    co_await Seconds(kBlinkStep);
  }
  // The last step, 7, is odd and leaves the tile hidden, so it is shown again here.
  tile->GetNode().SetActive(true);
}

void InGameUIController::GameOverByPressWrong(const TouchCover& touch) {
  gameplay->ChangeStatusToGameOver();
  StartRoutine(RoutineGameOverByPressWrong(touch));
}

Routine InGameUIController::RoutineGameOverByPressWrong(TouchCover touch) {
  GenerateNoteDie(touch);
  SoundTheMistake();
  co_await Seconds(0.4f);
  Ref<NoteSimple> due;
  // With fewer than two tiles the camera stays put and `due` stays empty. It is also empty when no
  // tile can be touched; the lowest tile is shown then, but the loss is still reported without a
  // tile.
  if (GetCountNoteActive() > 1) {
    due = GetLastNoteCanTouch();
    const Ref<NoteSimple> shown = due ? due : listNoteActive.front();
    MoveCamToNote(shown);
    ResetSyncLine();
    shown->ResetClickable();
    co_await Seconds(0.8f);
  }
  ReportLoss(due);
}

void InGameUIController::GenerateNoteDie(const TouchCover& touch) {
  const Vec2 point = GetRootPositionHit(touch);
  for (size_t i = listNoteActive.size(); i-- > 0;) {
    const NoteSimple& row = *listNoteActive[i];
    if (!row.SpansY(point.y)) continue;
    const Ref<NoteDie> red = Clone(templateDie, lineRoot);
    // Snaps to the left edge of the touched column: a point 2.6 tile widths along gives 2 widths.
    red->GetNode().place.position = {TruncateToInt(point.x / kTileWidth) * kTileWidth, row.BoardY()};
    red->Setup(row.Height());
    return red->GetNode().DestroyLater(kRedTileLife);
  }
}

void InGameUIController::MoveCamToNote(const Ref<NoteSimple>& tile) {
  Node& camera = noteCamera->GetNode();
  // Measured from the perfect line to half a row above the tile's base. With the base at 3, a row
  // height of 2 and the line at 7 this is -3, so the camera moves down by 3.
  const float offCentre = tile->WorldY() + kRowHeight / 2 - PerfectLineY();
  const Callback<> arrived(this, [tile] { onNoteMoveToPerfectLine.Raise(*tile); });
  Tween::MoveY(&camera, camera.place.position.y + offCentre, kMoveBack).OnComplete(arrived);
}

// An online match ends through OnlineDie alone. Otherwise an empty tile is reported as index 0 and
// time 0.
void InGameUIController::ReportLoss(const Ref<NoteSimple>& tile) {
  if (state::Session().playMode == state::GAME_PLAY_MODE::ONLINE) return OnlineDie();
  gameplay->ProcessGameOverEvent(tile ? tile->TileIndex() : 0, tile ? tile->Data().startTime : 0);
}

}  // namespace tessaly::gameplay
