// The board's fingers: which tile a touch presses, holding and letting go, and telling a wrong tap from a harmless one.
#include <algorithm>
#include <cmath>

#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/canvas/canvas.h"
#include "platform/gui/gui.h"
#include "platform/host/screen.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

using GameState = Gameplay::GameState;

/// World units: the width of a touch, and how far from a tile's base it is forgiven.
constexpr float kTouchWidth = 0.001f, kNearMiss = 0.18f;
/// A tap beside a tile further up than this costs nothing.
constexpr int kGuardedTiles = 4;

}  // namespace

void InGameUIController::OnProcessInputControl() {
  if (!canTouch) return;
  for (const Touch& touch : Input::Touches()) {
    // Kept against a plainly wrong result: a tap on a developer window would also press a tile or end the run.
    if (touch.phase == TouchPhase::Began && Gui::Covers(touch.position)) continue;
    Finger& record = dicTouchCover[touch.fingerId];
    if (!record) record = std::make_shared<TouchCover>(touch.fingerId);
    record->position = touch.position;
    record->phase = touch.phase;
    // A copy, since a finger that lifts takes its record out of the map.
    ProcessControlTouch(Finger(record));
  }
  // Auto-play presses with this one.
  if (std::ranges::all_of(Input::Touches(), &Touch::IsOver) && !dicTouchCover.contains(0)) {
    dicTouchCover[0] = std::make_shared<TouchCover>();
  }
}

void InGameUIController::ProcessControlTouch(const Finger& touch) {
  if (gameplayState < GameplayState::READY) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      return OnTouchBegan(touch);
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      return OnHoldTouch(*touch);
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      return ResetTouch(*touch);
  }
}

void InGameUIController::OnTouchBegan(const Finger& touch) {
  // Kept against a plainly wrong result: a tap on the scene's own buttons would also play or resume the run below.
  if (IsOnControl(touch->position)) return;
  const Vec2 point = touch->gamePos = noteCamera->ScreenToWorld(touch->position);
  // Hit areas overlap, and the player meant the tile that is due.
  const Ref<BoxCollider> hit =
      OverlapArea(point, DiagonPointYWithSpeedNote(point), kTileMask,
                  [this](const BoxCollider& box) { return CanTouchNote(*box.Get<NoteSimple>()); });
  if (hit) {
    OnTileTouched(*hit->Get<NoteSimple>(), touch);
  } else if (OverlapPoint(point, kBackgroundMask)) {
    OnBackgroundTouched(touch);
  }
}

bool InGameUIController::IsOnControl(Vec2 screenPoint) const {
  return std::ranges::any_of(controls, [&](const Ref<Node>& control) {
    return control->IsActiveInHierarchy() &&
           control->WorldRect().Contains(Canvas::Of(*control)->ScreenToWorld(screenPoint));
  });
}

Vec2 InGameUIController::DiagonPointYWithSpeedNote(Vec2 corner) const {
  const state::GameConfigModel& configs = state::Configs();
  const float pace = InverseLerp(configs.startSpeedToOverlap, configs.maxSpeedOverlapRect, gameplay->GetSpeedNotes());
  return corner + Vec2(kTouchWidth, -configs.maxRectTouch * pace);
}

bool InGameUIController::CanTouchNote(const NoteSimple& tile) const {
  const auto first = std::ranges::find_if(listNoteActive, [](auto& note) { return note->IsPlayable(); });
  if (first == listNoteActive.end()) return false;
  if (*first == &tile) return true;
  if (!(*first)->IsDual()) return false;
  return (first != listNoteActive.begin() && first[-1] == &tile) ||
         (first + 1 != listNoteActive.end() && first[1] == &tile);
}

void InGameUIController::OnTileTouched(NoteSimple& tile, const Finger& touch) {
  if (tile.Kind() == TypeNote::Start) {
    if (gameplay->CurrentGameStage() != GameState::Playing) tile.Press(touch);
    return;
  }
  const bool waits = gameplay->CurrentGameStage() == GameState::Continue;
  if (!waits && !gameplay->IsRunning()) return;
  if (tile.Kind() == TypeNote::Bonus) return tile.Press(nullptr);
  // Kept against a plainly wrong result: the due pair's neighbour may be a played hold, whose bar would start again.
  if (!CanTouchNote(tile) || !tile.IsClickable()) return;

  PressTile(tile, touch);
  if (std::exchange(touchOnBg, false) || waits) gameplay->ContinueGame(tile);
}

void InGameUIController::PressTile(NoteSimple& tile, const Finger& touch) {
  tile.Press(touch);
  if (auto* hold = dynamic_cast<NoteMulti*>(&tile)) hold->OnShowUIWhenPress(GetRootPositionHit(*touch));
}

void InGameUIController::OnBackgroundTouched(const Finger& touch) {
  if (gameplay->IsRunning()) {
    if (CheckGameOver(touch)) GameOverByPressWrong(*touch);
  } else if (gameplay->CurrentGameStage() == GameState::Continue) {
    gameplay->StartGame();
    touchOnBg = true;
  }
}

Vec2 InGameUIController::GetRootPositionHit(const TouchCover& touch) {
  screenTouchPos->SetWorldPosition(noteCamera->ScreenToWorld(touch.position));
  return LastRootPosition();
}

bool InGameUIController::CheckGameOver(const Finger& touch) {
  const Vec2 point = GetRootPositionHit(*touch);
  const int column = TruncateToInt(touch->position.x) / (Screen::Width() / kColumns);
  for (int i = 0; i < std::min(kGuardedTiles, GetCountNoteActive()); ++i) {
    NoteSimple& tile = *listNoteActive[i];
    if (std::abs(touch->gamePos.y - tile.WorldY()) <= kNearMiss && tile.Column() == column && tile.IsClickable()) {
      if (auto* hold = dynamic_cast<NoteMulti*>(&tile)) {
        hold->posWaitTouch = touch->position;
        hold->touchWait = touch;
        LnoteMultiwaitpress.emplace_back(hold);
      } else {
        tile.Press(touch);
      }
      return false;
    }
    if (tile.SpansY(point.y)) {
      const float left = tile.GetNode().place.position.x;
      return (point.x < left || point.x > left + kTileWidth) && tile.IsClickable();
    }
  }
  return false;
}

void InGameUIController::ProcessWaitPressNotemulti() {
  std::erase_if(LnoteMultiwaitpress, [this](const Ref<NoteMulti>& tile) {
    if (noteCamera->ScreenToWorld(tile->posWaitTouch).y < tile->WorldY() || !tile->IsClickable()) return false;
    PressTile(*tile, tile->touchWait);
    return true;
  });
}

void InGameUIController::OnHoldTouch(const TouchCover& touch) {
  const auto held = dicTouch.find(touch.fingerId);
  if (held == dicTouch.end()) return;
  const Ref<NoteMulti> tile = held->second;
  if (tile->IsMoveCompleted()) ResetTouch(touch);
  tile->OnKeepTouch(touch);
  tile->IncreaseActiveHeight(cacheDeltaMove);
}

void InGameUIController::ResetTouch(const TouchCover& touch) {
  if (const auto held = dicTouch.extract(touch.fingerId)) held.mapped()->OnKeepTouchEnd();
  dicTouchCover.erase(touch.fingerId);
}

void InGameUIController::ClearCacheTouchForNote(const TouchCover& touch, const NoteMulti& tile) {
  const auto held = dicTouch.find(touch.fingerId);
  if (held != dicTouch.end() && held->second == &tile) dicTouch.erase(held);
}

}  // namespace tessaly::gameplay
