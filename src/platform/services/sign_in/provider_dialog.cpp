/*
 * Lays a template over the game and waits until its dialog is destroyed or Back is pressed.
 * Whether `Finish` gave an answer by then decides between a result and a cancellation.
 */
#include "platform/services/sign_in/provider_dialog.h"

#include "platform/host/input.h"
#include "platform/scene/templates.h"

namespace tessaly {

Task<AccountResult> ProviderDialog::AskForAccount(std::string step) {
  return Ask(std::move(step), "Providers/SignIn", "", "");
}

Task<AccountResult> ProviderDialog::AskToPost(std::string title, std::string description) {
  return Ask("share", "Providers/Share", std::move(title), std::move(description));
}

Task<AccountResult> ProviderDialog::Ask(std::string step, std::string look, std::string title,
                                        std::string description) {
  co_await NextFrame();
  // A forced end returns before anything is shown, so it needs no template.
  if (const std::optional<AccountResult> forced = AccountServer::ForcedEnd(step)) co_return *forced;

  const Ref<Node> node = Templates::Instantiate(look);
  node->KeepAcrossScenes();
  const Ref<ProviderDialog> dialog = newest = node->Get<ProviderDialog>();
  const Answer<AccountResult> answer;
  dialog->onAnswer = answer.Receiver();
  dialog->ShowPost(title, description);
  // Routines run after the frame's hooks, so those still find the dialog open when Back closes it.
  co_await Until([&] { return !dialog || Input::WasPressed(Key::Back); });
  // After Back the node is still there and must go; after `Finish` it has been destroyed already.
  if (node) node->Destroy();

  if (!answer.IsDone()) co_return AccountResult{TaskEnd::Canceled};
  co_return *answer;
}

void ProviderDialog::Finish(AccountResult result) {
  // The answer must come before the destruction, which ends the wait in `Ask`: without an answer
  // that would count as cancelled.
  onAnswer(result);
  GetNode().Destroy();
}

}  // namespace tessaly
