/*
 * These tests send raw touches to buttons and scroll views and check which of them end up as
 * clicks. Click handlers append button names to one string, so both the number and the order of
 * clicks can be compared. Touches go to positions worked out from the nodes at that moment, and
 * most need a frame step before their effect can be read.
 */
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "platform/graphics/renderer.h"
#include "platform/host/screen.h"
#include "support/ui_driver.h"

namespace tessaly {
namespace {

class PointerTest : public test::CanvasTest {
 protected:
  // The handler keeps the view, not a copy of the name, so pass a literal or another string that
  // outlives the button.
  void Count(std::string_view name) {
    canvas->Find(name)->Get<Button>()->onClick.Add(Unowned([this, name] { clicks += name; }));
  }
  Vec2 At(std::string_view name) { return ScreenRect(*canvas->Find(name)).Center(); }

  // The cover comes last and so lies over both buttons. It starts inactive, and its alpha of 0
  // keeps it unseen once a test turns it on.
  void ShowTwoButtons() {
    Show(R"(<Node name="Group" anchor="fill"><CanvasGroup/>
              <Use template="Widgets/PrimaryButton" name="A" text="Play" position="0 200"/>
              <Use template="Widgets/SecondaryButton" name="B" text="Later"/>
              <Node name="Cover" anchor="fill" active="false"><Image/><CanvasGroup alpha="0"/></Node>
            </Node>)");
    Count("A");
    Count("B");
  }

  std::string clicks;
};

TEST_F(PointerTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  // An unusual resolution makes screen and canvas units differ, so a mix-up between them would
  // miss the buttons.
  Screen::SetResolution(640, 1137);
  ShowTwoButtons();
  ui.Tap("Play");
  EXPECT_EQ(clicks, "A");

  host.Drag(At("A"), At("B"), 0.1f);
  EXPECT_EQ(clicks, "A");

  host.Press(At("B"));
  for (const Vec2 position : {At("A"), At("B")}) {
    host.Move(position);
    host.Step(2);
  }
  host.Release(At("B"));
  host.Step();
  EXPECT_EQ(clicks, "AB") << "leaving and coming back still clicks";

  host.Press(At("A"));
  host.Step();
  // A cancelled touch must end the press without counting as a release over the button.
  Engine::Use<Input>().CancelTouches();
  host.Step();
  EXPECT_EQ(clicks, "AB");
  EXPECT_FALSE(canvas->Find("A")->Get<Button>()->IsPressed());
}

TEST_F(PointerTest, FingersAreFollowedApartAndAButtonHearsOne) {
  ShowTwoButtons();
  // A follows finger 0, the first to press it. Releasing finger 2 over A does nothing, then finger
  // 1 clicks B and finger 0 clicks A, which gives "BA".
  host.Press(At("A"), 0);
  host.Press(At("B"), 1);
  host.Press(At("A"), 2);
  host.Step();
  for (const int finger : {2, 1, 0}) {
    host.Release(At(finger == 1 ? "B" : "A"), finger);
    host.Step();
  }
  EXPECT_EQ(clicks, "BA");
}

TEST_F(PointerTest, CoversAndGroupsDecideWhatTakesTaps) {
  ShowTwoButtons();
  const Ref<Node> cover = canvas->Find("Cover");
  const auto tapped = [&] {
    host.Tap(At("A"));
    // Reads and clears the clicks in one go, so each check starts from nothing.
    return std::exchange(clicks, "") == "A";
  };
  cover->SetActive(true);
  EXPECT_FALSE(tapped()) << "an invisible cover still blocks";
  // The driver refuses to tap a covered text, while the raw tap above just misses its target.
  EXPECT_THROW(ui.Tap("Play"), Error);
  cover->Get<CanvasGroup>()->blocksInput = false;
  EXPECT_TRUE(tapped());

  for (bool* flag :
       {&canvas->Find("Group")->Get<CanvasGroup>()->interactable, &canvas->Find("A")->Get<Button>()->interactable}) {
    *flag = false;
    EXPECT_FALSE(tapped());
    *flag = true;
  }
  // The image would cover A, but its mask leaves only 10 by 10 units of it.
  Show(R"(<Node size="10 10"><RectMask/><Node size="2000 2000"><Image/></Node></Node>)");
  EXPECT_TRUE(tapped()) << "what a mask hides takes no taps";
}

TEST_F(PointerTest, AButtonShowsItsPressAndRecovers) {
  ShowTwoButtons();
  const auto picture = [] { return CaptureScreen(108, 192).EncodePng(); };
  const auto atRest = picture();
  host.Tap(At("A"));
  EXPECT_FALSE(picture() == atRest);
  host.Advance(0.3f);
  picture();  // Text turns sharp again in the second picture at one size.
  EXPECT_TRUE(picture() == atRest);
}

TEST_F(PointerTest, AHandlerMayThrowOrDestroyItsOwnButton) {
  ShowTwoButtons();
  // `Count` added its handlers first, so both names are recorded before these run. The error is
  // logged once and must not stop later taps.
  canvas->Find("A")->Get<Button>()->onClick.Add([] { throw Error("broken handler"); });
  canvas->Find("B")->Get<Button>()->onClick.Add(Unowned([this] { canvas->DestroyChildren(); }));
  ui.Tap("A");
  ui.Tap("B");
  EXPECT_EQ(log.TakeErrors("broken handler"), 1);
  EXPECT_EQ(clicks, "AB");
}

TEST_F(PointerTest, ScrollingOrCatchingAListClicksNothing) {
  // The button fills the list, so every swipe and tap here begins on it. The first tap only stops
  // the coasting; the last swipe is too short to count as a drag.
  const auto scroll = Show(R"(<Use template="Widgets/ScrollView"><In node="Content">
      <Use template="Widgets/Button" name="A" size="0 9000"/></In></Use>)")
                          ->Get<ScrollView>();
  Count("A");
  ui.Swipe("ScrollView", {0, 400}, 0.1f);
  host.Step(3);
  ASSERT_GT(scroll->velocity.y, 2000);
  ui.Tap("A");
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_EQ(clicks, "");
  ui.Swipe("ScrollView", {8, 8});
  EXPECT_EQ(clicks, "A") << "a trembling finger still taps";
}

}  // namespace
}  // namespace tessaly
