// The dialogs that a sign-in service lays over the game. The game supplies their looks, as the templates
// "Providers/SignIn" and "Providers/Share".
#pragma once

#include "platform/scene/component.h"
#include "platform/services/sign_in/account_server.h"

namespace tessaly {

class ProviderDialog : public Component {
 public:
  /// Asks for the name and password of an account, or creates one. `step` names the setting that can force its end.
  static Task<AccountResult> AskForAccount(std::string step);
  /// Shows what is about to be posted, and asks whether to.
  static Task<AccountResult> AskToPost(std::string title, std::string description);
  /// While one is, the Back key is its own, and cancels it.
  static bool IsOpen() { return bool(newest); }

 protected:
  /// Closes the dialog. One that is destroyed without an answer counts as cancelled.
  void Finish(AccountResult result);

 private:
  static Task<AccountResult> Ask(std::string step, std::string look, std::string title, std::string description);

  virtual void ShowPost(const std::string& /*title*/, const std::string& /*description*/) {}

  static inline Ref<ProviderDialog> newest;

  Callback<const AccountResult&> onAnswer;
};

}  // namespace tessaly
