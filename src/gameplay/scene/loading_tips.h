// The tips that take turns on the loading screen, each once in a round and in random order.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"

namespace tessaly::gameplay {

struct LoadingTipData {
  static void Reflect(Type<LoadingTipData>& type);

  bool showBlack = false;  ///< The picture needs the dark backing.
  float yOffet = 0;
  std::shared_ptr<Sprite> sprite;
  int localiseId = 0;
};

/// Shows nothing before a player's first song.
class LoadingTips : public Component {
 public:
  static void Reflect(Type<LoadingTips>& type);

  void RecycleTip();
  /// An id beyond the tips is ignored.
  void SetTip(int id);

 private:
  void OnEnabled() override;
  /// Shows a tip now and another every `timeChangeTip` seconds.
  void StartRecycleTip();
  Routine recycleTipIE();

  float timeChangeTip = 5;  ///< Seconds.
  Ref<Image> imgTip, blackTip;
  Ref<Label> textTip;
  /// Those not yet shown in this round come first.
  std::vector<LoadingTipData> tipDatas;
  int remainingTip = 0;
};

}  // namespace tessaly::gameplay
