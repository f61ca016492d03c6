// The way into the console of a shipped game: a run of quick taps on an unseen control, then the pass phrase. The
// device remembers the digest of an accepted phrase, never the phrase.
#pragma once

#include "platform/canvas/controls/input_field.h"

namespace tessaly::devtools {

class GMCheatShow : public Component {
 public:
  static constexpr char TEST_STRING[] = "test_string";

  static void Reflect(Type<GMCheatShow>& type);

  /// One tap on the unseen control.
  void CheckCLick();

 private:
  void OnEnabled() override { OnActivated(); }
  void OnActivated();
  void OnFrame() override;

  void OnPasswordTextChanged();
  void SubmitPassword();
  /// An empty pass phrase matches nothing.
  static bool ValidatePassword(std::string_view digest);
  void CheatShowGM() const;

  int numTapCheatGM = 20;
  float timeLimitForCheat = 6;  ///< Seconds for a whole run of taps.
  float timeOutClick = 0.5f;    ///< The longest pause between two taps.
  float timeRunCheat = 0;       ///< What is left of that pause.
  int curNumTap = 0;
  std::string password;  ///< A digest: the remembered one, or that of the typed text.
  Ref<Node> gmPasswordPrompt;
  Ref<InputField> inputPassword;
};

}  // namespace tessaly::devtools
