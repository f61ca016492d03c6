// Binders that show a member in the label, or take it from the input field, of their own node.
#pragma once

#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/label.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

/// `text` through a "{0}" pattern; as it is when the pattern is empty.
std::string Formatted(std::string_view format, const std::string& text);
/// A value that is no colour changes nothing.
void ApplyColor(Graphic& graphic, const Value& value);

/// <TextBinder text="Score" format="Best {0}" color="ScoreColor"/>
class TextBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<TextBinder>& type);

  void OnUpdateText(const Value& value) { Target().SetText(Formatted(Format, value.ToText())); }
  void OnUpdateColor(const Value& value) { ApplyColor(Target(), value); }

  BindingField textValue{"Text"};
  BindingField textColor{"Color", true};
  std::string Format;

 private:
  void OnBind() override;
};

/// Shows whichever of several members changed last: <MultiTextBinder text="Hint Error"/>
class MultiTextBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<MultiTextBinder>& type);

  void Verify() override;
  void OnUpdateText(const Value& value) { Target().SetText(Formatted(Format, value.ToText())); }

  std::vector<BindingField> textValue;
  std::string Format;

 private:
  void OnBind() override;
};

class TextColorBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<TextColorBinder>& type);

  void OnUpdateColor(const Value& value) { ApplyColor(Target(), value); }

  BindingField colorToChange{"Color", true};

 private:
  void OnBind() override { Bind(colorToChange, &TextColorBinder::OnUpdateColor); }
};

/// Shows 1,999 as "1k": whole units of a thousand, a million or a billion, nothing rounded up.
class NumberShoterBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<NumberShoterBinder>& type);

  void OnUpdateText(const Value& value);

  BindingField textValue{"Text"};
  std::string billion = "b", million = "m", thousand = "k";

 private:
  void OnBind() override { Bind(textValue, &NumberShoterBinder::OnUpdateText); }
};

/// Counts from the number that the label shows. `Format` holds during the count only.
class NumberBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<NumberBinder>& type);

  void OnUpdateText(const Value& value);

  BindingField textValue{"Text"};
  std::string Format;
  float timeChange = 0.25f;

 private:
  void OnBind() override { Bind(textValue, &NumberBinder::OnUpdateText); }
  void ShowCount(float number);
};

/// Writes what is typed, without tabs, to the view model. Changes of the member are not shown in the field.
class InputFieldBinder : public ElementBinder<InputField> {
 public:
  static void Reflect(Type<InputFieldBinder>& type);

  /// Puts the text that was last written back into the field.
  void EndEdit() { Target().SetText(oldText); }

  BindingField textValue{"Text"};

 private:
  /// Only a subscribed member can be written.
  void OnBind() override { Bind(textValue, &InputFieldBinder::Ignore); }
  void Ignore(const Value&) {}
  void OnFrame() override;

  std::string oldText;
};

}  // namespace tessaly::ui
