// Lists the languages of the localisation table, and switches to the one that is tapped.
#pragma once

#include "platform/canvas/controls/button.h"
#include "platform/canvas/label.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class LanguageItem : public Component {
 public:
  static void Reflect(Type<LanguageItem>& type);

  /// `index` is the language's column in the table.
  void Init(int index, const std::string& nameLanguage, bool isSelected);
  void OnClicked(int indexLanguage);

 private:
  Ref<Button> BtnSelect;
  Ref<Node> ImgSelected, MarkSelected;
  Ref<Label> NameLanguage;
};

class UIPopupChangeLanguage : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIPopupChangeLanguage>& type);

  void OnShow(const Values& args) override;

 private:
  Ref<Node> TemplateLanguageItem;
  /// Holds nothing but the rows.
  Ref<Node> ContentLanguageItem;
};

}  // namespace tessaly::home
