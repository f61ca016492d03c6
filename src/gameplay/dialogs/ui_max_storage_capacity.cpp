/*
 * Opens the storage warning through the interface's host and handles its two buttons, one for the
 * device's settings and one that quits.
 */
#include "gameplay/dialogs/ui_max_storage_capacity.h"

#include "platform/device/device.h"
#include "platform/host/engine.h"
#include "ui/host/ui_host.h"

namespace tessaly::gameplay {

REGISTER_CLASS(UIMaxStorageCapacity);

void UIMaxStorageCapacity::Reflect(Type<UIMaxStorageCapacity>& type) {
  type.Base<UIHostDialog>()
      .Method("OnClickBtnSetting", &UIMaxStorageCapacity::OnClickBtnSetting)
      .Method("OnClickBtnExit", &UIMaxStorageCapacity::OnClickBtnExit);
}

void UIMaxStorageCapacity::Open() {
  const auto host = ui::UIHost::Instance();
  // Without a host there is nowhere to show the dialog, and the call does nothing.
  if (host) host->ShowDialog<UIMaxStorageCapacity>();
}

void UIMaxStorageCapacity::OnClickBtnSetting() {
  if (!Device::OpenSettings()) Log::Warning("Cannot open the device's settings");
}

void UIMaxStorageCapacity::OnClickBtnExit() { Engine::Current().RequestQuit(Engine::Exit::SkipPause); }

}  // namespace tessaly::gameplay
