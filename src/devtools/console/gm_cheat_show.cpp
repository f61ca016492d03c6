/*
 * Counts taps up to a threshold, then turns the GM on if the digest in password is valid, or else
 * opens the prompt. OnActivated loads the remembered digest, and typing replaces it in memory
 * only. CheatShowGM alone writes it back, after either caller has validated it.
 */
#include "devtools/console/gm_cheat_show.h"

#include "platform/crypto/hash.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"

namespace tessaly::devtools {

REGISTER_CLASS(GMCheatShow);

void GMCheatShow::Reflect(Type<GMCheatShow>& type) {
  type.Field("numTapCheatGM", &GMCheatShow::numTapCheatGM)
      .Field("timeLimitForCheat", &GMCheatShow::timeLimitForCheat)
      .Field("gmPasswordPrompt", &GMCheatShow::gmPasswordPrompt)
      .Field("inputPassword", &GMCheatShow::inputPassword)
      .Method("CheckCLick", &GMCheatShow::CheckCLick)
      .Method("OnPasswordTextChanged", &GMCheatShow::OnPasswordTextChanged)
      .Method("SubmitPassword", &GMCheatShow::SubmitPassword);
}

void GMCheatShow::OnActivated() {
  // With the defaults, 6 / 20 allows 0.3 seconds between taps, and each tap renews that pause.
  timeOutClick = timeLimitForCheat / float(numTapCheatGM);
  password = Preferences::GetString(TEST_STRING);
}

void GMCheatShow::OnFrame() {
  if (timeRunCheat > 0 && (timeRunCheat -= Time::Delta()) <= 0) curNumTap = 0;
}

void GMCheatShow::CheckCLick() {
  timeRunCheat = timeOutClick;
  if (++curNumTap < numTapCheatGM) return;
  if (ValidatePassword(password)) return CheatShowGM();
  gmPasswordPrompt->SetActive(true);
}

void GMCheatShow::OnPasswordTextChanged() { password = Sha256Hex(inputPassword->Text()); }

void GMCheatShow::SubmitPassword() {
  if (ValidatePassword(password)) CheatShowGM();
  gmPasswordPrompt->SetActive(false);
}

bool GMCheatShow::ValidatePassword(std::string_view digest) {
  const std::string& phrase = state::RemoteConfigs().GMPassword;
  // The current phrase is hashed at each check, so once it changes a remembered digest fails and
  // the prompt returns.
  return !phrase.empty() && SecretsEqual(Sha256Hex(phrase), digest);
}

void GMCheatShow::CheatShowGM() const {
  const Ref<state::GameManager> game = state::GameManager::Instance();
  if (game->isGMOn()) return;
  Preferences::SetString(TEST_STRING, password);
  game->TurnOnGM();
}

}  // namespace tessaly::devtools
