/*
 * Puts bound values into labels and carries typed text back to the view model. OnBind ties each
 * field to a handler, which turns the value into text or a colour and sets it on the control of
 * the binder's own node. NumberBinder spreads its update over time through UITweener.
 * InputFieldBinder works the other way: it polls its field in OnFrame and writes what changed.
 */
#include "ui/binders/text_binders.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/reflect/pattern.h"
#include "ui/base/ui_log.h"
#include "ui/base/ui_tweener.h"

namespace tessaly::ui {

REGISTER_CLASS(TextBinder);
REGISTER_CLASS(MultiTextBinder);
REGISTER_CLASS(TextColorBinder);
REGISTER_CLASS(NumberShoterBinder);
REGISTER_CLASS(NumberBinder);
REGISTER_CLASS(InputFieldBinder);

std::string Formatted(std::string_view format, const std::string& text) {
  return format.empty() ? text : FormatPattern(format, text);
}

void ApplyColor(Graphic& graphic, const Value& value) {
  const Color* color = value.Peek<Color>();
  if (!color) return UILog::LogWarning("Binding field is not a color!");
  graphic.color = *color;
}

void TextBinder::Reflect(Type<TextBinder>& type) {
  type.Base<BinderBase>()
      .Field("text", &TextBinder::textValue)
      .Field("color", &TextBinder::textColor)
      .Field("format", &TextBinder::Format);
}

void TextBinder::OnBind() {
  Bind(textValue, &TextBinder::OnUpdateText);
  Bind(textColor, &TextBinder::OnUpdateColor);
}

void MultiTextBinder::Reflect(Type<MultiTextBinder>& type) {
  type.Base<BinderBase>().Field("text", &MultiTextBinder::textValue).Field("format", &MultiTextBinder::Format);
}

void MultiTextBinder::OnBind() {
  // The handler gets the value but not the field that sent it, so the last change wins. With "Hint
  // Error" and no format, a Hint that turns empty blanks the label even while Error has text.
  for (BindingField& field : textValue) Bind(field, &MultiTextBinder::OnUpdateText);
}

void MultiTextBinder::Verify() {
  ElementBinder::Verify();
  // GetBindingFields matches members whose type is exactly BindingField and so passes over this
  // vector. Its fields have to be checked here.
  for (const BindingField& field : textValue) VerifyField(field);
}

void TextColorBinder::Reflect(Type<TextColorBinder>& type) {
  type.Base<BinderBase>().Field("color", &TextColorBinder::colorToChange);
}

void NumberShoterBinder::Reflect(Type<NumberShoterBinder>& type) {
  type.Base<BinderBase>()
      .Field("text", &NumberShoterBinder::textValue)
      .Field("billion", &NumberShoterBinder::billion)
      .Field("million", &NumberShoterBinder::million)
      .Field("thousand", &NumberShoterBinder::thousand);
}

void NumberShoterBinder::OnUpdateText(const Value& value) {
  const std::optional<int> number = ParseInt(value.ToText());
  if (!number) return Target().SetText("No Number Found");
  // Largest first, because the first size that fits ends the search: 2,500,000 is below a billion,
  // fits a million, and integer division gives 2, shown as "2m". Numbers below 1,000, negative
  // ones included, fit no unit and are shown in full.
  const std::pair<int, std::string_view> units[] = {{1'000'000'000, billion}, {1'000'000, million}, {1'000, thousand}};
  for (const auto& [size, suffix] : units) {
    if (*number >= size) return Target().SetText(fmt::format("{}{}", *number / size, suffix));
  }
  Target().SetText(std::to_string(*number));
}

void NumberBinder::Reflect(Type<NumberBinder>& type) {
  type.Base<BinderBase>()
      .Field("text", &NumberBinder::textValue)
      .Field("format", &NumberBinder::Format)
      .Field("timeChange", &NumberBinder::timeChange);
}

void NumberBinder::OnUpdateText(const Value& value) {
  const std::string text = value.ToText();
  // A label whose text does not parse counts from 0. The last step holds its own copy of the text
  // and writes it without Format, so that the next count can parse the label again.
  UITweener::Value(GetNode(), timeChange, ParseFloat(Target().Text()).value_or(0), ParseFloat(text).value_or(0))
      .SetOnUpdate({this, &NumberBinder::ShowCount})
      .SetOnComplete({this, [this, text] { Target().SetText(text); }});
}

// Truncating first keeps the format from rounding: 7.9 shows as 7, not 8.
void NumberBinder::ShowCount(float number) {
  // Adding zero turns "-0" into "0".
  Target().SetText(Formatted(Format, fmt::format("{:.0f}", std::trunc(number) + 0.f)));
}

void InputFieldBinder::Reflect(Type<InputFieldBinder>& type) {
  type.Base<BinderBase>().Field("text", &InputFieldBinder::textValue).Method("EndEdit", &InputFieldBinder::EndEdit);
}

void InputFieldBinder::OnFrame() {
  if (Target().Text() == oldText) return;
  // Keeping the stripped text makes the test above succeed in the next frame, so one edit is
  // written once: "a<tab>b" becomes "ab" here, in the field and in the view model.
  oldText = Replace(Target().Text(), "\t", "");
  Target().SetText(oldText);
  SetValue(textValue.member, oldText);
}

}  // namespace tessaly::ui
