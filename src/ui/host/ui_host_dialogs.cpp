// The manager's stack of open dialogs, its queue of requests and its cover.
#include <algorithm>

#include "ui/base/ui_log.h"
#include "ui/host/ui_host.h"
#include "ui/host/ui_popup_dialog.h"

namespace tessaly::ui {
namespace {

void PlaceBeneath(Node& node, const Node& sibling) {
  node.BringToFront();
  node.SetSiblingIndex(sibling.SiblingIndex());
}

}  // namespace

void UIHost::ShowDialog(Name uiType, UICallback callbacks, const Values& args) {
  if (IsLoadingEngineScene) return;
  if (std::ranges::count(activeDialog, uiType)) return Log::Error("ShowDialog  duplicate : {}", FullNameOf(uiType));
  Raise(*dialogLoading);
  if (IsInDialogTransition || IsLoadingDialog) return EnqueueDialog({uiType, UITransitionType::SHOW, args, callbacks});

  const Ref<UIHostDialog> dialog = FindDialog(uiType);
  // Kept against a stuck screen: a dropped show must not leave the loading cover over a dialog that is shown already.
  if (dialog) return dialog->IsActive() ? SettleDialogLoading() : BeginDialogShow(*dialog, std::move(callbacks), args);

  IsLoadingDialog = true;
  const PendingShow show{.uiType = uiType, .callbacks = std::move(callbacks), .args = args};
  LoadUI(uiType, true, {this, [this, show](UIHostBase* loaded) { PreprocessUI(loaded, show, true); }});
}

void UIHost::BeginDialogShow(UIHostDialog& dialog, UICallback callbacks, const Values& args) {
  if (dialog.useCover) Raise(*cover);
  dialog.GetNode().SetActive(true);
  Guarded(dialog.UIType() + "::OnShow", [&] { dialog.OnShow(args); });
  // One that its own `OnShow` destroyed is gone from the manager already.
  if (!dialog.IsAlive()) return SettleDialogLoading();
  dialog.GetNode().BringToFront();
  dialogLoading->BringToFront();

  activeDialog.push_back(dialog.UIType());
  IsInDialogTransition = true;
  movingDialog = &dialog;
  dialog.SetCallbacks(std::move(callbacks));
  OnShowUI(dialog, args);
  if (!dialog.IsPreload) DoAnimShow(dialog);
}

void UIHost::HideDialog(Name uiType) {
  if (IsInDialogTransition) return EnqueueDialog({uiType, UITransitionType::HIDE});
  const Ref<UIHostDialog> dialog = FindDialog(uiType);
  if (!dialog) return UILog::LogFormatWarning("There are no UI of {0} has been show!", uiType);
  // Kept against a stuck screen: a dialog only cached counts as `SHOW`, but its hide's motion would never end.
  if (dialog->State() == UIState::HIDE || !dialog->GetNode().IsActiveInHierarchy()) return;

  // The stack records the order of opening only: a hide takes the top entry, whichever dialog it is. A lower dialog
  // hidden under an open one leaves its class on top, so Back waits until the upper one closes through its buttons.
  if (!activeDialog.empty()) activeDialog.pop_back();
  PlaceCover();
  PlaceBeneath(dialog->GetNode(), *cover);
  IsInDialogTransition = true;
  movingDialog = dialog;
  BeginHide(*dialog);
  if (dialog) DoAnimHide(*dialog);
}

Ref<UIHostDialog> UIHost::NewestDialog() const {
  return activeDialog.empty() ? nullptr : FindDialog(activeDialog.back());
}

void UIHost::PlaceCover() {
  // While the last dialog hides, the cover stays as it is.
  if (activeDialog.empty()) return;
  const Ref<UIHostDialog> top = NewestDialog();
  if (top) PlaceBeneath(*cover, top->GetNode());
  cover->SetActive(top && top->useCover);
}

void UIHost::EndDialogTransition(const UIHostBase&) {
  movingDialog = nullptr;
  IsInDialogTransition = false;
  SettleCover();
}

void UIHost::SettleCover() {
  // Kept so that the screen is not left stuck beneath a cover that takes its taps once the last dialog has gone.
  if (activeDialog.empty()) cover->SetActive(false);
}

void UIHost::DequeueDialog() {
  // Kept so that a request that moves nothing (a duplicate, a hide of a hidden dialog) does not stall the ones behind
  // it until some later motion, which may never come: the screen would stay stuck under `dialogLoading`.
  while (!dialogQueue.empty() && !IsInDialogTransition && !IsLoadingDialog && !IsLoadingEngineScene) {
    const UIDialogQueueData request = std::move(dialogQueue.front());
    dialogQueue.pop_front();
    request.TransitionType == UITransitionType::HIDE ? HideDialog(request.UIType)
                                                     : ShowDialog(request.UIType, request.Callbacks, request.Args);
  }
  SettleDialogLoading();
}

void UIHost::SettleDialogLoading() {
  if (!IsInDialogTransition && !IsLoadingDialog && !IsLoadingEngineScene) dialogLoading->SetActive(false);
}

void UIHost::HideAllDialog() {
  for (Node* node : {&*backgroundEffect, &*touchEffect, &background->GetNode()}) node->SetActive(false);

  std::vector<Ref<UIHostBase>> shown;
  for (const auto& [name, dialog] : dialogDict) {
    if (dialog && dialog->State() != UIState::HIDE) shown.push_back(dialog);
  }
  // One entry of the stack of open dialogs goes for each dialog hidden.
  for (size_t i = 0; i < shown.size() && !activeDialog.empty(); ++i) activeDialog.pop_back();
  shown.push_back(CurrentScreen);
  for (const Ref<UIHostBase>& ui : shown) {
    if (ui) BeginHide(*ui);
    if (ui) DoAnimHideWithoutTime(*ui);
  }

  // Kept so that no screen is left stuck: the motions that these flags stood for have been cut short, and would never
  // clear them.
  IsInDialogTransition = IsInScreenTransition = false;
  movingDialog = nullptr;
  for (Node* node : {&*cover, &*screenLoading, &*dialogLoading}) node->SetActive(false);
}

void UIHost::ShowPopup(Name title, Name message, Name buttonYes, Name buttonNo, UIAction onYes, UIAction onNo,
                       const Values& callbackArgs) {
  ShowDialog<UIPopupDialog>({onYes, onNo}, {title, message, buttonYes, buttonNo, callbackArgs});
}

void UIHost::ShowPopup(Name title, Name message, Name button, UIAction onOK, const Values& callbackArgs) {
  ShowDialog<UIPopupDialog>({onOK}, {title, message, button, callbackArgs});
}

bool UIHost::IsShowingDialog(Name uiType) const {
  const Ref<UIHostDialog> dialog = FindDialog(uiType);
  return dialog && dialog->IsActive();
}

Ref<UIHostDialog> UIHost::TopDialog() const {
  for (int i = dialogRoot->ChildCount(); i-- > 0;) {
    const Node& child = dialogRoot->Child(i);
    const Ref<UIHostDialog> dialog = child.Get<UIHostDialog>();
    if (dialog && child.IsActive() && dialog->State() == UIState::SHOW) return dialog;
  }
  return nullptr;
}

}  // namespace tessaly::ui
