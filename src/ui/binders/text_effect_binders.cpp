/*
 * Drives labels that react to their text over time or switch other nodes by it.
 * TextAndVisibleBinder does its work within the update itself. NumberAnimationBinder starts a
 * tween that moves CurrentNumber to EndNumber and redraws the label on the way. TextMovingBinder
 * spreads its work over frames: an update sets both labels and asks for a measurement, OnLateFrame
 * measures and decides whether to scroll, and OnFrame then moves the labels while IsAnim holds.
 */
#include "ui/binders/text_effect_binders.h"

#include "core/util/vel_helpers.h"
#include "platform/base/text.h"
#include "platform/reflect/pattern.h"
#include "ui/binders/text_binders.h"
#include "ui/widgets/marquee.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::ui {

REGISTER_CLASS(TextAndVisibleBinder);
REGISTER_CLASS(NumberAnimationBinder);
REGISTER_CLASS(TextMovingBinder);

void TextAndVisibleBinder::Reflect(Type<TextAndVisibleBinder>& type) {
  type.Base<BinderBase>()
      .Field("textValue", &TextAndVisibleBinder::textValue)
      .Field("Format", &TextAndVisibleBinder::Format)
      .Field("visibleValue", &TextAndVisibleBinder::visibleValue)
      .Field("visibleFlag", &TextAndVisibleBinder::visibleFlag)
      .Field("textComponment", &TextAndVisibleBinder::textComponment)
      .Field("SceneObjectBinder", &TextAndVisibleBinder::SceneObjectBinder);
}

void TextAndVisibleBinder::OnUpdateText(const Value& value) {
  const std::string text = Formatted(Format, value.ToText());
  textComponment->SetText(text);
  // The comparison uses the formatted text: with the format "Lv {0}", visibleValue has to be "Lv
  // 5", not "5". With visibleFlag false a match gives true == false, so the nodes are hidden, and
  // any other text shows them.
  for (const Ref<Node>& node : SceneObjectBinder) node->SetActive((text == visibleValue) == visibleFlag);
}

void NumberAnimationBinder::Reflect(Type<NumberAnimationBinder>& type) {
  using Self = NumberAnimationBinder;
  type.Base<BinderBase>()
      .Field("textValue", &Self::textValue)
      .Field("Format", &Self::Format)
      .Field("textComponment", &Self::textComponment)
      .Field("Duration", &Self::Duration)
      .Field("Delay", &Self::Delay)
      .Field("SkipFrom0", &Self::SkipFrom0)
      .Field("IsUsingNumberDifference", &Self::IsUsingNumberDifference)
      .Field("textCompareDifference", &Self::textCompareDifference)
      .Field("FormatDifference", &Self::FormatDifference);
}

void NumberAnimationBinder::ShowNumber(std::string_view text) {
  // The label is looked up at the first showing and then kept.
  if (!textComponment) textComponment = Get<Label>();
  textComponment->SetText(text);
}

void NumberAnimationBinder::OnUpdateText(const Value& value) {
  if (value.IsNone()) return;
  // The old count has to stop before the numbers change, as it would go on writing CurrentNumber.
  // A value of none returns before this and leaves the count running, while text that is no number
  // stops it and leaves the label alone.
  textAnim.Kill();
  const std::optional<int> number = ParseInt(value.ToText());
  EndNumber = number.value_or(0);
  if (!number) return;
  // CurrentNumber starts at 0, so by default the first number appears at once and later ones are
  // counted to.
  if (SkipFrom0 && (CurrentNumber == 0 || EndNumber == 0)) return ShowNumber(std::to_string(CurrentNumber = EndNumber));
  if (CurrentNumber == EndNumber) return;

  if (IsUsingNumberDifference) {
    // Subtracting as double avoids the overflow that two far apart ints would cause. Going from
    // 120 to 90 gives -30.
    DifferenceNumber = TruncateToInt(double(EndNumber) - CurrentNumber);
    if (textCompareDifference)
      textCompareDifference->SetText(Formatted(FormatDifference, std::to_string(DifferenceNumber)));
  }
  Count(value);
}

void NumberAnimationBinder::Count(const Value& value) {
  // The flag is read when the callback runs, after the delay, so a ResetText in the meantime hides
  // the difference label.
  const auto showDifference = [this] {
    if (textCompareDifference) textCompareDifference->GetNode().SetActive(IsUsingNumberDifference);
  };
  // The text is copied into the callback, because the reference to the value need not outlast this
  // call.
  const auto showNumber = [this, end = value.ToText()] {
    ShowNumber(Format.empty() ? std::to_string(CurrentNumber) : FormatPattern(Format, end));
  };
  const auto read = [this] { return CurrentNumber; };
  // The tween works on the member itself, so a count that is killed halfway leaves the number it
  // reached, and the next one starts there.
  const auto write = [this](int number) { CurrentNumber = number; };
  textAnim = Tween::Sequence(this)
                 .SetDelay(Delay)
                 .AppendInterval(Delay)
                 .AppendCallback({this, showDifference})
                 .Append(Tween::To(this, read, write, EndNumber, Duration))
                 .OnUpdate({this, showNumber});
}

void NumberAnimationBinder::ResetText(int value) {
  // With both ends equal, a bound value that repeats this number starts no count.
  CurrentNumber = EndNumber = value;
  IsUsingNumberDifference = false;
  ShowNumber(std::to_string(value));
}

void TextMovingBinder::Reflect(Type<TextMovingBinder>& type) {
  type.Base<BinderBase>()
      .Field("MainTxt", &TextMovingBinder::MainTxt)
      .Field("SubTxt", &TextMovingBinder::SubTxt)
      .Field("textValue", &TextMovingBinder::textValue)
      .Field("Format", &TextMovingBinder::Format)
      .Field("MaskTransform", &TextMovingBinder::MaskTransform)
      .Field("Speed", &TextMovingBinder::Speed)
      .Field("SpaceBetween", &TextMovingBinder::SpaceBetween)
      .Field("IsSetMiddle", &TextMovingBinder::IsSetMiddle);
}

void TextMovingBinder::OnBind() {
  Bind(textValue, &TextMovingBinder::OnUpdateText);
  for (Node* node : {&MainTxt->GetNode(), &SubTxt->GetNode(), &*MaskTransform}) {
    Placement& place = node->place;
    // The offsets are read before the pivot changes and set again after it, so the rectangle stays
    // where it was. With the pivot on the left edge, a text that grows extends to the right.
    const Vec2 min = place.OffsetMin();
    const Vec2 max = place.OffsetMax();
    place.pivot = {0, 0.5f};
    place.SetOffsets(min, max);
  }
}

void TextMovingBinder::OnUpdateText(const Value& newText) {
  if (newText.IsNone()) return;
  const std::string text = Formatted(Format, newText.ToText());
  MainTxt->SetText(text);
  SubTxt->SetText(text);
  // The same text again leaves a running marquee as it is.
  if (text == lastTxt) return;
  lastTxt = text;
  // Scrolling stops until the new text is measured, as TextSize still belongs to the old one.
  IsAnim = false;
  Rewind();
  framesToMeasure = 2;
}

float TextMovingBinder::Rewind() {
  const float start = MarqueeStart(*MaskTransform, MainTxt->GetNode(), IsSetMiddle);
  core::VelHelpers::SetLocalX(MainTxt->GetNode(), start);
  return start;
}

void TextMovingBinder::OnLateFrame() {
  // Set to 2, the counter drops to 1 in the first late frame and returns, then reaches 0 in the
  // second and measures. At 0 it rests until the next new text.
  if (framesToMeasure == 0 || --framesToMeasure > 0) return;
  TextSize = MainTxt->PreferredWidth() + SpaceBetween;
  // TextSize includes the gap: in a window of 200, a text of 160 with a gap of 50 makes 210 and
  // scrolls.
  IsAnim = TextSize > RectTransformExtensions::GetWidth(*MaskTransform);
  // The text is placed again now that it can be measured, and the copy goes one loop length to its
  // right. If nothing scrolls, the copy is emptied and hidden.
  core::VelHelpers::SetLocalX(SubTxt->GetNode(), Rewind() + TextSize);
  SubTxt->SetText(IsAnim ? MainTxt->Text() : "");
  SubTxt->GetNode().SetActive(IsAnim);
}

void TextMovingBinder::OnFrame() {
  if (IsAnim) MarqueeStep(MainTxt->GetNode(), SubTxt->GetNode(), TextSize, Time::Delta() * Speed);
}

}  // namespace tessaly::ui
