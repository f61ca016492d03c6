/*
 * Registers the loading screen and describes its progress value and play button handler by name
 * for reflection.
 */
#include "home/dialogs/ui_game_play_loading.h"

namespace tessaly::home {

REGISTER_CLASS(UIGamePlayLoading);

void UIGamePlayLoading::Reflect(Type<UIGamePlayLoading>& type) {
  type.Base<UIHostScreen>()
      .Property("Percent", &UIGamePlayLoading::Percent)
      .Method("OnPlayGameButtonClick", &UIGamePlayLoading::OnPlayGameButtonClick);
}

}  // namespace tessaly::home
