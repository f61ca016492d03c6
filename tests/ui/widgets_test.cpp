/*
 * Builds small node trees from markup, drives them with a simulated pointer, screen and clock, and
 * checks the positions, colours, text and sounds that result. Steps within a test build on one
 * another, so an expectation often relies on the state and elapsed time left by the lines before
 * it. Many time steps are chosen to land partway through an animation or just past its end, so
 * changing a widget's duration can break them.
 */
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout/grid.h"
#include "platform/host/screen.h"
#include "support/sound.h"
#include "support/ui_driver.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/anim_scrollview_horizontal.h"
#include "ui/widgets/draggable_button.h"
#include "ui/widgets/notch_screen.h"
#include "ui/widgets/play_sound_star_anim.h"
#include "ui/widgets/rect_transform_extensions.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/text_widgets.h"

namespace tessaly::ui {
namespace {

// Records callbacks in the order they arrive. Tests read the log with std::exchange, which empties
// it, so each check covers only what happened since the previous one.
struct FloatingProbe : DraggableButton {
  void ClickButton() override { heard += "click "; }
  void CompleteMoving() override { heard += "rest "; }
  std::string heard;
};
// Needed because the markup below creates the probe by its type name.
REGISTER_CLASS(FloatingProbe);

class WidgetsTest : public test::CanvasTest {
 protected:
  static constexpr Vec2 kMiddle{540, 960};

  // The children are appended after the component inside the same node, so they become the page's
  // own children, the ones that slide. The side markers lie 1080 either side of the centre, which
  // is why a page that has slid out reads x = 1080 or -1080. Body serves as both the toggled
  // object and the scroll view.
  Ref<AnimScrollviewHorizontal> ShowPage(const std::string& children) {
    return Show(R"(<Node><Node name="CenterPos"/><Node name="LeftPos" position="-1080 0"/>
                     <Node name="RightPos" position="1080 0"/><Node name="TopPos" position="0 800"/>
                     <Node name="Body"><ScrollView/></Node>
                     <Node><AnimScrollviewHorizontal objActive="#Body" scrollView="#Body"/>)" +
                children + "</Node></Node>")
        ->GetInChildren<AnimScrollviewHorizontal>();
  }
  Vec2 At(std::string_view name) { return canvas->Find(name)->WorldPosition(); }
};

TEST_F(WidgetsTest, TheThemeWidgetsFollowTheLanguage) {
  test::LoadShippedTexts();
  // Text 2703 feeds both the placeholder and the button, so only the upper flag accounts for the
  // capitals, and they must survive the language change, accented letter included.
  Show(R"(<Use template="Widgets/DialogPanel" titleId="2701">
      <Use template="Widgets/InputField" placeholderId="2703"/>
      <Use template="Widgets/PrimaryButton" textId="2703" upper="true"/></Use>)");
  EXPECT_TRUE(ui.Sees("Leave the game?") && ui.Sees("Quit") && ui.Sees("QUIT"));
  core::LocalizationManager::ChangeIndexLocal(1);
  host.Step(3);
  EXPECT_TRUE(ui.Sees("Thoát trò chơi?") && ui.Sees("Thoát") && ui.Sees("THOÁT"));
  EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());
}

TEST_F(WidgetsTest, PressFeedbackReturnsHoweverThePressEnds) {
  Show(R"(<Use template="Widgets/ScrollView"><In node="Content">
      <Node name="Press" size="400 3000"><Image color="#FF0000"/><EffectButtonCtrl/></Node></In></Use>)");
  const Ref<Node> node = canvas->Find("Press");
  // The three releases are in place, after a short vertical slide along the tall node, and 400
  // sideways, as far as the node is wide, so the pointer ends off it.
  for (const Vec2 slide : {Vec2(0, 0), Vec2(0, 60), Vec2(400, 0)}) {
    host.Press(kMiddle);
    host.Advance(0.3f);
    EXPECT_EQ(node->place.scale, Vec2(0.9f));
    EXPECT_EQ(node->Get<Graphic>()->color, Color::White().WithAlpha(0.5f));
    host.Release(kMiddle + slide);
    host.Advance(4);
    EXPECT_EQ(node->place.scale, Vec2(1));
    EXPECT_EQ(node->Get<Graphic>()->color, Color::Rgb(0xFF0000));
  }
}

TEST_F(WidgetsTest, TintedGraphicsReturnToTheirOwnColours) {
  const Ref<Node> node = Show(R"(<Node size="200 200"><Image color="#FF0000"/><Button/>
      <ButtonTintHelper colorTint="#000000" additionColor="#111111" additional="#A #B"/>
      <Node name="A"><Label color="#00FF00"/></Node><Node name="B"><Label color="#0000FF"/></Node></Node>)");
  // Advances first so that a running fade can finish, then multiplies own colour by tint to get
  // what is seen.
  const auto colors = [&] {
    host.Advance(0.2f);
    std::string text;
    for (const auto& graphic : node->GetAllInChildren<Graphic>()) text += (graphic->color * graphic->tint).ToText();
    return text;
  };
  host.Press(kMiddle);
  // A tint alone could not turn pure green into #111111, since its red and blue are zero. The
  // graphics' own colours must change here and be restored on release.
  EXPECT_EQ(colors(), "#000000FF#111111FF#111111FF");
  host.Release(kMiddle);
  EXPECT_EQ(colors(), "#FF0000FF#00FF00FF#0000FFFF");
}

TEST_F(WidgetsTest, AFloatingButtonSettlesInsideThePlaneAndOffTheOthers) {
  const auto button = Show(R"(<Node name="Plane" anchor="fill"><DraggingPosMgmt buttons="#Me #Other #Edge"/>
      <Node name="Me" anchor="bottom-left" pivot="0.5 0.5" position="200 200" size="100 100">
        <Image/><FloatingProbe draggingPlane="#Plane"/></Node>
      <Node name="Other" anchor="bottom-left" pivot="0.5 0.5" position="500 900" size="120 120"/>
      <Node name="Edge" anchor="bottom-left" pivot="0.5 0.5" position="960 400" size="120 120"/></Node>)")
                          ->GetInChildren<FloatingProbe>();
  // A reference, so it follows the button through every drag below.
  const Vec2& position = button->GetNode().place.position;
  ui.Tap("Me");
  EXPECT_EQ(std::exchange(button->heard, ""), "click rest ");

  // The button's half size is 50, so x = 10 is pushed to 50. Beside Other the rest is 500 + 60 +
  // 50 plus a gap of 10, giving 620; the larger offset from its centre picks the axis, so the
  // third drop goes down to 780 instead. Right of Edge would be 1080, too far to fit, so the
  // button goes left to 840.
  const std::pair<Vec2, Vec2> drops[] = {
      {{10, 600}, {50, 600}}, {{540, 910}, {620, 910}}, {{510, 860}, {510, 780}}, {{1000, 410}, {840, 410}}};
  for (const auto& [drop, rest] : drops) {
    host.Press(position);
    host.Move(drop);
    host.Advance(1);
    host.Release(drop);
    host.Step(2);
    // A drag must not count as a click, and the settling move is still under way.
    EXPECT_EQ(button->heard, "");
    host.Advance(0.25f);
    EXPECT_LT(Length(position - rest), 0.01f) << position.x << " " << position.y;
    EXPECT_EQ(std::exchange(button->heard, ""), "rest ");
  }
  // Me was declared first of three siblings, so index 2 means handling it moved it to the end.
  EXPECT_EQ(button->GetNode().SiblingIndex(), 2);
}

TEST_F(WidgetsTest, ANotchDrawsTheInterfaceInAndShiftsTheWorld) {
  EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Portrait));
  Screen::SetResolution(1000, 2048);
  Screen::SetSafeArea({{0, 0}, {1, 1 - 64.f / 2048}});
  EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Landscape));
  const Ref<Node> world = test::Build("<Node><ChangePositionOnNotchScreen PosOffset='0 -3'/></Node>");
  const Ref<Node> panel =
      Show("<Node anchor='fill'><DetectNotchScreen/><ChangePositionOnNotchScreen PosOffset='9 9'/></Node>");
  EXPECT_EQ(world->place.position, Vec2(0, -3));
  // Together with the height change of -20, a shift of -6 lowers the top edge by 16 and raises the
  // bottom by 4. The panel's own offset of 9 9 is not applied.
  EXPECT_EQ(panel->place.position, Vec2(0, -6));
  EXPECT_EQ(panel->place.sizeDelta, Vec2(0, -20));
  EXPECT_TRUE(log.Saw("Margin: 16:16:0:0"));

  // The panel is anchored to fill, so these must produce an absolute size, not a delta, and leave
  // its position alone.
  RectTransformExtensions::SetWidth(*panel, 400);
  RectTransformExtensions::SetHeight(*panel, 100);
  EXPECT_EQ(panel->WorldRect(), Rect::Around({0, -6}, {400, 100}));
}

TEST_F(WidgetsTest, LayoutsFollowTheAspect) {
  struct Case {
    int width, height;
    float padding, plainPadding, match, scale, length;
  };
  // Paddings are truncated. At 1499x2000 the aspect is 0.7495, which is 1.3324 times 9:16, so 30
  // becomes 39.97 and then 39; the interpolated one reaches 79.89 and gives 79.
  for (const Case& c : {Case{900, 1600, 40, 30, 0.5625f, 1, 100},
                        {900, 2100, 10, 22, 0.25f, 0.7619f, 118.125f},
                        {1499, 2000, 79, 39, 1, 1.3324f, 100},
                        {1000, 1000, 80, 53, 1, 1.7778f, 100}}) {
    Screen::SetResolution(c.width, c.height);
    const Ref<Node> top = Show(R"(<Node size="100 100"><Canvas/><CanvasScalerHelper/><DropdownCanvas/>
        <AutoScaleByScreen scaleY="false"/><RectTransformResizeByScreen scaleY="true"/>
        <Node><Grid/><GridComponentPaddingByScreen defaultPadding="10 10" midPadding="40 40" maxPadding="80 80"/></Node>
        <Node><Grid/><GridComponentPaddingByScreen useLerp="false" defaultRatio="9 16" defaultPadding="40 30"/></Node>
      </Node>)");
    SCOPED_TRACE(c.height);
    EXPECT_EQ(top->Child(0).Get<Grid>()->padding.left, c.padding);
    EXPECT_EQ(top->Child(1).Get<Grid>()->padding.right, c.plainPadding);
    EXPECT_EQ(top->Get<Canvas>()->matchWidthOrHeight, c.match);
    EXPECT_EQ(top->Get<Canvas>()->sortingLayer, "UIOverlay");
    EXPECT_LT(Length(top->place.scale - Vec2(c.scale, 1)), 0.001f);
    EXPECT_LT(Length(top->Size() - Vec2(100, c.length)), 0.001f);
    // The resizer remains on the node only in the case where it changed the length.
    EXPECT_EQ(bool(top->Get<RectTransformResizeByScreen>()), c.length != 100);
  }
}

TEST_F(WidgetsTest, TextHelpersStyleALabelAndSizeItsPanel) {
  const Ref<Node> panel =
      Show(R"(<Node><UIFont font="Black"/><TextScaleParentSize sourceRect="#Text" parentNodeToScale="."/>
      <UIFontTemplate font="." target="#Text"/><Node name="Text" size="200 0"><TextVel/><UIFontTemplate/></Node></Node>)");
  const Ref<Label> label = panel->GetInChildren<Label>();
  EXPECT_EQ(label->weight, FontWeight::Black);
  label->SetText(StringExtension::ToColor("two short lines", Color::Rgb(0xFF0000)));
  EXPECT_EQ(label->Text(), "<color=#FF0000FF>two short lines</color>");
  panel->Get<TextScaleParentSize>()->ScaleParentByTextSize();
  // The text wraps to two lines at width 200, and the panel adds 20 each way. The colour tags must
  // not count towards the measured text.
  EXPECT_LT(Length(panel->Size() - Vec2(220, 2 * 36 * 1.21f + 20)), 1);
}

TEST_F(WidgetsTest, StarSoundsRiseAndTheThirdCutsTheFirstOff) {
  const auto sounds = Show(R"(<Node><PlaySoundStarAnim source1="#A" source2="#B"/>
      <Node name="A"><AudioSource/></Node><Node name="B"><AudioSource/></Node></Node>)")
                          ->Get<PlaySoundStarAnim>();
  // Three-second tones outlast the whole test, so a silent pitch later means the sound was cut
  // off, not that it ran out.
  sounds->star = test::Tone(1000, 3);
  sounds->firework = test::Tone(300, 3);
  sounds->Play1Star();
  sounds->Play2Star();
  const test::Sound two = test::Listen(host, 0.3f);
  // Taking the lower level proves both stars sound at once, the second at 1.15 times the pitch.
  EXPECT_GT(std::min(two.Level(1000), two.Level(1150)), 0.1f);
  sounds->Play3Star();
  sounds->PlayFirework();
  host.Step(2);
  const test::Sound last = test::Listen(host, 0.3f);
  EXPECT_LT(std::max(last.Level(1000), last.Level(1150)), 0.01f);
  EXPECT_NEAR(last.Level(300) / last.Level(1300), 0.35f, 0.03f);
}

TEST_F(WidgetsTest, APageSlidesOutAsACascadeAndComesBack) {
  const auto page = ShowPage(R"(<Node name="Low" position="0 -500"/><Node name="High" position="0 500"/><Node/><Node/>
                                <Node name="Header" position="0 900"/><Node name="Off" active="false"/>)");
  page->SwitchTo();
  // Higher children leave first: High is already moving while Low has not started.
  host.Advance(0.06f);
  EXPECT_GT(At("High").x, 0);
  EXPECT_EQ(At("Low").x, 0);
  host.Advance(0.25f);
  EXPECT_TRUE(page->objActive->IsActive());
  host.Advance(0.05f);
  EXPECT_FALSE(page->objActive->IsActive());
  EXPECT_EQ(At("Low"), Vec2(1080, -500));
  // Header sits above the TopPos marker's 800 and Off is inactive; neither joins the slide.
  EXPECT_EQ(At("Header").x + At("Off").x, 0);

  page->SetSwitchType(PosCache::LEFT);
  page->SwitchTo();
  // The page left to the right, yet it enters from the newly set side, and it is placed and
  // activated before any time passes.
  EXPECT_EQ(At("Low").x, -1080);
  EXPECT_TRUE(page->objActive->IsActive());
  host.Advance(0.1f);
  page->SwitchTo();
  EXPECT_EQ(At("Low").x, 0) << "an interrupted slide starts from where it was going";
  host.Advance(0.4f);
  EXPECT_FALSE(page->activeInScene);
  page->SwitchTo();
  host.Advance(0.4f);
  EXPECT_TRUE(page->activeInScene);

  // Takes effect at once, without a slide, so no time is advanced before the checks.
  page->init(PosCache::RIGHT);
  EXPECT_EQ(At("High").x, 1080);
  EXPECT_FALSE(page->objActive->IsActive());
}

// P and Q are level, so the order between them shows how the sort works. Swapping R with P gives
// R, Q, P, whereas a stable sort would give R, P, Q. At 0.045 seconds two slides have begun and
// the third has not.
TEST_F(WidgetsTest, ThePageOrdersItsSlidesByHeightBySwaps) {
  const auto page = ShowPage(R"(<Node name="P"/><Node name="Q"/><Node name="R" position="0 500"/>)");
  page->SwitchTo();
  host.Advance(0.045f);
  EXPECT_GT(At("R").x, 0);
  EXPECT_GT(At("Q").x, 0) << "R took P's place, so Q goes second";
  EXPECT_EQ(At("P").x, 0);
}

// With no children there is no slide to wait for, so both switches must complete without the clock
// advancing.
TEST_F(WidgetsTest, AnEmptyPageSwitchesAtOnce) {
  const auto page = ShowPage("");
  page->SwitchTo();
  EXPECT_FALSE(page->objActive->IsActive());
  page->SwitchTo();
  EXPECT_TRUE(page->activeInScene && page->objActive->IsActive());
}

TEST_F(WidgetsTest, APageDropsAndRisesWithItsScrollViewOff) {
  const auto page = ShowPage("<Node name='A'/><Node name='B'/>");
  // Sets which nodes move, so it has to come before SwitchDown.
  page->baseUpdown = page->GetNode().Children();
  for (const bool down : {true, false}) {
    page->SwitchDown(down);
    host.Advance(0.3f);
    EXPECT_EQ(At("A").y, down ? -1500 : 0);
    EXPECT_TRUE(canvas->Find("A")->IsActive());
    // B is switched off while the page is down, whereas A stays active at -1500.
    EXPECT_EQ(canvas->Find("B")->IsActive(), !down);
    EXPECT_EQ(page->scrollView->IsEnabled(), !down);
  }
}

}  // namespace
}  // namespace tessaly::ui
