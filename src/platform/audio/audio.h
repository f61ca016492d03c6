// Where the mix goes: to the sound device, or, without one, to memory at the pace of the frames.
#pragma once

#include <span>

#include "platform/host/engine.h"

namespace tessaly {

/// Sound stands still while the app is paused.
class Audio : public System {
 public:
  Audio();
  ~Audio() override;

  /// Silences everything at once. Sources play on, and their positions advance.
  static void SetMuted(bool muted);
  static bool IsMuted() { return Engine::Use<Audio>().muted; }

  /// Interleaved stereo at kMixRate, as it is mixed to memory. Never raised while a device plays.
  Event<std::span<const float>> Mixed;

  void Run(Phase phase) override;

 private:
  void OpenDevice();
  void OnPaused(bool paused);
  void MixToMemory(float seconds);

  unsigned device = 0;
  bool wantsDevice;
  bool muted = false;
  double framesOwed = 0;
};

}  // namespace tessaly
