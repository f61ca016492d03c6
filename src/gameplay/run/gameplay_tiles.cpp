// The run controller's tiles: where each new one goes, and what follows when one is played or a pass ends.
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/playback/session.h"
#include "content_sdk/playback/session_manager.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/base/text.h"
#include "platform/time/random.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/backing/audio_native_player.h"
#include "songs/sound/audio_manager.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

using songs::TileType;

/// Board units: where a run's first tile stands before the configured start distance, and the rest between passes.
constexpr float kFirstTileY = 480, kPassGap = 8000;
/// Seconds. A shorter rest in the music leaves no gap between its tiles.
constexpr float MINIMUM_TIME_DIFFERENT = 0.05f;
constexpr float kTrackFadeSeconds = 3;
/// Levels written as score strings have a fixed scale, and ticks of a millisecond.
constexpr float kScoreStringUnitsPerSecond = 960;

/// Never the column of the tile before.
int NextColumn(int last, bool completesPair, bool besidePair) {
  if (completesPair) return (last + 2) % kColumns;
  if (besidePair) return (last + 1) % kColumns;
  const int column = Random::Range(0, kColumns);
  return column == last ? (column + Random::Range(1, 3)) % kColumns : column;
}

}  // namespace

void Gameplay::GenerateNextTile() {
  if (stopGenNote || listTilesData.empty()) return;
  TileSpawn spawn{.data = listTilesData[numTileGenerated % GetTotalNotes()], .tileIndex = numTileGenerated};
  if (spawn.tileIndex == 0) {
    spawn.y = kFirstTileY + float(state::Configs().startDistance);
  } else {
    Place(spawn);
    if (IsFirstOfPass(spawn.tileIndex)) {
      spawn.y += kPassGap;
      ++currMidiLoop;
    }
  }
  lastGeneratedTileColumn = spawn.column;
  spawn.height = HeightOf(*spawn.data);
  spawn.loop = currMidiLoop;
  spawn.isBest = CheckIfBestScoreNote(spawn.data->type);
  InGameUIController::instance->CreateNewNote(spawn);
  ++numTileGenerated;
}

void Gameplay::Place(TileSpawn& spawn) {
  const InGameUIController& board = *InGameUIController::instance;
  const bool isDual = spawn.data->subType == TileType::Dual;
  const bool followsDual = listTilesData[(spawn.tileIndex - 1) % GetTotalNotes()]->subType == TileType::Dual;
  const bool completesPair = isDual && followsDual && spawn.tileIndex - lastDualTileIndex > 1;
  if (completesPair) lastDualTileIndex = spawn.tileIndex;
  spawn.column = NextColumn(lastGeneratedTileColumn, completesPair, isDual || followsDual);

  const Ref<NoteSimple> last = board.GetLastNoteGenerate();
  if (!last) {
    spawn.y = board.GetTopPosition().y;
  } else if (completesPair && last->TileIndex() == spawn.tileIndex - 1) {
    spawn.y = last->BoardY();
  } else {
    const float end = last->Data().startTime + last->Data().duration;
    spawn.y = last->BoardY() + float(last->Height());
    if (spawn.data->startTime <= end + MINIMUM_TIME_DIFFERENT) return;
    spawn.y += (spawn.data->startTime - end) * (IsScoreStringLevel() ? kScoreStringUnitsPerSecond : baseLocalRunSpeed);
  }
}

int Gameplay::HeightOf(const songs::TileData& tile) const {
  if (tile.type != TileType::LongNote) return tile.score * kRowHeight;
  const float ticks = float(tile.durationInTicks);
  return RoundToInt(IsScoreStringLevel() ? ticks * kScoreStringUnitsPerSecond / 1000
                                         : ticks / float(currentLevelData->songData->ticksPerTile) * kRowHeight);
}

int Gameplay::RandomColumnIndex(const NoteSimple& lastTile, const NoteSimple& currentTile, bool isLastDual) {
  const bool lastDual = lastTile.IsDual(), currentDual = currentTile.IsDual();
  const int column = NextColumn(lastTile.Column(), lastDual && currentDual && !isLastDual, lastDual || currentDual);
  Log::Info("RandomColumnIndex:: {} ::tileColumIndex: {} ::lastDual: {} :curDual: {} ::isLastDual: {}",
            currentTile.TileIndex(), column, BoolText(lastDual), BoolText(currentDual), BoolText(isLastDual));
  return column;
}

void Gameplay::TileFinished(NoteSimple& note) {
  if (IsFirstOfPass(note.TileIndex())) {
    onFirstNoteTapped.Raise(note);
    if (state::GameManager::Instance()->isUsingLumo) OpenPlaybackSession();
  }
  ++numTileConsumed;
  TryIncreaseSpeed();
  if (note.IsBestScoreNote()) IncreaseAndShowScore(bestScore - state::Counter::score);
  onNoteTouch.Raise(note);
}

void Gameplay::RemoveTileWhenSync() {
  ++numTileConsumed;
  // Kept so that a tile dropped by the sync is no star lost, a plainly wrong result: it counts as played, so a star
  // that falls due on it is earned here, and the bar fills for it too.
  TryIncreaseSpeed();
  onRemoveSyncNote.Raise();
}

void Gameplay::OpenPlaybackSession() {
  const songs::SongDataModel& song = *currentLevelData->songData;
  const auto open = [&](auto&& player) {
    session = content_sdk::LumoSDK::Instance()->SessionManager()->NewSession(song.LumoId, song.audioURL, song.name,
                                                                             player, startTime);
  };
  const int playsOn = audioBackground->PlayAudioResult();
  if (playsOn == songs::AudioBGCtrl::kOnAudioSource) open(audioBackground->GetAudio());
  if (playsOn == songs::AudioBGCtrl::kOnNativePlayer) open(*audioBackground->GetAudioNativePlayer());
  if (!session) return;
  session->StartSession(currentPitch <= 1 ? "start_game" : "start_game_" + Replace(FloatText(currentPitch), ".", "_"));
}

void Gameplay::OnCompletedRoundMidi() {
  if (session) std::exchange(session, nullptr)->EndSession("stop_game");
  ++currentLoop;
  currentPitch = GetScaleToLoop();
  audioBackground->ChangeSpeed(currentPitch);
  songs::AudioManager::Instance()->SetCurrentLoop(currentLoop);
  if (currentLoop >= currentLevelData->songData->StopMp3InLoop) {
    canSyncNoteWithAudio = false;
    audioBackground->StopWithFadeVolume(kTrackFadeSeconds);
  }
  onGameLoop.Raise(currentLoop);
}

}  // namespace tessaly::gameplay
