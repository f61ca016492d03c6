// The GM dialog's two small panels: the choice of a content server, and the command line with its cheat buttons.
#pragma once

#include "platform/canvas/controls/input_field.h"

namespace tessaly::devtools {

class GM_Lumo : public Component {
 public:
  static void Reflect(Type<GM_Lumo>& type);

  /// Once the server has accepted the key, both are kept for the next start and the app quits.
  void SwitchServer(const std::string& address, const std::string& gameKey);

 private:
  void OnStarted() override;
  void OnClick_Production();
  void OnClick_Staging();
  void OnClick_Dev();
  void OnClick_Cancel() { GetNode().SetActive(false); }

  /// They only show the addresses.
  Ref<InputField> ipfProduction, ipfStaging, ipfDev;
};

class GM_Gameplay : public Component {
 public:
  static void Reflect(Type<GM_Gameplay>& type);

 private:
  void OnEnabled() override { OnActivated(); }
  void OnActivated() { ShowHaptic(); }
  void OnExe();
  void CycleHaptic();
  void ShowHaptic();

  Ref<InputField> inputCommand;
  Ref<Label> textHolder, haptic;
};

}  // namespace tessaly::devtools
