#include "gameplay/board/sync_to_touch_ctrl.h"

#include <algorithm>
#include <cmath>

#include "core/util/vel_helpers.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

float GetTimeNote(const NoteSimple& note) {
  return Gameplay::instance->GetRealTimeAudioAfterScaleNotes(note.Data().startTime);
}

float TopOf(const NoteSimple& note) { return note.WorldY() + float(note.Height()); }

}  // namespace

REGISTER_CLASS(SyncToTouchCtrl);

void SyncToTouchCtrl::Reflect(Type<SyncToTouchCtrl>& type) { type.Field("topScreen", &SyncToTouchCtrl::topScreen); }

void SyncToTouchCtrl::OnEnabled() {
  // Never twice, however often the controller is enabled.
  Unsubscribe();
  Gameplay::onNoteTouch.Add(this, &SyncToTouchCtrl::OnNoteTouch);
  InGameUIController::onNoteMoveToPerfectLine.Add(this, &SyncToTouchCtrl::OnNoteMoveToPerfectLine);
}

void SyncToTouchCtrl::Unsubscribe() {
  Gameplay::onNoteTouch.Remove(this, &SyncToTouchCtrl::OnNoteTouch);
  InGameUIController::onNoteMoveToPerfectLine.Remove(this, &SyncToTouchCtrl::OnNoteMoveToPerfectLine);
}

void SyncToTouchCtrl::ProgressSync(const NoteSimple& note, bool getTimeNote) const {
  const Gameplay& run = *Gameplay::instance;
  InGameUIController& board = *InGameUIController::instance;
  if (!note.HasTouchCover() || run.CurrentGameStage() != Gameplay::GameState::Playing) return;
  const float touchY = note.GetInGameTouchPos().y;
  if (std::abs(board.SyncLineY() - touchY) <= state::Configs().distanceChangeSyncLine) return;

  board.MoveSyncLine(touchY);
  // The first tile of a pass starts the music, and so is in step with it.
  if (run.IsFirstOfPass(note.TileIndex()) || !run.GetCanSyncNoteWithAudio()) return;
  // Kept so that the tiles are not laid by a plainly wrong time: the track's time is taken from the start of the song
  // within it, and a track that is missing, or still waits for this very tile after a continue, stands still, so the
  // tapped tile's own time stands in for it.
  LayAgain(note, getTimeNote || !run.audioBackground->IsPlaying() ? GetTimeNote(note) : run.GetPassTime());
}

void SyncToTouchCtrl::LayAgain(const NoteSimple& tapped, float timeSync) const {
  Gameplay& run = *Gameplay::instance;
  InGameUIController& board = *InGameUIController::instance;
  float lowestFreeY = TopOf(tapped);
  const NoteSimple* lastKept = nullptr;
  bool isLastDual = false, hasDropped = false;

  for (int index = 0; index < board.GetCountNoteActive(); ++index) {
    NoteSimple& tile = *board.GetListNoteActive()[index];
    if (tile.GetFinish() || tile.IsInPool() || tile.GetMidiRound() != tapped.GetMidiRound()) continue;

    if (tile.WorldY() < topScreen->WorldPosition().y) {
      lowestFreeY = std::max(lowestFreeY, TopOf(tile));
    } else {
      const float y = tapped.WorldY() + (GetTimeNote(tile) - timeSync) * run.GetCurrentSpeed() / run.GetScaleToLoop();
      if (y < lowestFreeY) {
        if (lastKept) {
          Log::Info("Last RandomColumnIndex:: {} ::tileColumIndex: {}", lastKept->TileIndex(), lastKept->Column());
        }
        board.RemoveNoteActive(index);
        run.RemoveTileWhenSync();
        hasDropped = true;
        continue;
      }
      core::VelHelpers::SetY(tile.GetNode(), y);
      if (hasDropped && lastKept) {
        tile.SetResetColumn(Gameplay::RandomColumnIndex(*lastKept, tile, isLastDual));
        isLastDual = false;
      }
    }
    // Once two dual tiles have followed each other, the next dual tile goes beside the one before it.
    if (lastKept && lastKept->IsDual() && tile.IsDual()) isLastDual = true;
    lastKept = &tile;
  }

  if (!hasDropped || !lastKept) return;
  Log::Info("SetLastGeneratedTileColumn:: {}", lastKept->Column());
  run.SetLastGeneratedTileColumn(lastKept->Column());
}

}  // namespace tessaly::gameplay
