// The tap tile, and the base of every other. The board pools them; a press rates the tile, scores it and sounds its
// notes.
#pragma once

#include "gameplay/board/board_metrics.h"
#include "gameplay/board/touch_cover.h"
#include "gameplay/run/perfect_system.h"
#include "platform/physics/box_collider.h"
#include "songs/level/tile_data.h"

namespace tessaly::gameplay {

enum class TypeNote { Short, Long, Start, Bonus };

/// What the run controller decides about a new tile.
struct TileSpawn {
  std::shared_ptr<songs::TileData> data;
  int tileIndex = 0;  ///< Counted over all passes.
  int column = 0;
  float y = 0;  ///< Of its base, on the board.
  int height = kRowHeight;
  int loop = 0;
  bool isBest = false;
};

class NoteSimple : public Component {
 public:
  static void Reflect(Type<NoteSimple>& type);

  virtual TypeNote Kind() const { return TypeNote::Short; }

  void SetupInPool(const Ref<Node>& root);
  /// Back to the pool, ready for another `Setup`.
  void Reset();
  /// Off the board at once, though it stays in the board's list until the scroll gets to it.
  void AddPool();
  virtual void Setup(const TileSpawn& spawn, const Ref<Node>& lineRoot);
  void SetResetColumn(int column);

  /// A tile that is not clickable only remembers the finger.
  virtual void Press(const Finger& touch);
  /// Each frame while the finger that pressed it stays down. No tile does anything with it.
  virtual void OnKeepTouch(const TouchCover& /*touch*/) {}
  /// Ends what a press began. Only a hold has anything to end.
  virtual void OnReleaseTouch() {}
  void ResetClickable() { isClickable = true; }
  /// Seconds until its notes sound: a tile tapped a little early waits until it would have reached the sync line.
  float GetTimeDelaySound() const;

  void SetNoteBestScore(bool marked = true);
  /// Adds the tile to the run's counters, once.
  void SetOnCompleteOutScene();
  /// True once: when the last touch first lies less than half a row below the tile.
  bool IsOverPerfectLine();

  const songs::TileData& Data() const { return *data; }
  int TileIndex() const { return tileIndex; }
  int GetIndexMidi() const { return data ? data->indexMidi : -1; }
  int GetMidiRound() const { return currentLoop; }
  int Column() const { return indexColumn; }
  int Height() const { return height; }
  bool IsDual() const { return data && data->subType == songs::TileType::Dual; }
  bool IsClickable() const { return isClickable; }
  bool GetFinish() const { return isFinish; }
  bool IsInPool() const { return inPool; }
  bool IsPlayable() const { return isClickable && !inPool; }
  bool IsBestScoreNote() const { return isBestScoreNote; }
  /// Whether a real finger pressed it.
  bool HasTouchCover() const { return touchCover && touchCover->phase != TouchPhase::Canceled; }
  Vec2 GetInGameTouchPos() const { return touchCover->gamePos; }

  /// Of its base. A pooled tile's board y is 0.
  float BoardY() const { return GetNode().place.position.y; }
  float WorldY() const { return GetNode().WorldPosition().y; }
  bool SpansY(float boardY) const { return BoardY() <= boardY && boardY <= BoardY() + float(height); }
  /// The board heights that must pass the miss line before the tile is missed, and before it is recycled.
  float GetTopHeightForPass() const { return BoardY() + GetDistanceAcceptPass(); }
  float GetTopHeightForReset() const { return BoardY() + float(height) + 400; }
  const Node& GetTransformCenterNote() const;

 protected:
  virtual float GetDistanceAcceptPass() const { return kRowHeight; }
  virtual void EffectWhenFinish();

  /// Marks the tile as played; false when it could not be.
  bool TakePress(const Finger& touch);
  /// Rates, scores and sounds a press.
  void Play();
  /// Makes the hit area larger than the tile, the more so the faster the run. Gives the height that it added.
  float SizeCollider();

  Ref<Image> sprite;
  Ref<BoxCollider> box;
  Vec2 colliderOffset{};
  std::shared_ptr<songs::TileData> data;
  int height = kRowHeight;
  bool isClickable = true;
  bool isFinish = false;

 private:
  void MoveToPool();
  void VibrateWhenTouch(TabLineType rating) const;
  float CalculateCorretTimeWithPerfectLine(float velocity, float syncLineY) const;
  void ChooseDuetVoice();
  void ShowTap() const;

  Ref<Node> bestScore, center_note, poolRoot;
  Ref<ParticleSystem> tapEffect;
  Finger touchCover;
  int tileIndex = 0;
  int indexColumn = 0;
  int currentLoop = 0;
  bool inPool = false;
  bool isBestScoreNote = false;
  bool bCheckNoteGoInLine = true;
  bool isSyncToServer = false;
};

}  // namespace tessaly::gameplay
