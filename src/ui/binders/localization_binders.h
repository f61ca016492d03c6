// Labels whose text comes from the localisation table. While enabled they follow a change of language.
#pragma once

#include "platform/canvas/label.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

/// A fixed text, which needs no context: <LocalizeBinder IDText="2701"/>
class LocalizeBinder : public Component {
 public:
  static void Reflect(Type<LocalizeBinder>& type);

  /// Shows another text.
  void IDTextUpdate(int id);
  int IDTextUpdate() const { return IDText; }
  /// Leaves the label alone until the table is loaded.
  void OnUpdateLocalize();

  Ref<Label> text;  ///< By default that of its own node.
  int IDText = 0;
  bool IsUpper = false;

 private:
  void OnEnabled() override;
  void OnStarted() override { OnUpdateLocalize(); }
  void OnDisabled() override;
};

/// A member as the "{0}" of a translated pattern: <TextLocalizationBinder text="Level" FormatID="21001"/>
class TextLocalizationBinder : public ElementBinder<Label> {
 public:
  static void Reflect(Type<TextLocalizationBinder>& type);

  BindingField txtValue{"Text"};
  int FormatID = 0;  ///< 0 shows the member alone, and so does a pattern that is missing or malformed.
  bool IsUpper = false;

 protected:
  void OnBind() override { Bind(txtValue, &TextLocalizationBinder::OnUpdateChange); }
  void OnUpdateChangeByMessage();

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdateChange(const Value& value);

  std::string shownValue;
};

/// The pattern's id is a member too: <FormatLocalizationBinder text="Count" format="QuestTextId"/>
class FormatLocalizationBinder : public TextLocalizationBinder {
 public:
  static void Reflect(Type<FormatLocalizationBinder>& type);

  BindingField formatValue{"Format ID"};

 private:
  void OnBind() override;
  void OnUpdateFormatChange(const Value& value);
};

}  // namespace tessaly::ui
