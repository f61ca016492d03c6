/*
 * Scrolls a line of text with two labels, the second following the first to close the loop.
 * SetText only marks the text as changed; OnLateFrame measures it later and decides whether it
 * runs, and OnFrame then moves both labels.
 */
#include "gameplay/display/text_moving.h"

#include "core/util/vel_helpers.h"
#include "ui/widgets/marquee.h"

namespace tessaly::gameplay {

REGISTER_CLASS(TextMoving);

void TextMoving::Reflect(Type<TextMoving>& type) {
  type.Field("MainTxt", &TextMoving::MainTxt)
      .Field("SubTxt", &TextMoving::SubTxt)
      .Field("MaskTransform", &TextMoving::MaskTransform)
      .Field("Speed", &TextMoving::Speed)
      .Field("SpaceBetween", &TextMoving::SpaceBetween)
      .Field("IsSetMiddle", &TextMoving::IsSetMiddle);
}

void TextMoving::SetText(const std::string& text) {
  // A change during the wait starts the wait again.
  isSkipFirstUpdate = false;
  MainTxt->SetText(text);
  SubTxt->GetNode().SetActive(false);
  isAnim = false;
  PlaceAtStart();
  isUpdateTxt = true;
}

void TextMoving::PlaceAtStart() {
  core::VelHelpers::SetLocalX(MainTxt->GetNode(), ui::MarqueeStart(*MaskTransform, MainTxt->GetNode(), IsSetMiddle));
}

void TextMoving::OnLateFrame() {
  if (!isUpdateTxt) return;
  if (!isSkipFirstUpdate) {
    isSkipFirstUpdate = true;
    return;
  }
  isUpdateTxt = isSkipFirstUpdate = false;
  currentMainTxtPos = MainTxt->GetNode().LocalPosition().x;
  // The gap counts too: text of 180 with a gap of 50 makes 230, and runs in a box of 200.
  textSize = MainTxt->PreferredWidth() + SpaceBetween;
  isAnim = textSize > MaskTransform->Size().x;
  PlaceAtStart();
  SubTxt->GetNode().SetActive(isAnim);
  if (!isAnim) return;
  SubTxt->SetText(MainTxt->Text());
  // The copy starts one loop length behind the main text.
  core::VelHelpers::SetLocalX(SubTxt->GetNode(), textSize + MainTxt->GetNode().LocalPosition().x);
}

void TextMoving::OnFrame() {
  if (isAnim) ui::MarqueeStep(MainTxt->GetNode(), SubTxt->GetNode(), textSize, Time::Delta() * Speed);
}

}  // namespace tessaly::gameplay
