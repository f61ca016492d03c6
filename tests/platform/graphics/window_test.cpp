/*
 * Drives a real window on a virtual display with desktop commands and pushed SDL events, then
 * checks what reaches the game: the picture, the touches, the cursor, pausing and quitting. The
 * fixture starts the host, loads a scene and adds a component that notes presses and app hooks.
 * Tests act and then run frames, since input is noticed while a frame runs. The list of hooks also
 * collects what happens during start-up, so tests that compare the whole list clear it first.
 */
#include <SDL2/SDL_events.h>
#include <sanitizer/lsan_interface.h>

#include <csignal>

#include "platform/graphics/renderer.h"
#include "platform/host/screen.h"
#include "platform/host/window_host.h"
#include "support/engine_test.h"
#include "support/virtual_display.h"

namespace tessaly {
namespace {

using testing::ElementsAre;

class Witness : public Component {
 public:
  std::vector<std::string>* heard = nullptr;
  std::vector<Touch> presses;

 private:
  void OnFrame() override {
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase == TouchPhase::Began) presses.push_back(touch);
    }
    if (Input::WasPressed(Key::Back)) heard->push_back("back");
  }
  void OnAppPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
  void OnAppQuit() override { heard->push_back("quit"); }
};

/// A real window in the corner of a virtual display, 940 x 960: the picture is 540 wide between two bars of 200.
class Window : public testing::Test {
 protected:
  Window() {
    host.emplace(LaunchOptions{folder.Path()});
    Scene::LoadNow("Gallery");
    witness = Node::Create("Witness")->Add<Witness>();
    witness->heard = &heard;
    host->RunFrame();
    // At 0 0 the window's coordinates are those of the desktop, which the mouse positions and the
    // screenshot of the root window below rely on.
    Do("search --name 'Tessaly Keys' windowsize 940 960 windowmove 0 0 windowfocus");
  }

  /// Works the desktop, and lets the game answer.
  void Do(const std::string& action) {
    ASSERT_EQ(test::RunCommand("xdotool " + action).status, 0);
    for (int frame = 0; frame < 4; ++frame) host->RunFrame();
  }

#ifdef __SANITIZE_ADDRESS__
  __lsan::ScopedDisabler leaksAllowed;  // The graphics driver and D-Bus never free their last few bytes.
#endif
  // The order of these members matters. They are destroyed from the bottom up, so the host ends
  // while the display, the data folder and the list that the witness writes to still exist.
  test::VirtualDisplay display;
  test::TempFolder folder;
  std::vector<std::string> heard;
  std::optional<WindowHost> host;
  Ref<Witness> witness;
};

TEST_F(Window, ShowsWhatACaptureShowsBetweenBars) {
  // Game time stands still, so that the screenshot and the later capture show the same moment.
  Time::SetScale(0);
  host->RunFrame();
  const Bitmap shown = Bitmap::Decode(test::RunCommand("import -silent -window root png24:-").output).value();
  const Bitmap captured = CaptureScreen(540, 960);
  int different = 0;
  for (int y = 0; y < 960; ++y) {
    // The left bar shifts the picture by 200. Fewer than 50 of the 518,400 pixels may differ by
    // more than 8 in green.
    for (int x = 0; x < 540; ++x) different += std::abs(shown.At(200 + x, y).g - captured.At(x, y).g) > 8;
  }
  EXPECT_LT(different, 50);
  // The picture covers columns 200 to 739, so 199 and 740 are the nearest columns of the black
  // bars.
  EXPECT_GT(shown.At(200, 10).b, 0);
  EXPECT_EQ(shown.At(199, 10).b, 0);
  EXPECT_EQ(shown.At(740, 10).b, 0);
}

TEST_F(Window, TheMouseIsFingerZeroAndEscapeIsBack) {
  // The click at x 100 lands in the left bar and the one with button 3 is no touch, which leaves
  // one press. Its place is 335 - 200 = 135 across and 240 down in a picture half the game's size
  // with y upwards: 135 * 2 = 270 and (960 - 240) * 2 = 1440.
  Do("mousemove 100 240 click 1 mousemove 335 240 click 3 click 1 key Escape");
  ASSERT_EQ(witness->presses.size(), 1u);
  EXPECT_EQ(witness->presses[0].fingerId, 0);
  EXPECT_LT(Length(witness->presses[0].position - Vec2(270, 1440)), 0.01f);
  EXPECT_EQ(heard.back(), "back");
}

TEST_F(Window, FingersGetTheLowestFreeIdsAndTheirMouseCopiesAreDropped) {
  const auto finger = [this](Uint32 type, SDL_FingerID id) {
    SDL_Event event{.tfinger = {.type = type, .touchId = 7, .fingerId = id, .x = 0.5f, .y = 0.5f}};
    SDL_PushEvent(&event);
    // SDL marks mouse events that it makes from touches with this id. Counting them would add a
    // second press for each finger.
    event.button = {.type = SDL_MOUSEBUTTONDOWN,
                    .which = SDL_TOUCH_MOUSEID,
                    .button = SDL_BUTTON_LEFT,
                    .state = SDL_PRESSED,
                    .x = 470,
                    .y = 480};
    SDL_PushEvent(&event);
    host->RunFrame();
  };
  // Fingers 900 and 901 take the ids 0 and 1. Lifting 900 frees 0, which 902 then gets although 1
  // is still held.
  finger(SDL_FINGERDOWN, 900);
  finger(SDL_FINGERDOWN, 901);
  finger(SDL_FINGERUP, 900);
  finger(SDL_FINGERDOWN, 902);
  const auto id = [](int expected) { return testing::Field(&Touch::fingerId, expected); };
  EXPECT_THAT(witness->presses, ElementsAre(id(0), id(1), id(0)));
}

TEST_F(Window, BeingBusyChangesTheCursor) {
  for (const bool busy : {true, false}) {
    Engine::Use<Screen>().busy = busy;
    host->RunFrame();
    EXPECT_EQ(SDL_GetCursor() != SDL_GetDefaultCursor(), busy);
  }
}

TEST_F(Window, SigtermPausesAndThenQuits) {
  heard.clear();
  // The signal arrives before the loop starts, so Run has to notice a request that is already
  // waiting, or it would not return.
  std::raise(SIGTERM);
  host->Run();
  host.reset();
  EXPECT_THAT(heard, ElementsAre("pause", "quit"));
}

TEST_F(Window, LosingTheFocusPausesTheFrames) {
  heard.clear();
  // Depth 0 matches just the root window, so the focus leaves the game. The change arrives in its
  // own time, hence the loops that run frames until the hook is heard.
  Do("search --maxdepth 0 --name '' windowfocus");
  while (heard.empty()) host->RunFrame();
  const int frames = Time::FrameCount();
  host->RunFrame();
  EXPECT_EQ(Time::FrameCount(), frames);

  Do("search --name 'Tessaly Keys' windowfocus");
  while (heard.size() < 2) host->RunFrame();
  EXPECT_THAT(heard, ElementsAre("pause", "resume"));
  EXPECT_GT(Time::FrameCount(), frames);
}

}  // namespace
}  // namespace tessaly
