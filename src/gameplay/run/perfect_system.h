// Rates each tap by how near its tile was to the perfect line, and shows the rating with the streak of perfect taps.
#pragma once

#include "platform/animation/animator.h"
#include "platform/canvas/image.h"
#include "platform/graphics/effects/particle_system.h"
#include "platform/time/routine.h"

namespace tessaly::gameplay {

class NoteSimple;

NAMED_ENUM(TabLineType, Perfect, Great, Normal);

class PerfectSystem : public Component {
 public:
  static void Reflect(Type<PerfectSystem>& type);

  static inline Ref<PerfectSystem> instance;

  TabLineType CheckNoteGoInLineAndShowPerfact(const NoteSimple& note);
  /// Ends the streak.
  void TabMissingNote() { SetStreak(0); }

  void showEffect(TabLineType rating);
  void ClearEffect();
  /// The sign, then as many of the leading digits as there are slots.
  void ShowStreak(int combo);
  void HideNumbersRightAway();
  /// Waits 0.9 s and hides nothing; nothing starts it. The digits go with `HideNumbersRightAway`.
  Routine HideNumbers() { co_await Seconds(0.9f); }
  void numberAnim() { numberComboAnim->Play("Pop"); }

 private:
  void OnStarted() override;
  void SetStreak(int length);

  Ref<ParticleSystem> Effect_Cool, Effect_Great, Effect_Perfect;
  Ref<Node> EffectWowText, animScoreObj;
  /// The ten digits, then the streak sign.
  std::vector<std::shared_ptr<Sprite>> EffectNumberSprite;
  std::vector<Ref<Image>> EffectNumberPos;
  Ref<Animator> numberComboAnim;

  /// World units between the middle of a tile's first row and the line.
  float perfectDis = 200, greatDis = 500;
  int perfectCount = 0;
};

}  // namespace tessaly::gameplay
