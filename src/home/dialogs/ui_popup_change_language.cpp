/*
 * Builds one row for each language whenever the dialog is shown, and marks the current one. A tap
 * on a row passes its index to LocalizationManager and then closes the dialog, so a row needs no
 * link back to the list that made it.
 */
#include "home/dialogs/ui_popup_change_language.h"

#include "core/localization/localization_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {

using core::LocalizationManager;

REGISTER_CLASS(LanguageItem);
REGISTER_CLASS(UIPopupChangeLanguage);

void LanguageItem::Reflect(Type<LanguageItem>& type) {
  type.Field("BtnSelect", &LanguageItem::BtnSelect)
      .Field("ImgSelected", &LanguageItem::ImgSelected)
      .Field("MarkSelected", &LanguageItem::MarkSelected)
      .Field("NameLanguage", &LanguageItem::NameLanguage);
}

void LanguageItem::Init(int index, const std::string& nameLanguage, bool isSelected) {
  GetNode().SetName(nameLanguage);
  ImgSelected->SetActive(isSelected);
  MarkSelected->SetActive(isSelected);
  NameLanguage->SetText(isSelected ? "<b>" + nameLanguage + "</b>" : nameLanguage);
  // Earlier handlers are dropped first, so that calling Init again does not leave the button with
  // two languages to switch to. The index is captured by value and outlives this call.
  BtnSelect->onClick.Clear();
  BtnSelect->onClick.Add(this, [this, index] { OnClicked(index); });
}

void LanguageItem::OnClicked(int indexLanguage) {
  LocalizationManager::ChangeIndexLocal(indexLanguage);
  ui::UIHost::Instance()->HideDialog<UIPopupChangeLanguage>();
}

void UIPopupChangeLanguage::Reflect(Type<UIPopupChangeLanguage>& type) {
  type.Base<UIHostDialog>()
      .Field("TemplateLanguageItem", &UIPopupChangeLanguage::TemplateLanguageItem)
      .Field("ContentLanguageItem", &UIPopupChangeLanguage::ContentLanguageItem);
}

void UIPopupChangeLanguage::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  // Neither node can be done without: one is copied for the rows and the other holds them. The
  // dialog closes itself rather than stay open empty.
  if (!TemplateLanguageItem || !ContentLanguageItem) {
    Log::Error("Error reference");
    return HideMe();
  }

  // Rows of an earlier showing would otherwise stay and double the list. The template must lie
  // outside this node, or it would be destroyed before it is cloned.
  ContentLanguageItem->DestroyChildren();
  for (const auto& [name, index] : LocalizationManager::IndexLocalization()) {
    const Ref<Node> row = TemplateLanguageItem->Clone(ContentLanguageItem);
    // Switched on explicitly, so the template itself can stay inactive in the layout.
    row->SetActive(true);
    if (const Ref<LanguageItem> item = row->Get<LanguageItem>()) {
      item->Init(index, name, index == LocalizationManager::IndexLocalize());
    } else {
      // A copy without the component is only logged, and the remaining languages still get their
      // rows.
      Log::Error("Can't get Item Component");
    }
  }
}

}  // namespace tessaly::home
