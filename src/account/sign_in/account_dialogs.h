// The looks of the sign-in services' dialogs. They have a canvas of their own, over the screens and the loading
// indicator, as an outside service's window would.
#pragma once

#include "platform/canvas/controls/input_field.h"
#include "platform/services/sign_in/provider_dialog.h"

namespace tessaly::account {

enum class TextId;

/// Asks for the name and password of an account on the game's server, or creates one. A refusal is explained, and the
/// dialog stays for another try.
class SignInDialog : public ProviderDialog {
 public:
  static void Reflect(Type<SignInDialog>& type);

  void SignIn() { Submit("login"); }
  void CreateAccount() { Submit("create"); }
  void Cancel() { Finish({TaskEnd::Canceled}); }

 private:
  void OnStarted() override { nameField->Focus(); }
  void OnFrame() override;

  void FocusPassword() { wantsPassword = true; }
  void Submit(std::string route);
  Routine Ask(std::string route);
  void ShowWaiting(bool waiting);

  Ref<InputField> nameField, passwordField;
  Ref<Label> problem;
  Ref<Node> buttons, spinner;
  RoutineHandle request;
  bool wantsPassword = false;
};

/// Shows the text of a post, and asks whether to send it.
class PostDialog : public ProviderDialog {
 public:
  static void Reflect(Type<PostDialog>& type);

  void Post() { Finish({TaskEnd::Completed}); }
  void Cancel() { Finish({TaskEnd::Canceled}); }

 private:
  void ShowPost(const std::string& title, const std::string& description) override;

  Ref<Label> titleLabel, descriptionLabel;
};

}  // namespace tessaly::account
