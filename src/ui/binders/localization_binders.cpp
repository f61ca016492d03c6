/*
 * Writes translated text into labels and writes it anew when the language message comes.
 * LocalizeBinder looks up a fixed id. TextLocalizationBinder keeps its last bound value in
 * shownValue and fills it into the pattern named by FormatID, which FormatLocalizationBinder takes
 * from a second bound member. Both base binders subscribe in OnEnabled and unsubscribe in
 * OnDisabled.
 */
#include "ui/binders/localization_binders.h"

#include "core/bus/lasting_messages.h"
#include "core/localization/localization_manager.h"
#include "platform/base/text.h"

namespace tessaly::ui {
namespace {

using core::LocalizationManager;

constexpr auto kLanguageChanged = core::MessageBusType::LocalizeUpdate;

/// A text that is no pattern for the value shows the value alone.
std::string FillPattern(int id, const std::string& value) {
  return LocalizationManager::FormatTextByID(id, value).value_or(value);
}

}  // namespace

REGISTER_CLASS(LocalizeBinder);
REGISTER_CLASS(TextLocalizationBinder);
REGISTER_CLASS(FormatLocalizationBinder);

void LocalizeBinder::Reflect(Type<LocalizeBinder>& type) {
  type.Field("text", &LocalizeBinder::text)
      .Field("IDText", &LocalizeBinder::IDText)
      .Field("IsUpper", &LocalizeBinder::IsUpper);
}

void LocalizeBinder::IDTextUpdate(int id) {
  IDText = id;
  OnUpdateLocalize();
}

void LocalizeBinder::OnUpdateLocalize() {
  // Looked up only when the template named no label, and then kept.
  if (!text) text = Get<Label>();
  if (!text || !LocalizationManager::IsInit()) return;
  const std::string translated = LocalizationManager::GetTextByID(IDText);
  text->SetText(IsUpper ? ToUpper(translated) : translated);
}

void LocalizeBinder::OnEnabled() {
  // Written at once, so that a language change made while the component was disabled still shows.
  OnUpdateLocalize();
  core::OnLastingMessage(kLanguageChanged, this, &LocalizeBinder::OnUpdateLocalize);
}

void LocalizeBinder::OnDisabled() { core::LastingMessages(kLanguageChanged).RemoveAll(this); }

void TextLocalizationBinder::Reflect(Type<TextLocalizationBinder>& type) {
  type.Base<BinderBase>()
      .Field("text", &TextLocalizationBinder::txtValue)
      .Field("FormatID", &TextLocalizationBinder::FormatID)
      .Field("IsUpper", &TextLocalizationBinder::IsUpper);
}

void TextLocalizationBinder::OnEnabled() {
  Init(false);
  OnUpdateChangeByMessage();
  core::OnLastingMessage(kLanguageChanged, this, &TextLocalizationBinder::OnUpdateChangeByMessage);
}

void TextLocalizationBinder::OnDisabled() { core::LastingMessages(kLanguageChanged).RemoveAll(this); }

void TextLocalizationBinder::OnUpdateChange(const Value& value) {
  // Kept because a new language or a new pattern has to be filled again without a new value
  // arriving.
  shownValue = value.ToText();
  OnUpdateChangeByMessage();
}

void TextLocalizationBinder::OnUpdateChangeByMessage() {
  // A FormatID of 0 needs no table, so a plain value shows even before it is loaded. With any
  // other id the label keeps its old text until a later call finds the table ready.
  if (!Get<Label>() || (FormatID != 0 && !LocalizationManager::IsInit())) return;
  const std::string text = FormatID == 0 ? shownValue : FillPattern(FormatID, shownValue);
  // Upper case is applied after filling and so covers the value too: "Level {0}" with "5b" becomes
  // "LEVEL 5B".
  Target().SetText(IsUpper ? ToUpper(text) : text);
}

void FormatLocalizationBinder::Reflect(Type<FormatLocalizationBinder>& type) {
  type.Base<TextLocalizationBinder>().Field("format", &FormatLocalizationBinder::formatValue);
}

void FormatLocalizationBinder::OnBind() {
  // The two members may update in either order, as each update writes the label again from the
  // current FormatID and shownValue.
  TextLocalizationBinder::OnBind();
  Bind(formatValue, &FormatLocalizationBinder::OnUpdateFormatChange);
}

void FormatLocalizationBinder::OnUpdateFormatChange(const Value& value) {
  // A value that does not parse as a number counts as 0, meaning no pattern.
  FormatID = ParseInt(value.ToText()).value_or(0);
  OnUpdateChangeByMessage();
}

}  // namespace tessaly::ui
