// The hold tile. Its press scores like a tap; a bar then grows under the finger, and pays the rest when it reaches the
// top. Letting go early loses only that rest.
#pragma once

#include "gameplay/tiles/note_simple.h"
#include "gameplay/tiles/numeric_sprite.h"

namespace tessaly::gameplay {

class NoteMulti : public NoteSimple {
 public:
  static void Reflect(Type<NoteMulti>& type);

  TypeNote Kind() const override { return TypeNote::Long; }
  void Setup(const TileSpawn& spawn, const Ref<Node>& lineRoot) override;
  void Press(const Finger& touch) override;

  /// Starts the bar a little above a point of the board.
  void OnShowUIWhenPress(Vec2 point);
  /// Does nothing while the board stands still.
  void IncreaseActiveHeight(float addY);
  /// The finger has left, or the hold is complete.
  void OnKeepTouchEnd();

  bool IsMoveCompleted() const { return isMoveComplete; }
  /// The points that the label over the tile promises.
  static std::string GetScoreText(int score);
  /// How far the bar reaches above the tile's base.
  float ActiveHeight() const { return cacheYHeight; }

  /// A finger that landed just below the tile, and where on the screen it did.
  Finger touchWait;
  Vec2 posWaitTouch{};

 private:
  void OnFrame() override;
  float GetDistanceAcceptPass() const override { return 700; }
  void EffectWhenFinish() override;

  void SetupActiveHeight();
  /// Completes the hold, once.
  void OnReleaseTouch() override;
  void CancelUnplayedNotes() const;

  /// The bar is a tail with a head on top; the line and the dot show where to hold.
  Ref<Node> objActive, headSprite, tailSprite, lineSprite, dot;
  Ref<Node> blinkEffect;
  Ref<NumericSprite> lbScoreLabel;

  float cacheYHeight = 0;
  bool isMoveComplete = false;
  bool isActiveAuto = false;
};

}  // namespace tessaly::gameplay
