// The bar along the top of a normal run: it fills tile by tile and lights a mark for each star and crown. It has a
// camera of its own, whose units are a hundred pixels of the design frame.
#pragma once

#include "gameplay/display/coin_effects.h"
#include "gameplay/display/star_crown_ui_show.h"
#include "platform/graphics/effects/particle_system.h"

namespace tessaly::gameplay {

class NoteSimple;

class GameProgression : public Component {
 public:
  /// A node that is shifted once, by one offset or the other.
  struct ObjectPositionInfo {
    static void Reflect(Type<ObjectPositionInfo>& type);

    Ref<Node> Target;
    Vec2 DeltaChange{}, DeltaChangeForNotch{};
  };

  static void Reflect(Type<GameProgression>& type);

  /// An endless run, where difficulties are chosen, earns a crown for each pass and no stars before them.
  static bool ShowsOnlyCrowns();

  void ShowProgressBar(bool visible) { progressObj->SetActive(visible); }
  /// One step, while the bar shows.
  void MakeProgress();
  void ShowCoinStarBonusEffect(int star, int totalBonus);
  /// Makes the marks from that one on glow.
  void ShowRemainEffectForUnReachStart(int from);
  void StopAllRemainEffect();
  /// The extra particles of the polished look.
  void ShowParticle() { SetParticles(true); }
  void HideParticle() { SetParticles(false); }

  // The same by the moment of a run, for a scene that drives the bar itself.
  void checkAndShowStarCrownBar() { ShowProgressBar(true); }
  void onGameStart() { ShowProgressBar(true); }
  void onEndGame() { ShowProgressBar(false); }
  /// Lifts the bar over the score, with the marks still to reach glowing.
  void onGameEndClickWrong();
  void onGameContinue() { StopAllRemainEffect(); }

  float GetStarPosX(int mark) const { return StarPoints.at(mark)->GetNode().WorldPosition().x; }

 private:
  void OnStarted() override;
  void OnDestroyed() override { RemoveEvent(); }
  /// The bar follows the run's tiles and stars from the start of a normal run until it is destroyed.
  void RegisterEvent();
  void RemoveEvent();
  void OnNoteTouch(NoteSimple& /*tile*/) { MakeProgress(); }
  void OnStarChange(int star) { ShowStarChange(star); }
  /// One step: the fill moves towards the next mark, and stands still once the last award is reached.
  void OnProgressChange();
  void InitProgressBar();
  void PlaceMarks(float left, float length);
  /// Empties the bar for a run, and shows it.
  void onGameSetUp();
  void ShowStarChange(int star);
  void ShowReachEffect(bool crown);
  void HideReachEffects();
  void AnnounceEndless();
  void ShowPolish(int thresholds);
  void SetParticles(bool on);
  /// The fill for `share` of the way from the last mark reached to the next one.
  float FillAt(float share) const;
  void SetFill(float value);
  bool IsCrown(int mark) const;

  Ref<Node> progressObj;
  Ref<StarCrownUIShow> starUi;
  Ref<Camera> TargetCamera;
  Ref<Image> FillProgress, BackgroundProgress;
  /// Ornaments at the two ends of the fill.
  Ref<Node> HeadProgressEffect, TrailProgressEffect;
  std::vector<Ref<Image>> StarPoints;
  std::vector<Ref<ParticleSystem>> RemainEffects;
  Ref<ParticleSystem> ReachStarEffect, ReachCrownEffect, bokehParticle, bottomParticle;
  std::shared_ptr<Sprite> NormalStar, ActiveStar, NormalCrown, ActiveCrown;
  /// The banner of an endless run, and its motion; without the motion there is no banner.
  Ref<Node> endlessSprite;
  Ref<Animator> endlessAnim;
  std::vector<ObjectPositionInfo> FixPositonObjects;
  Ref<Node> effectCoinStarTran;
  Ref<EffectCoin> effectCoinStar;

  /// The fill at each mark in use.
  std::vector<float> percentSegments;
  /// The marks in use.
  int segmentAmount = 0;
  int currentStar = 0;
  /// A star change is a step too, so this runs ahead of the tiles.
  int totalRemovedTiles = 0;
  RoutineHandle hideReachEffect;
  bool abtestPolish = false;
};

/// Brings the bar down in front of the continue dialog, and takes it back. It stands beside the bar's camera.
class GameProgressPositionController : public Component {
 public:
  static void Reflect(Type<GameProgressPositionController>& type);

  void DoMoveVerticalProgressBar(float y) { DoTranslateProgrssBarPosition({0, y}); }
  void DoTranslateProgrssBarPosition(Vec2 offset);
  void SetProgressBarDefault();

 private:
  void OnCreated() override;
  void MoveTo(Vec2 position, float depth);

  float TimeTweener = 1;  ///< Seconds.
  Ref<Node> progressBarHolder;
  Vec2 progressBarDefaultPos{};
  float defaultCamDepth = 0;
};

}  // namespace tessaly::gameplay
