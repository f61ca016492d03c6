// The row of stars or crowns that pops up, one icon after another, when a run earns one.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::gameplay {

class StarCrownUIShow : public Component {
 public:
  static void Reflect(Type<StarCrownUIShow>& type);

  /// Beyond three, the crowns.
  void Show(int star);
  void HideAll();
  /// Makes the icons' art ahead, at every size that they pop up in.
  void PrepareArt() const;

 private:
  void OnEnabled() override { HideAll(); }
  Routine ShowStar(int count, std::vector<Ref<Node>> icons);

  float range = 1;          ///< Between two icons.
  float delayPhase = 0.3f;  ///< Seconds.
  std::vector<Ref<Node>> stars, crowns;
};

}  // namespace tessaly::gameplay
