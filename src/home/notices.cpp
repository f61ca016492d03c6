/*
 * Looks up a notice's title and message by text id and shows them in a popup with one fixed button
 * text.
 */
#include "home/notices.h"

#include "core/localization/localization_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {

void ShowNotice(Notice notice) {
  constexpr int kOkText = 27;
  const auto text = core::LocalizationManager::GetTextByID;
  ui::UIHost::Instance()->ShowPopup(text(notice.title), text(notice.message), text(kOkText));
}

}  // namespace tessaly::home
