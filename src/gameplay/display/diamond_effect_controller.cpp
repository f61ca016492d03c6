/*
 * Sends an inactive diamond from a pool to the target and writes the configured amount. A node's
 * active state is the pool's only record: active means in flight.
 */
#include "gameplay/display/diamond_effect_controller.h"

#include <algorithm>

#include "platform/animation/tween.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

REGISTER_CLASS(DiamondEffectController);

void DiamondEffectController::Reflect(Type<DiamondEffectController>& type) {
  type.Field("listDiamondIMG", &DiamondEffectController::listDiamondIMG)
      .Field("tagetTranform", &DiamondEffectController::tagetTranform)
      .Field("anmTop", &DiamondEffectController::anmTop)
      .Field("txtDiamond", &DiamondEffectController::txtDiamond);
}

void DiamondEffectController::PlayEffect(Vec2 /*position*/) {
  txtDiamond->SetText(fmt::format("+{}", state::Configs().diamondDrop));
  const auto idle = std::ranges::find_if(listDiamondIMG, [](const Ref<Node>& image) { return !image->IsActive(); });
  if (idle == listDiamondIMG.end()) return;
  const Ref<Node> diamond = *idle;
  diamond->SetActive(true);
  anmTop->Play("Show");
  // Hiding the diamond frees it for a later call, and the reset lets that flight start at local
  // (1, 1) instead of at the target.
  const Callback<> arrived(this, [diamond] {
    diamond->SetActive(false);
    diamond->SetLocalPosition({1, 1});
  });
  Tween::MoveWorld(diamond, tagetTranform->WorldPosition(), 0.8f).OnComplete(arrived);
}

}  // namespace tessaly::gameplay
