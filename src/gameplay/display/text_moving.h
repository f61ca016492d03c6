// One line of the song card that runs sideways through its box when it is too wide to show whole.
#pragma once

#include "platform/canvas/label.h"
#include "platform/scene/component.h"

namespace tessaly::gameplay {

class TextMoving : public Component {
 public:
  static void Reflect(Type<TextMoving>& type);

  /// Stops the running text and starts over with this one, also when it is the text already shown.
  void SetText(const std::string& text);

  Ref<Label> MainTxt, SubTxt;
  Ref<Node> MaskTransform;
  float Speed = 50;  ///< Units a second.
  float SpaceBetween = 50;
  bool IsSetMiddle = false;

  bool isAnim = false;
  /// The text's width and the gap after it: the length of one loop.
  float textSize = 0;
  float currentMainTxtPos = 0;

 private:
  void OnFrame() override;
  void OnLateFrame() override;
  /// Puts the text where it starts.
  void PlaceAtStart();

  bool isUpdateTxt = false;
  /// The text is measured in the second late frame after a change, once layout has sized it.
  bool isSkipFirstUpdate = false;
};

}  // namespace tessaly::gameplay
