// The coins that a run earns on its way: an amount drawn in sprites, and the coin that flies to it after a streak.
#pragma once

#include "platform/animation/animator.h"
#include "platform/canvas/image.h"
#include "platform/graphics/camera.h"

namespace tessaly::gameplay {

/// Something that shows a number for a moment.
class EffectContent : public Component {
 public:
  virtual void OnShowEffect(int value) = 0;
  virtual void OnHideEffect() { GetNode().SetActive(false); }
  /// Where the number shows: a flight ends here.
  Node& GetTransform() { return GetNode(); }
};

class EffectCoin : public EffectContent {
 public:
  static void Reflect(Type<EffectCoin>& type);

  /// Shows nothing for 0, and from 1000 up.
  void OnShowEffect(int amount) override;
  /// Near the right edge of a view this wide.
  void SetupPos(float width, float height);
  /// Sends `coin` here from where it is. When it arrives it vanishes, the amount shows, and `then` runs.
  void Collect(const Ref<Node>& coin, int amount, Callback<> then = {});
  /// Makes the art of the amount and of `coin` ahead, at every size that they show in.
  void PrepareArt(const Node& coin) const;

  /// Placed by `SetupPos`.
  bool isSetup = false;

 private:
  /// The ten digits.
  std::vector<std::shared_ptr<Sprite>> phase_1;
  std::shared_ptr<Sprite> addSprite;
  /// From the right: the units, the tens, and the plus sign after the last digit.
  std::vector<Ref<Image>> mainRendr;
  Ref<Animator> anm;
  float posXWithRatio = 1;
};

class ShowCoinEffect : public Component {
 public:
  static void Reflect(Type<ShowCoinEffect>& type);

  void ShowCoinComboBonusEffect(int totalBonus);

 private:
  void OnStarted() override;

  Ref<Node> effectCoinComboTran;
  Ref<EffectCoin> effectCoinCombo;
  Ref<Camera> TargetCamera;
};

}  // namespace tessaly::gameplay
