// The clocks of the frame, in seconds. Game time follows the time scale; unscaled time does not.
#pragma once

namespace tessaly {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// A longer stall counts as this much game time, so that one hitch does not skip a whole motion.
  static constexpr float kMaxDelta = 1.f / 3;

  static float Delta() { return state.delta; }
  static float UnscaledDelta() { return state.unscaledDelta; }
  /// `Delta` without its jitter. Over time it adds up to the same sum, so what moves by it keeps pace with the music.
  static float SmoothDelta() { return state.smoothDelta; }

  /// Game time at the start of this frame.
  static double Now() { return state.now; }
  /// The sum of the unscaled frame times.
  static double UnscaledNow() { return state.unscaledNow; }
  /// Since the start, read from the host at this moment. It also runs while the app is paused.
  static double Real();
  static int FrameCount() { return state.frameCount; }

  static float Scale() { return state.scale; }
  static void SetScale(float scale) { state.scale = scale > 0 ? scale : 0; }

 private:
  friend class Engine;

  struct State {
    float delta = 0;
    float unscaledDelta = 0;
    float smoothDelta = 0;
    float scale = 1;
    int frameCount = 0;
    double now = 0;
    double unscaledNow = 0;
    double fixedNow = 0;
    double averageDelta = 0;
    /// Time that has passed but that smoothing has not handed out yet.
    double owed = 0;
  };

  static void Reset() { state = {}; }
  static void BeginFrame(float seconds);
  static bool TakeFixedStep();

  static State state;
};

}  // namespace tessaly
