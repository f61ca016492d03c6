/*
 * Measures the frame rate and shows it in two ways. The windows add up one rate per frame in
 * `OnFrame`; the routine `FPS` turns the sum into a text and a colour, which the GUI callback
 * draws. This goes on while a window is hidden by `render`. The canvas label smooths the frame
 * time instead and derives its rates from that.
 */
#include "devtools/overlays/frame_rate.h"

#include <algorithm>
#include <cmath>

#include "devtools/console/gm_command.h"
#include "devtools/dialog/ui_gm_ui.h"
#include "devtools/signal_colors.h"
#include "platform/gui/gui.h"
#include "platform/host/screen.h"
#include "platform/reflect/pattern.h"

namespace tessaly::devtools {
namespace {

// Infinity is written as "NaN" too, since a frame time of zero gives no usable rate.
std::string RateText(float rate, int decimals) {
  return std::isfinite(rate) ? FormatNumber(rate, fmt::format("F{}", std::clamp(decimals, 0, 10))) : "NaN";
}

}  // namespace

REGISTER_CLASS(HUDFPS);
REGISTER_CLASS(GMCommandMobileConsole);
REGISTER_CLASS(FPSDisplay);

void FrameRateWindow::Reflect(Type<FrameRateWindow>& type) {
  type.Field("render", &FrameRateWindow::render)
      .Field("startRect", &FrameRateWindow::startRect)
      .Field("updateColor", &FrameRateWindow::updateColor)
      .Field("allowDrag", &FrameRateWindow::allowDrag)
      .Field("frequency", &FrameRateWindow::frequency)
      .Field("nbDecimal", &FrameRateWindow::nbDecimal);
}

Color FrameRateWindow::ColorOfRate(float rate) { return rate >= 30 ? kGreen : rate > 10 ? kRed : kYellow; }

void FrameRateWindow::OnCreated() { Gui::Attach(this, &FrameRateWindow::OnDrawGui); }

void FrameRateWindow::OnFrame() {
  accum += RateOfThisFrame();
  ++frames;
}

Routine FrameRateWindow::FPS() {
  while (true) {
    // Taking and clearing both counters together makes a reading cover just the frames since the
    // last one. The result is the mean of the frames' rates, not frames over time: 10 ms and 40 ms
    // give (100 + 25) / 2 = 62.5. With no frame counted yet, 0 / 0 is NaN, which shows as "NaN" in
    // yellow.
    const float rate = std::exchange(accum, 0.f) / float(std::exchange(frames, 0));
    sFPS = RateText(rate, nbDecimal);
    color = ColorOfRate(rate);
    co_await Seconds(frequency);
  }
}

void FrameRateWindow::DrawWindow(const std::function<void()>& contents) {
  if (!render) return;
  Gui::SetTint(updateColor ? color : Color::White());
  startRect = Gui::Window(0, startRect, "", [&] {
    contents();
    if (allowDrag) Gui::DragWindow({{0, 0}, Screen::Size()});
  });
}

void HUDFPS::DoMyWindow() { Gui::Label(Rect{{0, 0}, startRect.Size()}, sFPS + " FPS\n", {.centered = true}); }

void GMCommandMobileConsole::Reflect(Type<GMCommandMobileConsole>& type) {
  type.Base<FrameRateWindow>()
      .Field("DefaultScreen", &GMCommandMobileConsole::DefaultScreen)
      .Field("objUIBackground", &GMCommandMobileConsole::objUIBackground);
}

void GMCommandMobileConsole::SetIsshowGM(bool show) {
  isshowGM = show;
  if (objUIBackground) objUIBackground->SetActive(show);
}

void GMCommandMobileConsole::OnCreated() {
  // The base attaches the drawing callback; without this call the window would never appear.
  FrameRateWindow::OnCreated();
  Initial();
}

void GMCommandMobileConsole::Initial() {
  static std::unique_ptr<GMCommand> cmdInstance;
  GMCommand::RegisterOnce(cmdInstance);
}

void GMCommandMobileConsole::OnStarted() {
  // On a 1080 x 1920 screen the default design size gives a scale of 1.5, so a window of 75 x 50
  // becomes 112.5 x 75 while its corner stays put. This must run once, as it multiplies the size
  // already there.
  currentScale = Screen::Size() / DefaultScreen;
  startRect = Rect::FromSize(startRect.min, startRect.Size() * currentScale);
}

void GMCommandMobileConsole::ShowFPSWindow() {
  const Vec2 size = startRect.Size();
  const float textSize = 15 * currentScale.y;
  Gui::Label(Rect{{0, 0}, size}, fmt::format("<size={}> {} FPS</size>\n", textSize, sFPS));
  // The button hangs from the bottom edge: at scale 1.5 and height 75 it starts at 75 - 63 = 12
  // and is 60 high, which leaves 3 below it.
  const Rect button =
      Rect::FromSize({2, size.y - 42 * currentScale.y}, {size.x - 4 * currentScale.x, 40 * currentScale.y});
  if (Gui::Button(button, fmt::format("<size={}>Open GM</size>", textSize))) UIGMUI::Open();
}

void FPSDisplay::Reflect(Type<FPSDisplay>& type) { type.Field("txtFPS", &FPSDisplay::txtFPS); }

void FPSDisplay::OnCreated() {
  // A later copy, such as one from a scene loaded again, removes its own node and leaves the first
  // in charge.
  if (instance) return GetNode().Destroy();
  instance = this;
  GetNode().KeepAcrossScenes();
}

void FPSDisplay::OnFrame() {
  constexpr float kRefreshSeconds = 0.4f, kWarmUpSeconds = 3;
  const float delta = Time::UnscaledDelta();
  // Each frame closes a tenth of the gap to the present frame time, so a single slow frame moves
  // the figure only a little.
  smoothDelta += (delta - smoothDelta) * 0.1f;
  if ((sinceRefresh += delta) >= kRefreshSeconds) {
    sinceRefresh = 0;
    const float rate = 1 / smoothDelta;
    // Weighs the old average against the new rate: 60 and a rate of 50 give 42 + 15 = 57.
    slowRate = slowRate * 0.7f + rate * 0.3f;
    txtFPS->SetText(slowText + "\n" + RateText(rate, 0));
  }
  // The average stays blank for the first three seconds, while it still leans on its starting
  // value of 60. It is set after the label, so it shows from the next refresh on.
  if ((sinceStart += delta) > kWarmUpSeconds) slowText = RateText(slowRate, 0);
}

}  // namespace tessaly::devtools
