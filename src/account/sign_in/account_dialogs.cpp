/*
 * Runs the sign-in form against the account server, and fills the two labels of a separate post
 * dialog. `Submit` starts the coroutine `Ask`, which swaps the buttons for a spinner while it
 * waits. A usable account goes to `Finish`; any other result brings the buttons back with an
 * explanation.
 */
#include "account/sign_in/account_dialogs.h"

#include "account/texts.h"
#include "platform/base/text.h"
#include "platform/host/input.h"

namespace tessaly::account {
namespace {

TextId ExplanationOf(int status) {
  switch (status) {
    case 400:
      return TextId::BadNameOrPassword;
    case 401:
      return TextId::WrongPassword;
    case 409:
      return TextId::NameTaken;
    // Covers every other status, so 500 gives this text, and so does a 200 whose account has no
    // token.
    default:
      return TextId::ServerAway;
  }
}

}  // namespace

REGISTER_CLASS(SignInDialog);
REGISTER_CLASS(PostDialog);

void SignInDialog::Reflect(Type<SignInDialog>& type) {
  using Self = SignInDialog;
  type.Field("nameField", &Self::nameField).Field("passwordField", &Self::passwordField);
  type.Field("problem", &Self::problem).Field("buttons", &Self::buttons).Field("spinner", &Self::spinner);
  type.Method("SignIn", &Self::SignIn).Method("CreateAccount", &Self::CreateAccount).Method("Cancel", &Self::Cancel);
  type.Method("FocusPassword", &Self::FocusPassword);
}

void SignInDialog::OnFrame() {
  // The focus moves a frame after Enter, or the password field would take the same Enter as its own.
  if (std::exchange(wantsPassword, false)) passwordField->Focus();
  // With neither field focused, Tab goes to the name.
  if (Input::WasPressed(Key::Tab)) (nameField->IsFocused() ? passwordField : nameField)->Focus();
}

void SignInDialog::Submit(std::string route) {
  // A submit while a request is running is dropped, not queued.
  if (request.IsDone()) request = StartRoutine(Ask(std::move(route)));
}

Routine SignInDialog::Ask(std::string route) {
  ShowWaiting(true);
  // Spaces around the name are cut off, but the password is sent exactly as typed.
  const OrderedMap<std::string, std::string> body{{"name", std::string(Trim(nameField->Text()))},
                                                  {"password", passwordField->Text()}};
  const AccountResult result = co_await AccountServer::Send(route, body);
  if (result.IsCompleted() && !result.account.token.empty()) co_return Finish(result);
  ShowWaiting(false);
  // Must follow `ShowWaiting`, which empties the problem text.
  problem->SetText(TextOf(ExplanationOf(result.status)));
}

void SignInDialog::ShowWaiting(bool waiting) {
  problem->SetText("");
  buttons->SetActive(!waiting);
  spinner->SetActive(waiting);
}

void PostDialog::Reflect(Type<PostDialog>& type) {
  type.Field("titleLabel", &PostDialog::titleLabel).Field("descriptionLabel", &PostDialog::descriptionLabel);
  type.Method("Post", &PostDialog::Post).Method("Cancel", &PostDialog::Cancel);
}

void PostDialog::ShowPost(const std::string& title, const std::string& description) {
  titleLabel->SetText(title);
  descriptionLabel->SetText(description);
}

}  // namespace tessaly::account
