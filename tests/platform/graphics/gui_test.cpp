/*
 * Drives an immediate-mode debug GUI through a component whose draw function each test replaces.
 * The function runs again for every frame, so windows, scroll positions and typed text live in
 * variables of the test that the GUI reads and writes back. Input is sent between steps, in screen
 * coordinates, and its effect shows in those variables or in a captured picture.
 */
#include "platform/gui/gui.h"

#include "platform/canvas/controls/button.h"
#include "platform/graphics/renderer.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

// The draw function is looked up at each call, so a test may set it after creation. It has to be
// set before the first frame is drawn, because calling an empty std::function throws.
class Overlay : public Component {
 public:
  std::function<void()> draw;

 private:
  void OnCreated() override {
    Gui::Attach(this, [this] { draw(); });
  }
};

class DebugGui : public test::EngineTest {
 protected:
  /// From the GUI's top left to the screen's bottom left.
  static Vec2 At(float x, float y) { return {x, 1920 - y}; }

  Ref<Overlay> overlay = Node::Create("Overlay")->Add<Overlay>();
};

TEST_F(DebugGui, AWindowKeepsTapsFromTheCanvasWhileItIsDrawn) {
  int clicks = 0;
  test::Build("<Node><Canvas/><Image/><Button/></Node>")->Get<Button>()->onClick.Add(&log, [&] { ++clicks; });
  overlay->draw = [] { Gui::Window(0, Rect::FromSize({100, 100}, {400, 300}), "", [] {}); };
  host.Step(2);
  host.Tap(At(150, 150));
  EXPECT_EQ(clicks, 0);
  // The window ends at y = 400, so this tap falls below it and reaches the canvas.
  host.Tap(At(150, 450));
  EXPECT_EQ(clicks, 1);

  overlay->SetEnabled(false);
  host.Step();
  host.Tap(At(150, 150));
  EXPECT_EQ(clicks, 2);
}

TEST_F(DebugGui, AWindowTakesTapsTypingAndDrags) {
  Rect box = Rect::FromSize({100, 100}, {400, 300});
  int clicks = 0;
  std::string command;
  overlay->draw = [&] {
    box = Gui::Window(0, box, "Execute", [&] {
      // Positions count from the window's corner: this button lies at x 120 to 220, y 140 to 170
      // on the screen.
      clicks += Gui::Button(Rect::FromSize({20, 40}, {100, 30}), "Run");
      // Counts in tens, so the total tells which button was hit.
      clicks += 10 * Gui::Button(Rect::FromSize({300, 4}, {60, 30}), "Up");
      Gui::TextField(Rect::FromSize({20, 90}, {200, 30}), command);
      // Lasts until the end of the window's function, so the second Run ignores its tap at (330,
      // 150).
      const Gui::Scope disabled = Gui::Enabled(false);
      clicks += Gui::Button(Rect::FromSize({200, 40}, {100, 30}), "Run");
      Gui::DragWindow({{0, 0}, {1080, 1920}});
    });
  };
  host.Step(2);
  host.Tap(At(150, 150));
  host.Tap(At(330, 150));
  EXPECT_EQ(clicks, 1);
  host.Tap(At(430, 108));  // On the title bar.
  EXPECT_EQ(clicks, 11);

  host.Tap(At(150, 200));
  host.Type("helpp");
  host.PressKey(Key::Backspace);
  EXPECT_EQ(command, "help");

  host.Drag(At(300, 350), At(360, 470), 0.1f);
  // The pointer moved 60 right and 120 down from a window at (100, 100).
  EXPECT_EQ(box.min, Vec2(160, 220));
}

TEST_F(DebugGui, FlexibleSpacesCentreAndAScrollViewReportsItsPosition) {
  bool clicked = false;
  Vec2 scroll{};
  overlay->draw = [&] {
    const Gui::Scope area = Gui::Area({{0, 0}, {600, 400}});
    {
      const Gui::Scope row = Gui::Horizontal();
      const Gui::Scope centered = Gui::Centered();
      clicked |= Gui::Button({}, "Middle");
    }
    const Gui::Scope view = Gui::ScrollView(scroll);
    for (int line = 0; line < 100; ++line) Gui::Label({}, "<size=22.5>line</size>");
  };
  host.Step(3);
  host.Tap(At(300, 10));
  EXPECT_TRUE(clicked);

  host.Move(At(300, 200));
  Engine::Use<Input>().FeedWheel({0, -1});
  host.Step(3);
  EXPECT_GT(scroll.y, 0);
  // A position set by the test lies within the long list and must be kept, not reset by the next
  // frame.
  scroll.y = 500;
  host.Step(3);
  EXPECT_EQ(scroll.y, 500);
}

TEST_F(DebugGui, DrawsWhileEnabledAndSurvivesAFailure) {
  overlay->draw = [] {
    const Gui::Scope tinted = Gui::Tinted(Color::Rgb(0xFF0000));
    Gui::Box({{0, 0}, {100, 100}}, Color::White());
    const Gui::Scope group = Gui::Vertical();
    throw Error("broken overlay");
  };
  host.Step(2);
  // One error per frame: a failing draw function is reported and called again on the next step.
  EXPECT_EQ(log.TakeErrors("broken overlay"), 2);
  // The box drawn before the exception stays, white multiplied by the red tint.
  EXPECT_EQ(CaptureScreen(108, 192).At(5, 5), (Pixel{255, 0, 0, 255}));
  overlay->SetEnabled(false);
  host.Step();
  EXPECT_EQ(CaptureScreen(108, 192).At(5, 5).r, 0);
}

}  // namespace
}  // namespace tessaly
