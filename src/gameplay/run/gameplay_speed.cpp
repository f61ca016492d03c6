// The run controller's speed model.
#include <cmath>

#include "gameplay/board/board_metrics.h"
#include "gameplay/run/gameplay.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

void Gameplay::ResetSpeed() {
  speedRamp.Stop();
  const songs::LevelDataModel& level = *currentLevelData;
  const songs::SongDataModel& song = *level.songData;
  // Marker 0 has to stand above marker 1, or the length and the speeds derived from it turn
  // negative.
  tileLengthInUnit = tileMarkArray.at(0)->WorldPosition().y - tileMarkArray.at(1)->WorldPosition().y;

  // The denominator is an exponent of two, as in MIDI. At 120 BPM with 480 ticks to the quarter,
  // denominator 2 and 480 ticks per tile, this gives 2 * 480 * 4 / 4 / 480 = 2 tiles a second.
  float tilesPerSecond = level.BPM / 60 * float(level.tickPerQuarterNote) * 4 / std::exp2(float(level.denominator)) /
                         float(song.ticksPerTile);
  baseRunSpeed = ConvertTilePerSec2Speed(tilesPerSecond);
  coffSpeedStave = 1;
  if (IsScoreStringLevel()) {
    coffSpeedStave = baseRunSpeed = song.maxBPM / state::Configs().Stave2_GAME_DEFAULT_SPEED * 2;
    tilesPerSecond = 4;
  }
  CalculatorStartSpeedGame(baseRunSpeed);
  maxRunSpeed = baseRunSpeed * (song.maxBPM / level.BPM);
  baseLocalRunSpeed = tilesPerSecond * kRowHeight;
  speedRatio = 1;
  speedUp = speedDown = false;
}

void Gameplay::CaculateSpeed() {
  const float factor = GetScaleTableNotes(audioBackground->GetCurrentTimePlayed());
  // With a loop step of 0.25 and a table factor of 1, the third pass (currentLoop 2) runs at 1.5
  // times the start speed.
  currentSpeedMidi = startNoteSpeed * (factor + factor * (speedIncreaseToLoop * float(currentLoop)));
}

float Gameplay::GetPassTime() const {
  return audioBackground->GetCurrentTimePlayed() - currentLevelData->songData->startTimeAudio;
}

void Gameplay::SmoothIncreasingSpeed(float startSpeed, float targetSpeed, float duration, float timeStep) {
  speedRamp.Stop();
  speedRamp = SharedRoutines::Run(this, C_SmoothIncreasingSpeed(startSpeed, targetSpeed, duration, timeStep));
}

Routine Gameplay::C_SmoothIncreasingSpeed(float startSpeed, float targetSpeed, float duration, float timeStep) {
  // From 1 to 2 over 4 seconds in steps of 0.5, each step adds 0.125.
  const float increment = (targetSpeed - startSpeed) / duration * timeStep;
  currentSpeedMidi = startSpeed;
  // The small margin stops rounding in the sums from costing one more step.
  while (currentSpeedMidi + 0.00001f < targetSpeed) {
    co_await Seconds(timeStep);
    // Outside Playing the speed holds and the routine keeps waiting, so a pause delays the ramp
    // without ending it.
    if (currentState != GameState::Playing) continue;
    currentSpeedMidi += increment;
    speedRatio = currentSpeedMidi / baseRunSpeed;
  }
}

}  // namespace tessaly::gameplay
