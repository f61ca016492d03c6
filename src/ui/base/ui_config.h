// Switches and constants that the whole interface shares.
#pragma once

#include <string_view>

namespace tessaly::ui {

/// These last for the run; the player's own sound settings are kept with the player.
struct UIConfig {
  static constexpr std::string_view SFX_KEY = "sfx";
  static constexpr std::string_view BGM_KEY = "bgm";

  static void Save(std::string_view /*key*/, bool /*value*/) {}

  static inline bool IsBGMOn = true;
  static inline bool IsSFXOn = true;
};

namespace ConstantsHelper {
/// The scale by which the board places its line.
constexpr int yLine = 480;
}  // namespace ConstantsHelper

}  // namespace tessaly::ui
