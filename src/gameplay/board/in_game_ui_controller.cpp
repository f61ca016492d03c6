/*
 * Keeps the tiles of a run in circulation. `Setup` fills two pools, and `CreateNewNote` takes a
 * tile out and appends it to the active list. `ProcessUpdate` raises the camera, lets `CheckTiles`
 * walk the list from its front, then returns spent tiles to their pools and asks `Gameplay` for a
 * new one in place of each. The list must stay in spawn order, because the walk and the searches
 * for the lowest and the last tile rely on it. `ResetForNewGame` takes all active tiles back.
 */
#include "gameplay/board/in_game_ui_controller.h"

#include <algorithm>

#include "core/util/vel_helpers.h"
#include "gameplay/run/gameplay.h"
#include "platform/animation/tween.h"
#include "platform/scene/templates.h"
#include "platform/time/random.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"

namespace tessaly::gameplay {
namespace {

/// Tiles of each kind that are made ahead of the run.
constexpr size_t maxCacheDefault = 6;

}  // namespace

REGISTER_CLASS(InGameUIController);

void InGameUIController::Reflect(Type<InGameUIController>& type) {
  type.Field("gameplay", &InGameUIController::gameplay)
      .Field("noteCamera", &InGameUIController::noteCamera)
      .Field("templateNoteSimple", &InGameUIController::templateNoteSimple)
      .Field("templateNoteMulti", &InGameUIController::templateNoteMulti)
      .Field("templateNoteBonus", &InGameUIController::templateNoteBonus)
      .Field("templateDie", &InGameUIController::templateDie)
      .Field("startObj", &InGameUIController::startObj)
      .Field("touchEffect", &InGameUIController::touchEffect)
      .Field("lineRoot", &InGameUIController::lineRoot)
      .Field("poolRoot", &InGameUIController::poolRoot)
      .Field("screenTouchPos", &InGameUIController::screenTouchPos)
      .Field("perfectLinePos", &InGameUIController::perfectLinePos)
      .Field("syncLine", &InGameUIController::syncLine)
      .Field("bottomRightLocation", &InGameUIController::bottomRightLocation)
      .Field("topLeftLocation", &InGameUIController::topLeftLocation)
      .Field("perfectLineEffectAnim", &InGameUIController::perfectLineEffectAnim)
      .Field("controls", &InGameUIController::controls);
}

void InGameUIController::Pool::Grow(const Ref<Node>& root) {
  const Ref<NoteSimple> tile = Clone(original, root);
  tile->GetNode().SetName(tileName);
  tile->SetupInPool(root);
  tiles.push_back(tile);
}

// An empty pool grows by one, so the caller always gets a tile. Tiles leave at the front and
// return at the back, which lets a returned one rest the longest before it is used again.
Ref<NoteSimple> InGameUIController::Pool::Pop(const Ref<Node>& root) {
  if (tiles.empty()) Grow(root);
  const Ref<NoteSimple> tile = tiles.front();
  tiles.pop_front();
  return tile;
}

// The pools get their templates here but no tiles yet; `Setup` fills them and so has to come
// later.
void InGameUIController::OnCreated() {
  poolNoteSimple = {templateNoteSimple, "simple_buffer", {}};
  poolNoteMulti = {templateNoteMulti, "multi_buffer", {}};
  noteTouchEffect = {noteCamera, touchEffect};
}

void InGameUIController::OnEnabled() {
  instance = this;
  Gameplay::onGameReady.Add(this, &InGameUIController::OnGameplayReady);
  gameplay->OnGameStarted.Add(this, &InGameUIController::OnGameplayStarted);
  startObj->GetNode().SetActive(false);
}

void InGameUIController::OnDisabled() {
  instance = nullptr;
  Gameplay::onGameReady.RemoveAll(this);
  // `onGameReady` is static, but this event belongs to the `Gameplay` object, which may already be
  // gone when the controller is disabled.
  if (gameplay) gameplay->OnGameStarted.RemoveAll(this);
}

void InGameUIController::OnFrame() {
  if (gameplay->CurrentGameStage() == Gameplay::GameState::Playing) ProcessWaitPressNotemulti();
}

void InGameUIController::OnGameplayReady() {
  if (state::GetTutorialStep() == state::TutorialStep::Playing) startObj->GetNode().SetActive(true);
  gameplayState = GameplayState::READY;
}

void InGameUIController::Setup() {
  core::VelHelpers::SetY(*syncLine, PerfectLineY());
  perfectLineEffectAnim->SetEnabled(state::Configs().EnablePolishActionPhase);
  CacheDefault();
  startObj->GetNode().SetParent(lineRoot);
  // Half a row is 240 units, so a line at 400 puts the start tile at 640.
  startObj->GetNode().place.position.y = perfectLinePos->LocalPosition().y + kRowHeight / 2;
  startObj->SetResetColumn(Random::Range(0, kColumns));
  touchEffect->PrepareArt();
}

// Tops each pool up to six and counts what is there: a pool of 4 gets 2 more, a full one none.
void InGameUIController::CacheDefault() {
  for (Pool* pool : {&poolNoteSimple, &poolNoteMulti}) {
    while (pool->tiles.size() < maxCacheDefault) pool->Grow(poolRoot);
  }
}

void InGameUIController::ResetForNewGame() {
  noteCamera->GetNode().place.position = {};
  startObj->ResetForNewGame();
  // The list is emptied before its old contents are walked, so it never holds a tile that is
  // already back in a pool. Bonus tiles have no pool and are destroyed, unless they are gone
  // already.
  for (const Ref<NoteSimple>& tile : std::exchange(listNoteActive, {})) PushToPool(*tile);
  for (const Ref<NoteBonus>& bonus : std::exchange(listBonusTiles, {})) {
    if (bonus) bonus->GetNode().Destroy();
  }
  dicTouchCover.clear();
  touchOnBg = false;
  noteTouchEffect.OnGameReset();
  gameplayState = GameplayState::LOADING;
}

void InGameUIController::CreateNewNote(const TileSpawn& spawn) {
  // The choice of pool has to match the one in `PushToPool`, which goes by the tile's kind;
  // otherwise a tile would come back under the wrong template.
  const Ref<NoteSimple> tile = spawn.data->type == songs::TileType::LongNote ? PopMulti() : PopSimple();
  tile->Setup(spawn, lineRoot);
  listNoteActive.push_back(tile);
}

// The caller has to take the tile out of `listNoteActive` itself. If it stayed there, the pool
// could hand it out again and the list would hold it twice.
void InGameUIController::PushToPool(NoteSimple& tile) {
  // No finger may go on holding, or waiting for, an object that is about to be another tile.
  std::erase_if(dicTouch, [&](const auto& held) { return held.second.Get() == &tile; });
  std::erase_if(LnoteMultiwaitpress, [&](const Ref<NoteMulti>& waiting) { return waiting.Get() == &tile; });
  noteTouchEffect.OnTouchUp(tile.GetNode());
  // The kind is read after this to find the pool, so a reset must leave it unchanged.
  tile.Reset();
  (tile.Kind() == TypeNote::Long ? poolNoteMulti : poolNoteSimple).tiles.emplace_back(&tile);
}

void InGameUIController::ProcessUpdate(float speed) {
  float& cameraY = noteCamera->GetNode().place.position.y;
  const float oldY = cameraY;
  cameraY += speed * Time::SmoothDelta();
  // Taken from the two positions and not from the speed, so it is the step the camera really made
  // after rounding.
  cacheDeltaMove = cameraY - oldY;

  recycled.clear();
  // On game over nothing is recycled: the tiles found so far stay in the active list, and
  // `recycled` is cleared at the next update.
  if (!CheckTiles()) return;
  // Done after the walk, because erasing tiles or adding new ones would upset the loop over the
  // list. Each tile removed asks for one successor.
  for (const Ref<NoteSimple>& tile : recycled) {
    std::erase(listNoteActive, tile);
    PushToPool(*tile);
    gameplay->GenerateNextTile();
  }
  if (state::Session().playMode == state::GAME_PLAY_MODE::ONLINE) SyncOnlineScore();
}

bool InGameUIController::CheckTiles() {
  // A tile counts as gone or missed only once its top is below the bottom of the view by the
  // configured margin. With the bottom at 0 and a margin of 200, a top at -150 still stands and
  // one at -210 does not.
  const float missLine = GetBottomPosition().y - state::Configs().distanOverByMissing;
  // A press may drop later tiles, and the last tile ends the game; neither changes the list itself.
  for (const Ref<NoteSimple>& tile : listNoteActive) {
    const bool atSyncLine = tile->GetTransformCenterNote().WorldPosition().y <= SyncLineY();
    // Reached again on each update for as long as the tile is in the list and the walk gets to it,
    // so `PlayBgAudio` has to bear repeated calls.
    if (atSyncLine) gameplay->PlayBgAudio(*tile);
    if (tile->GetFinish() || tile->IsInPool()) {
      const bool isGone = tile->GetTopHeightForReset() < missLine;
      // A tile marked as pooled is collected at any height, while a finished one stays until it
      // has left the view. The end of the round is judged by height alone.
      if (isGone || tile->IsInPool()) recycled.push_back(tile);
      if (isGone) OnTileGone(*tile);
    } else if (state::Session().autoPlay && atSyncLine) {
      // Tested before the miss below, so with auto-play on a tile at the line is pressed rather
      // than counted as lost.
      AutoPress(*tile);
    } else if (tile->GetTopHeightForPass() < missLine) {
      gameplay->ChangeStatusToGameOver();
      StartRoutine(RoutineGameOverByMissing(tile));
      // Ends the walk at the first missed tile, so one update cannot end the game twice.
      return false;
    } else {
      // The first tile still to be played stops the walk. Those behind it were spawned later and
      // wait for a later update, even if they are finished.
      break;
    }
  }
  return true;
}

void InGameUIController::OnTileGone(const NoteSimple& tile) {
  // The index counts from 0: of 100 notes, the one with index 99 closes the round. Endless mode
  // completes the round too but does not finish the level.
  if (tile.GetIndexMidi() + 1 != gameplay->GetTotalNotes()) return;
  gameplay->OnCompletedRoundMidi();
  if (!state::GameManager::Instance()->IsEndlessMode()) gameplay->FinishLevel(tile.TileIndex(), tile.Data().startTime);
}

void InGameUIController::AutoPress(NoteSimple& tile) {
  // Uses what finger 0 last covered, or null if it has no entry.
  const auto finger = dicTouchCover.find(0);
  tile.Press(finger == dicTouchCover.end() ? nullptr : finger->second);
  if (auto* hold = dynamic_cast<NoteMulti*>(&tile)) hold->OnShowUIWhenPress({});
}

void InGameUIController::PlayAutoGame() {
  startObj->GetNode().SetActive(false);
  gameplay->StartGame();
}

Ref<NoteSimple> InGameUIController::GetLastNoteGenerate() const {
  // Kept against a plainly wrong result: a tile dropped by the sync lies at the pool's origin, and a tile laid on it
  // would start below the view and be missed at once.
  for (size_t i = listNoteActive.size(); i-- > 0;) {
    // Searches from the newest tile backwards. Callers must expect null, which is the result when
    // the list is empty or holds only pooled tiles.
    if (!listNoteActive[i]->IsInPool()) return listNoteActive[i];
  }
  Log::Warning("Could return last generated note, returning null");
  return nullptr;
}

Ref<NoteSimple> InGameUIController::GetLowestTile() const {
  const auto found =
      std::ranges::find_if(listNoteActive, [](auto& tile) { return !tile->GetFinish() && !tile->IsInPool(); });
  return found == listNoteActive.end() ? nullptr : *found;
}

// Searches from the front, so the result is the earliest spawned tile that can be played, or null
// if there is none.
Ref<NoteSimple> InGameUIController::GetLastNoteCanTouch() const {
  const auto found = std::ranges::find_if(listNoteActive, [](auto& tile) { return tile->IsPlayable(); });
  return found == listNoteActive.end() ? nullptr : *found;
}

void InGameUIController::RemoveNoteActive(int index) {
  // An index outside the list throws here, before anything has changed.
  NoteSimple& tile = *listNoteActive.at(index);
  if (tile.IsBestScoreNote()) {
    tile.SetNoteBestScore(false);
    // The best-score mark must not vanish with its tile. Of five tiles, removing index 3 passes it
    // to index 4; removing index 4 leaves no successor, so `Gameplay` is told instead.
    index + 1 < GetCountNoteActive() ? listNoteActive[index + 1]->SetNoteBestScore() : gameplay->SetCheckBestScore();
  }
  // The list keeps its length, so the indices of other tiles stay valid; `CheckTiles` collects the
  // tile later.
  tile.AddPool();
}

void InGameUIController::RemoveOffscreenNote() {
  for (const Ref<NoteSimple>& tile : listNoteActive) {
    if (tile->WorldY() > topLeftLocation->WorldPosition().y) tile->AddPool();
  }
}

Ref<NoteBonus> InGameUIController::CreateBonusTile(BonusType type) {
  const Ref<NoteBonus> bonus = Clone(templateNoteBonus, lineRoot);
  bonus->GetNode().SetName("bonus");
  bonus->bonusType = type;
  return listBonusTiles.emplace_back(bonus);
}

void InGameUIController::MoveSyncLine(float worldY) {
  core::VelHelpers::SetY(*syncLine, worldY);
  ResetPerfectLinePos();
}

void InGameUIController::ResetSyncLine() {
  // Applies only while the line is fixed. When it can be moved, the sync line keeps the place that
  // `MoveSyncLine` gave it.
  if (!state::Session().isMovePerfectLine) syncLine->SetWorldPosition(perfectLinePos->WorldPosition());
}

void InGameUIController::ResetPerfectLinePos() {
  if (!state::Session().isMovePerfectLine) return;
  perfectLineEffectAnim->Play("Pulse");
  Preferences::SetString(state::PlayerPrefsName::PREF_PERFECT_LINE_POS,
                         core::VelHelpers::Vector3ToString(perfectLinePos->LocalPosition()));
  Preferences::SaveSoon();
}

void InGameUIController::ResetNornmalPerfectLine(bool isMovePerfectLine) {
  perfectLineEffectAnim->Stop();
  // The image is made transparent and its node left active, so the line's position can still be
  // read while it is hidden.
  perfectLinePos->Get<Image>()->SetAlpha(isMovePerfectLine ? 0 : 1);
  perfectLinePos->Find("effect_line")->SetActive(!isMovePerfectLine);
}

}  // namespace tessaly::gameplay
