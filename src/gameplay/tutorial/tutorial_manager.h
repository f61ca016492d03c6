// A new player's first lesson: one tile falls again and again until it is tapped on the line, and then the song starts.
#pragma once

#include "platform/animation/animator.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pointer/pointer.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::gameplay {

/// The falling tile. It is anchored to the bottom, and takes one press in each fall.
class TileTutorial : public Component, public PressHandler {
 public:
  static constexpr float halfSizeNote = 240;

  /// Shows it at the height from which it falls.
  void Setup(float y);
  void Play();
  /// Lets the present fall be the last.
  void StopLoop() { isloop = false; }
  /// Starts the next fall, if there is to be one.
  void Loop();
  /// Back to the top, untouched.
  void SetLane();
  /// As a press.
  void Hide();
  void SetSize(Vec2 size) { ui::RectTransformExtensions::SetSizeDelta(GetNode(), size); }
  void SetSizeX(float x) { ui::RectTransformExtensions::SetWidth(GetNode(), x); }

  /// With the height at which it was pressed.
  Event<float> OnTutorialHit;

 private:
  void OnPointerDown(const Pointer&) override { Hide(); }

  Vec2 cachePos{};
  bool isHit = false;
  bool isloop = true;
};

class TutorialManager : public Component {
 public:
  static void Reflect(Type<TutorialManager>& type);

  void SetupTutorial();

 private:
  /// Far off, near, and on the line.
  enum class HitTut { COOL, GREAT, PERFECT };

  void OnDisabled() override { tileTur->OnTutorialHit.RemoveAll(this); }
  Routine Introduce();
  /// The place to tap, and a moment later the arrow to it.
  void SetupTapArea();
  /// The hint comes in, and a moment later the tile falls.
  void ShowEffectHint();
  void OnHit(float tilePosition);
  /// The clip "Switch" calls this while the hint is out of sight.
  void ChangeHint();
  /// Shows the hint's picture and object for a state; the last state starts the run.
  void OnOffObjectState(int state);
  Routine PlayGamePerfectTap();

  Ref<Node> canvasRect, tapArea, arrow;
  Ref<TileTutorial> tileTur;
  Ref<Animator> anim;
  /// The hint has a picture and an object for each state: the opening one, then one for each `HitTut`.
  Ref<Image> tileHuman;
  std::vector<std::shared_ptr<Sprite>> stateSprite;
  std::vector<Ref<Node>> stateObj;

  HitTut hit = HitTut::COOL;
};

}  // namespace tessaly::gameplay
