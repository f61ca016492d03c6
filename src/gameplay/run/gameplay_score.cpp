// The run controller's points, best-score marker, stars and coins.
#include "gameplay/display/coin_effects.h"
#include "gameplay/display/game_play_background_effect.h"
#include "gameplay/display/game_progression.h"
#include "gameplay/run/gameplay.h"
#include "platform/canvas/label.h"
#include "player/player_data_service.h"
#include "state/constants/game_constant.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

using state::Counter;
using state::GameConstant::BUFFER_SCORE;
using state::GameConstant::SCORE_PERFECT;

// Needs the level's tiles in place, since the star thresholds come from their count. Adding zero
// points is how the display is redrawn, and it also raises onScoreChanged with 0, so listeners
// hear of the reset.
void Gameplay::ResetScore() {
  Counter::Clear();
  currentNumStar = coinBonus = 0;
  CalculateStarRecord();
  backgroundEffect->Init(0);
  IncreaseAndShowScore(0);
  SetupBestScoreNote();
}

void Gameplay::CalculateStarRecord() { starRecords = {GetTotalNotes(), GameProgression::ShowsOnlyCrowns()}; }

TabLineType Gameplay::PerfectSystemShow(const NoteSimple& note) {
  const Ref<PerfectSystem> judge = PerfectSystem::instance;
  const TabLineType rating = judge ? judge->CheckNoteGoInLineAndShowPerfact(note) : TabLineType::Normal;
  // The judge has just written the new streak to Counter::perfect, so this lookup has to follow
  // the rating.
  const auto bonus = coinComboBonusDic.find(Counter::perfect);
  // The insert succeeds once for each length, so reaching the same streak length again later in
  // the run pays nothing.
  if (bonus != coinComboBonusDic.end() && coinComboGot.insert(bonus->first).second) {
    coinBonus += bonus->second;
    coinEffect->ShowCoinComboBonusEffect(bonus->second);
  }
  return rating;
}

// Unlike IncreaseAndShowScore, this raises no onScoreChanged; a listener that needs tap points has
// to get them another way.
void Gameplay::IncreaseAndShowScoreWithTabLine(TabLineType rating) {
  switch (rating) {
    case TabLineType::Perfect:
      ++Counter::totalPerfect;
      Counter::score += SCORE_PERFECT;
      break;
    case TabLineType::Great:
      ++Counter::good;
      Counter::score += state::GameConstant::SCORE_GREAT;
      break;
    case TabLineType::Normal:
      ++Counter::bad;
      Counter::score += state::GameConstant::SCORE_COOL;
      break;
  }
  ShowScore();
}

void Gameplay::IncreaseAndShowScore(int points) {
  // TileFinished passes the best score minus the current one, which is negative when the player is
  // already past the record. Dropping it keeps the score from falling.
  if (points < 0) return;
  Counter::score += points;
  ShowScore();
  onScoreChanged.Raise(points);
}

void Gameplay::ShowScore() {
  anmScoreDisplay->Play("Pop");
  lbScoreDisplay->SetText(std::to_string(Counter::score));
}

void Gameplay::SetupBestScoreNote() {
  const auto record = player::PlayerDataService::Instance()->GetPlayerSongData(currentLevelData->songData->ID);
  bestScore = (record ? record->score : 0) / SCORE_PERFECT * SCORE_PERFECT;
  if (bestScore > 0) needCheckBestScore = true;
}

// Works over two calls: one finds that the record is within reach, the next puts the marker on its
// tile. A tile that is not Normal uses up the flag, but the estimate below sets it again, so the
// marker moves on to a later tile.
bool Gameplay::CheckIfBestScoreNote(songs::TileType type) {
  if (!needCheckBestScore) return false;
  if (std::exchange(nextNoteBest, false) && type == songs::TileType::Normal) {
    needCheckBestScore = false;
    return true;
  }
  // Tiles are made well before they are played, so this is a guess at the score by then.
  const int expected =
      bestScore > BUFFER_SCORE ? Counter::score + BUFFER_SCORE : (numTileGenerated + 1) * SCORE_PERFECT;
  // For a record of 10 perfect taps that is not above BUFFER_SCORE, tile index 9 gives (9 + 1)
  // taps and sets the flag, so index 10 carries the marker.
  nextNoteBest = expected >= bestScore;
  return false;
}

// Changes no speed. Callers raise numTileConsumed first, so the tile just played counts, and one
// call earns at most one star.
void Gameplay::TryIncreaseSpeed() {
  if (speedRamp.IsRunning() || !(currentSpeedMidi < maxRunSpeed)) return;
  if (!starRecords.IsDue(currentNumStar, numTileConsumed)) return;

  currentNumStar = Counter::AddVal(Counter::KeyStar, 1);
  onStarChange.Raise(currentNumStar);
  backgroundEffect->ChangeBackgroundByStar(currentNumStar);
  const auto bonus = coinStarBonusDic.find(currentNumStar);
  // The star counts in any mode, but its coins are paid in normal mode alone.
  if (state::Session().playMode == state::GAME_PLAY_MODE::NORMAL && bonus != coinStarBonusDic.end()) {
    coinBonus += bonus->second;
    progression->ShowCoinStarBonusEffect(currentNumStar, bonus->second);
  }
}

void Gameplay::CalcTilesToNextStarOrCrown() {
  const int percent = starRecords.PercentToNext(Counter::GetQuantity(Counter::KeyStar), numTileConsumed);
  Counter::AddVal(Counter::KeyPercenToNextStar, percent);
}

}  // namespace tessaly::gameplay
