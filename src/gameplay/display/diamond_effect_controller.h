// The diamond that flies off a bonus tile.
#pragma once

#include "core/base/singleton.h"
#include "platform/animation/animator.h"
#include "platform/canvas/label.h"

namespace tessaly::gameplay {

class DiamondEffectController : public core::SingletonMono<DiamondEffectController> {
 public:
  static void Reflect(Type<DiamondEffectController>& type);

  /// With every diamond in flight, it only writes the amount. A diamond flies from where it lies, whatever the position
  /// of the tile that it is given.
  void PlayEffect(Vec2 position);

 private:
  std::vector<Ref<Node>> listDiamondIMG;
  Ref<Node> tagetTranform;
  Ref<Animator> anmTop;
  Ref<Label> txtDiamond;
};

}  // namespace tessaly::gameplay
