// The board. Its tiles stand still and its camera climbs over them. It reads the fingers, finds the tile that was
// missed, recycles those that have gone by, and shows the player the mistake that ended a run. Which tiles come, and
// where, is the run controller's business.
#pragma once

#include <deque>
#include <map>

#include "gameplay/tiles/note_multi.h"
#include "gameplay/tiles/note_touch_effect.h"
#include "gameplay/tiles/special_notes.h"

namespace tessaly::gameplay {

class Gameplay;

/// Touches count from `READY` on.
enum class GameplayState { FINISHED, LOADING, READY, PLAYING };

class InGameUIController : public Component {
 public:
  using Tiles = std::vector<Ref<NoteSimple>>;

  static void Reflect(Type<InGameUIController>& type);

  /// Empty unless a board is enabled.
  static inline Ref<InGameUIController> instance;
  /// The camera has come back to the tile at which a run was lost.
  static inline Event<NoteSimple&> onNoteMoveToPerfectLine;

  // For the run controller.
  /// Once for the scene.
  void Setup();
  void ResetForNewGame();
  void CreateNewNote(const TileSpawn& spawn);
  void OnProcessInputControl();
  /// Scrolls by one frame at `speed` units a second.
  void ProcessUpdate(float speed);
  void PlayAutoGame();

  // Tiles.
  /// From the bottom up. Played tiles stay until they are well out of sight, and dropped ones until their turn.
  const Tiles& GetListNoteActive() const { return listNoteActive; }
  int GetCountNoteActive() const { return int(listNoteActive.size()); }
  /// Each of these three passes over dropped tiles, and may be empty.
  Ref<NoteSimple> GetLastNoteGenerate() const;
  Ref<NoteSimple> GetLowestTile() const;
  Ref<NoteSimple> GetLastNoteCanTouch() const;
  /// Only the lowest playable tile may be pressed, or its neighbour when it is one of a pair.
  bool CanTouchNote(const NoteSimple& tile) const;
  /// Drops the tile at that place in the list, and hands its best-score marker on.
  void RemoveNoteActive(int index);
  /// Drops every tile that has not come into view.
  void RemoveOffscreenNote();
  Ref<NoteBonus> CreateBonusTile(BonusType type);

  // Fingers.
  void CacheTouchForNote(const TouchCover& touch, NoteMulti& tile) { dicTouch[touch.fingerId] = &tile; }
  void ClearCacheTouchForNote(const TouchCover& touch, const NoteMulti& tile);
  /// On the board.
  Vec2 GetRootPositionHit(const TouchCover& touch);
  Vec2 LastRootPosition() const { return screenTouchPos->LocalPosition(); }
  NoteTouchEffectManagement& TouchEffects() { return noteTouchEffect; }
  void GameOverByPressWrong(const TouchCover& touch);

  // Lines. Taps are rated against the perfect line; the sync line follows where the player really taps.
  float PerfectLineY() const { return perfectLinePos->WorldPosition().y; }
  float SyncLineY() const { return syncLine->WorldPosition().y; }
  float GetPerfectLinePosYInScreen() const { return noteCamera->WorldToScreen(perfectLinePos->WorldPosition()).y; }
  void MoveSyncLine(float worldY);
  void ResetSyncLine();
  void ShowSyncLine(bool isShow) { syncLine->Get<Image>()->SetEnabled(isShow); }
  void ResetNornmalPerfectLine(bool isMovePerfectLine);

  /// The edges of the view, on the board.
  Vec2 GetBottomPosition() const { return ToBoard(bottomRightLocation->WorldPosition()); }
  Vec2 GetTopPosition() const { return ToBoard(topLeftLocation->WorldPosition()); }
  /// How far the camera climbed in the last scroll.
  float DeltaMove() const { return cacheDeltaMove; }

  GameplayState gameplayState = GameplayState::FINISHED;
  bool canTouch = true;
  Ref<Camera> noteCamera;

 private:
  /// Tiles of one kind that wait to be used again.
  struct Pool {
    void Grow(const Ref<Node>& root);
    Ref<NoteSimple> Pop(const Ref<Node>& root);

    Ref<NoteSimple> original;
    const char* tileName = "";
    std::deque<Ref<NoteSimple>> tiles;
  };
  /// What an online match is told of this player.
  enum class SyncStatus { Playing = 1, Dead = 2 };

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnGameplayReady();
  void OnGameplayStarted() { gameplayState = GameplayState::PLAYING; }

  Vec2 ToBoard(Vec2 worldPoint) const { return lineRoot->ToWorld().Inverse().Point(worldPoint); }
  void CacheDefault();
  void PushToPool(NoteSimple& tile);
  /// A tap or a hold tile from its pool, which makes another when it has none left.
  Ref<NoteSimple> PopSimple() { return poolNoteSimple.Pop(poolRoot); }
  Ref<NoteSimple> PopMulti() { return poolNoteMulti.Pop(poolRoot); }
  /// Fills `recycled`; false when a tile was missed.
  bool CheckTiles();
  void OnTileGone(const NoteSimple& tile);
  void AutoPress(NoteSimple& tile);
  void ResetPerfectLinePos();

  // in_game_ui_controller_input.cpp
  void ProcessControlTouch(const Finger& touch);
  void OnTouchBegan(const Finger& touch);
  void OnTileTouched(NoteSimple& tile, const Finger& touch);
  void OnBackgroundTouched(const Finger& touch);
  bool IsOnControl(Vec2 screenPoint) const;
  Vec2 DiagonPointYWithSpeedNote(Vec2 corner) const;
  /// Whether a tap on the background is a wrong one. A near miss presses its tile instead.
  bool CheckGameOver(const Finger& touch);
  void PressTile(NoteSimple& tile, const Finger& touch);
  void OnHoldTouch(const TouchCover& touch);
  void ResetTouch(const TouchCover& touch);
  void ProcessWaitPressNotemulti();

  // in_game_ui_controller_loss.cpp
  Routine RoutineGameOverByMissing(Ref<NoteSimple> tile);
  Routine RoutineGameOverByPressWrong(TouchCover touch);
  Routine EffectDieByMissing(Ref<NoteSimple> tile);
  void GenerateNoteDie(const TouchCover& touch);
  void MoveCamToNote(const Ref<NoteSimple>& tile);
  void ReportLoss(const Ref<NoteSimple>& tile);

  // in_game_ui_controller_online.cpp
  void SyncOnlineScore();
  void CallSync(SyncStatus gameStatus);
  void OnlineDie();

  Ref<Gameplay> gameplay;
  Ref<NoteSimple> templateNoteSimple, templateNoteMulti;
  Ref<NoteBonus> templateNoteBonus;
  Ref<NoteDie> templateDie;
  Ref<NoteStart> startObj;
  Ref<NoteTouchEffect> touchEffect;
  Ref<Node> lineRoot, poolRoot;
  Ref<Node> screenTouchPos, perfectLinePos, syncLine, bottomRightLocation, topLeftLocation;
  Ref<Animator> perfectLineEffectAnim;
  /// Buttons over the board. A finger that lands on one is not the board's.
  std::vector<Ref<Node>> controls;

  Tiles listNoteActive, recycled;
  Pool poolNoteSimple, poolNoteMulti;
  std::vector<Ref<NoteBonus>> listBonusTiles;
  NoteTouchEffectManagement noteTouchEffect;

  /// By finger id: its record, and the tile that it holds.
  std::map<int, Finger> dicTouchCover;
  std::map<int, Ref<NoteMulti>> dicTouch;
  std::vector<Ref<NoteMulti>> LnoteMultiwaitpress;
  /// A tap on the background has started the board again, and the music waits for the next tile.
  bool touchOnBg = false;

  float cacheDeltaMove = 0;
  double lastUpdateSync = 0;  ///< Real seconds.
};

}  // namespace tessaly::gameplay
