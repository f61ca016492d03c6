// The game's key texts. Saves and song files stay readable only with the values that they were written with.
#pragma once

#include "core/base/singleton.h"

namespace tessaly::core {

/// The four key texts, each empty unless the settings give it.
struct GameKey {
  std::string key, midiKey, gKey, localKey;
};

/// The texts are top-level settings, so the getters need no instance and work on any thread.
class GlobalKey : public SingletonMono<GlobalKey> {
 public:
  static std::string GetLocalKey();
  static std::string GetMidiKey();
  static std::string GetGlobalKey();
  static std::string GetGKey();
  /// All four, read afresh.
  static GameKey gamekey();

 private:
  void OnStarted() override;
};

}  // namespace tessaly::core
