// The frame-rate displays: two small windows of the debug GUI, one of which is the console's, and a canvas label.
#pragma once

#include <functional>

#include "platform/canvas/label.h"
#include "platform/scene/component.h"

namespace tessaly::devtools {

/// A draggable window, tinted by the frame rate, which it averages between two readings.
class FrameRateWindow : public Component {
 public:
  static void Reflect(Type<FrameRateWindow>& type);

  /// Green from 30 up, red above 10, and yellow below that or without a reading.
  static Color ColorOfRate(float rate);

  bool render = false;
  Rect startRect = Rect::FromSize({80, 40}, {75, 50});
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;  ///< Seconds of game time between two readings.
  int nbDecimal = 1;

  /// The last reading.
  std::string sFPS;
  Color color;

 protected:
  void OnCreated() override;
  /// Draws the window at `startRect`, where a drag leaves it, filled by `contents`.
  void DrawWindow(const std::function<void()>& contents);

 private:
  virtual float RateOfThisFrame() const = 0;
  virtual void OnDrawGui() = 0;

  void OnEnabled() override { StartRoutine(FPS()); }
  void OnDisabled() override { StopAllRoutines(); }
  void OnFrame() override;
  Routine FPS();

  float accum = 0;
  int frames = 0;
};

class HUDFPS : public FrameRateWindow {
  float RateOfThisFrame() const override { return Time::Scale() / Time::Delta(); }
  void OnDrawGui() override {
    DrawWindow([this] { DoMyWindow(); });
  }
  void DoMyWindow();
};

/// The console's sign on the screen, with the button that opens the GM dialog. It registers the commands.
class GMCommandMobileConsole : public FrameRateWindow {
 public:
  static void Reflect(Type<GMCommandMobileConsole>& type);

  bool IsshowGM() const { return isshowGM; }
  void SetIsshowGM(bool show);

 private:
  void OnCreated() override;
  /// Registers the commands, once in the process.
  void Initial();
  void OnStarted() override;
  float RateOfThisFrame() const override { return Time::Scale() / Time::UnscaledDelta(); }
  void OnDrawGui() override {
    DrawWindow([this] { ShowFPSWindow(); });
  }
  void ShowFPSWindow();

  Vec2 DefaultScreen{720, 1280};
  Vec2 currentScale{1, 1};
  Ref<Node> objUIBackground;
  bool isshowGM = false;
};

/// Writes a slow average and the present rate into a label. There is one, and it outlasts its scene.
class FPSDisplay : public Component {
 public:
  static void Reflect(Type<FPSDisplay>& type);

 private:
  void OnCreated() override;
  void OnFrame() override;

  static inline Ref<FPSDisplay> instance;
  Ref<Label> txtFPS;
  float sinceRefresh = 0;
  float sinceStart = 0;
  float smoothDelta = 0;
  float slowRate = 60;
  std::string slowText;
};

}  // namespace tessaly::devtools
