/*
 * Fills the popup's bound texts from a positional argument list when it is shown, and keeps the
 * last argument to pass to whichever button callback runs.
 */
#include "ui/host/ui_popup_dialog.h"

namespace tessaly::ui {

REGISTER_CLASS(UIPopupDialog);

void UIPopupDialog::Reflect(Type<UIPopupDialog>& type) {
  type.Base<UIHostDialog>()
      .Attribute(kUIDescriptor, "Dialogs/")
      .Property("Title", &UIPopupDialog::title)
      .Property("Content", &UIPopupDialog::content)
      .Property("LabelButtonYes", &UIPopupDialog::labelButtonYes)
      .Property("LabelButtonNo", &UIPopupDialog::labelButtonNo)
      .Property("IsConfirmDialog", &UIPopupDialog::isConfirmDialog)
      .Method("OK", &UIPopupDialog::OK)
      .Method("No", &UIPopupDialog::No);
}

void UIPopupDialog::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  if (args.empty()) return;
  Set(title, args.at(0).As<std::string>());
  Set(content, args.at(1).As<std::string>());
  Set(labelButtonYes, args.at(2).As<std::string>());
  if (args.size() != 4 && args.size() != 5) return;

  // Five arguments are title, message, yes label, no label and callback values; four lack the no
  // label. The values are thus last in both forms, and anything else in that place becomes empty
  // `Values`.
  Set(isConfirmDialog, args.size() == 5);
  if (isConfirmDialog) Set(labelButtonNo, args[3].As<std::string>());
  callbackArgs = args.back().As<std::optional<Values>>().value_or(Values());
}

}  // namespace tessaly::ui
