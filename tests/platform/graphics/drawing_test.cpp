/*
 * Builds small scenes from markup, renders them to a bitmap and checks chosen pixels, covering
 * images, masks, cameras, sprites, labels and prepared effects. The fixture supplies one red and
 * blue flag sprite and a mapping from design coordinates to picture pixels. Expected colours
 * follow from the geometry in the markup, so changing a size or position there means working out
 * the sample points again. Tests that build several scenes destroy the earlier one first, since a
 * capture shows whatever is still alive.
 */
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/data/assets.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/effects/particle_system.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/host/screen.h"
#include "support/engine_test.h"

namespace tessaly {

// GoogleTest finds this by argument-dependent lookup, so it must stay in Pixel's namespace,
// outside the unnamed one. Alpha is not printed: two pixels that differ only there look the same
// in a failure message.
void PrintTo(const Pixel& p, std::ostream* out) { *out << fmt::format("#{:02X}{:02X}{:02X}", p.r, p.g, p.b); }

namespace {

using test::Build;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

/// Red on the left, blue on the right.
constexpr char kFlag[] = R"(<svg viewBox="0 0 40 20" data-border="10 0 10 0" data-pivot="0 0">
  <rect width="40" height="20" fill="#00f"/><rect width="10" height="20" fill="#f00"/></svg>)";

// Allows six steps per channel for blending and rounding, and ignores alpha.
MATCHER_P(IsNear, expected, "") {
  return std::abs(arg.r - expected.r) <= 6 && std::abs(arg.g - expected.g) <= 6 && std::abs(arg.b - expected.b) <= 6;
}

// Writes the flag before adding its folder to the assets; markup then names it Test/flag, without
// the art folder or the extension.
class Drawing : public test::EngineTest {
 protected:
  Drawing() {
    folder.Write("assets/art/Test/flag.svg", kFlag);
    Assets::AddFolder(folder.Path() / "assets");
  }

  /// The pixel at a point of the design frame, whose centre is (0, 0), in a picture of half the size.
  static Pixel At(const Bitmap& picture, Vec2 point) {
    // Halves the 1080 by 1920 design frame and flips y, because picture rows grow downwards. Point
    // (-200, 200) becomes column 270 - 100 = 170 and row 480 - 100 = 380. Integer division drops
    // fractions towards zero, so (1, 1) lands on the same pixel as (0, 0).
    return picture.At(270 + int(point.x) / 2, 480 - int(point.y) / 2);
  }
  static Bitmap Capture() { return CaptureScreen(540, 960); }
};

TEST_F(Drawing, ImagesCoverWhatTheirFieldsSay) {
  // The fields text is pasted into the Image tag as attributes; the points are in design units.
  struct Case {
    const char* fields;
    std::vector<std::pair<Vec2, Pixel>> pixels;
  };
  // The node spans -200 to 200, or columns 170 to 369, so -200 is the first point inside and 200
  // the first outside. An oversized radius is limited to half the side, giving a circle. A radial
  // fill of 0.625 is 225 degrees clockwise from the top, ending on the lower left diagonal. The
  // stretched flag is red for a quarter of its width, up to x = -100; sliced, its border stays
  // narrower and -140 is already blue; tiled, a 40-unit copy starts at -160, making -156 red
  // again.
  const Case cases[] = {
      {"", {{{-200, 200}, kWhite}, {{-202, 200}, kBlack}, {{198, -198}, kWhite}, {{200, 0}, kBlack}}},
      {"radius='100'", {{{-190, 190}, kBlack}, {{-160, 160}, kWhite}, {{-200, 0}, kWhite}, {{-202, 0}, kBlack}}},
      {"radius='999' thickness='40'", {{{0, 0}, kBlack}, {{180, 0}, kWhite}, {{150, 0}, kBlack}}},
      {"color='red' outline='20' outlineColor='blue'", {{{0, 0}, kRed}, {{190, 0}, kBlue}}},
      {"glow='80' glowColor='red' glowOffset='200 0'", {{{0, 0}, kWhite}, {{300, 0}, kRed}, {{490, 0}, kBlack}}},
      {"gradient='Vertical' gradientFrom='red' gradientTo='blue'", {{{0, 198}, kRed}, {{0, -198}, kBlue}}},
      {"gradient='Vertical' gradientFrom='red' gradientEnabled='false'", {{{0, 198}, kWhite}}},
      {"type='Filled' fillAmount='0.25'", {{{-110, 0}, kWhite}, {{-90, 0}, kBlack}}},
      {"type='Filled' fillAmount='0.25' fillMethod='Vertical' fillOrigin='End'",
       {{{0, 110}, kWhite}, {{0, 90}, kBlack}}},
      {"type='Filled' fillAmount='0.625' fillMethod='Radial'",
       {{{50, 50}, kWhite}, {{-20, -100}, kWhite}, {{-100, -20}, kBlack}, {{-50, 50}, kBlack}}},
      {"type='Filled' fillAmount='0.25' fillMethod='Radial' fillClockwise='false'",
       {{{-50, 50}, kWhite}, {{50, 50}, kBlack}, {{-50, -50}, kBlack}}},
      {"sprite='Test/flag'", {{{-106, 190}, kRed}, {{-96, 190}, kBlue}}},
      {"sprite='Test/flag' radius='100'", {{{-190, 190}, kBlack}, {{-190, 0}, kRed}}},
      {"sprite='Test/flag' preserveAspect='true'", {{{0, 110}, kBlack}, {{0, 90}, kBlue}}},
      {"sprite='Test/flag' type='Sliced'", {{{-198, 0}, kRed}, {{-140, 0}, kBlue}}},
      {"sprite='Test/flag' type='Tiled'", {{{-156, 4}, kRed}, {{-140, 4}, kBlue}}},
      {"sprite='Test/flag' type='Filled' fillAmount='0.5' glow='4'",
       {{{-110, 0}, kRed}, {{-10, 0}, kBlue}, {{10, 0}, kBlack}}},
  };
  for (const Case& row : cases) {
    const Ref<Node> root =
        Build(fmt::format("<Node><Canvas/><Node size='400 400'><Image {}/></Node></Node>", row.fields));
    const Bitmap picture = Capture();
    for (const auto& [point, pixel] : row.pixels) {
      EXPECT_THAT(At(picture, point), IsNear(pixel)) << row.fields << " at " << point.x << " " << point.y;
    }
    // Without this the image would still be there in the next row's picture.
    root->Destroy();
  }
}

TEST_F(Drawing, ATranslucentPillHasNoSeamsAndASmoothEdge) {
  // One design unit up is half a pixel, so the long edges fall between pixel rows and must come
  // out partly covered. Alpha 0x80 over black gives 128 where the pill covers a pixel fully.
  Build("<Node><Canvas/><Node size='400 96' position='0 1'><Image radius='999' color='#FFFFFF80'/></Node></Node>");
  const Bitmap picture = Capture();
  double area = 0;
  int partlyCovered = 0;
  for (int y = 440; y < 520; ++y) {
    for (int x = 160; x < 380; ++x) {
      const int value = picture.At(x, y).r;
      // 128 plus one step of rounding. Where two pieces of the shape overlapped, blending twice
      // would give about 191.
      ASSERT_LE(value, 129) << "drawn twice at " << x << " " << y;
      area += value / 128.0;
      partlyCovered += value > 8 && value < 120;
    }
  }
  // In pixels the pill is 200 by 48: a straight middle of 152 by 48 and two half circles of radius
  // 24, about 9106 in total.
  EXPECT_NEAR(area, 152 * 48 + kPi * 24 * 24, 15);
  EXPECT_GT(partlyCovered, 100);
}

TEST_F(Drawing, GroupsFadeAndMasksClipButAnInnerCanvasEscapesTheMask) {
  // Nested groups multiply: 0.5 times 0.5 of 255 is about 64. The mask is 200 wide, so the
  // 600-wide image shows at x = 90 and is cut at 110. The inner canvas sits at y = 400, outside
  // the mask, and is still drawn, but it keeps the fade of both groups.
  Build(R"(<Node><Canvas/><CanvasGroup alpha="0.5"/>
             <Node size="200 200"><RectMask/><CanvasGroup alpha="0.5"/>
               <Node size="600 100"><Image/></Node>
               <Node size="100 100" position="0 400"><Canvas sortingLayer="UIOverlay" depth="-5"/><Image/></Node>
             </Node></Node>)");
  const Bitmap picture = Capture();
  EXPECT_NEAR(At(picture, {90, 0}).r, 64, 1);
  EXPECT_EQ(At(picture, {110, 0}), kBlack);
  EXPECT_NEAR(At(picture, {0, 400}).r, 64, 1);
}

TEST_F(Drawing, CamerasAndCanvasesShareOneDepthOrder) {
  // The sample points move inwards through the stack. At 440 only the 900-wide blue image reaches;
  // at 300 the red one covers it, since its order of 1 beats its earlier place among the siblings;
  // at 100 the canvas of depth 50 is on top; at 40 the Hud is. An orthographicSize of 9.6 is half
  // the view height, so one unit spans 100 design units and the 1 by 1 image reaches 50 either
  // way.
  const Ref<Node> root = Build(R"(<Node>
      <Node name="Board" position="0 5000"><Camera hiddenLayers="5"/>
        <Node size="800 800"><Image color="red" order="1"/></Node>
        <Node size="900 900"><Image color="blue"/></Node>
      </Node>
      <Node><Canvas depth="50"/><Node size="400 400"><Image/></Node></Node>
      <Node name="Hud" layer="5"><Camera layers="5" depth="100" orthographicSize="9.6"/>
        <Node size="1 1"><Image color="blue"/></Node>
      </Node></Node>)");
  const Bitmap picture = Capture();
  EXPECT_EQ(At(picture, {440, 0}), kBlue);
  EXPECT_EQ(At(picture, {300, 0}), kRed);
  EXPECT_EQ(At(picture, {100, 0}), kWhite);
  EXPECT_EQ(At(picture, {40, 0}), kBlue);

  // Depth 20 is below the canvas's 50, so the same point turns white.
  root->Find("Hud")->Get<Camera>()->depth = 20;
  EXPECT_EQ(At(Capture(), {40, 0}), kWhite);
}

TEST_F(Drawing, TheLogicalResolutionChangesScreenPointsOnly) {
  const Ref<Node> canvas = Build("<Node><Canvas/></Node>");
  Build("<Node position='0 1000'><Camera/></Node>");
  Screen::SetResolution(540, 960);
  host.Step();
  EXPECT_EQ(canvas->Size(), Vec2(1080, 1920));
  // The canvas keeps its 1080 by 1920 units while the screen has 540 by 960 points: the right
  // edge, 540, maps to 540, and the middle height to 480.
  EXPECT_EQ(canvas->Get<Canvas>()->WorldToScreen({540, 0}), Vec2(540, 480));
  // The camera stands at y = 1000 and sees 960 units up and down, which puts the bottom left
  // corner at 1000 - 960 = 40.
  EXPECT_EQ(Camera::Main()->ScreenToWorld({0, 0}), Vec2(-540, 40));

  Screen::SetResolution(960, 960);
  // A match of 1 holds the height at 1920, so a square screen makes the width 1920 as well.
  canvas->Get<Canvas>()->matchWidthOrHeight = 1;
  host.Step();
  EXPECT_NEAR(canvas->Size().x, 1920, 0.01f);
}

TEST_F(Drawing, ASpriteRendererStandsOnItsPivotAndStaysSharpWhenScaled) {
  const Ref<Node> root = Build("<Node><Camera/><Node scale='10 10'><SpriteRenderer sprite='Test/flag'/></Node></Node>");
  // The flag's pivot is its lower left corner, so the 40 by 20 sprite at scale 10 extends right
  // and up from the node.
  EXPECT_EQ(root->GetInChildren<SpriteRenderer>()->Bounds(), (Rect{{0, 0}, {400, 200}}));
  const Bitmap picture = Capture();
  // The colours meet at x = 100. Points only four units to each side are already pure, which art
  // drawn at 40 pixels and then enlarged would blur.
  EXPECT_THAT(At(picture, {96, 100}), IsNear(kRed));
  EXPECT_THAT(At(picture, {104, 100}), IsNear(kBlue));
  EXPECT_EQ(At(picture, {-4, 100}), kBlack);
}

TEST_F(Drawing, LabelsAndIconsAreCentredAndFollowTheirFields) {
  // Takes a new capture and returns the box, in picture pixels, around whatever is at least half
  // bright in rows 380 to 579. The maximum edges are exclusive, hence the + 1. With nothing bright
  // the box stays inside out.
  const auto ink = [] {
    const Bitmap picture = Capture();
    Rect box{{1e6, 1e6}, {-1e6, -1e6}};
    for (int y = 380; y < 580; ++y) {
      for (int x = 0; x < 540; ++x) {
        if (picture.At(x, y).r < 128) continue;
        box = {{std::min<float>(box.min.x, x), std::min<float>(box.min.y, y)},
               {std::max<float>(box.max.x, x + 1), y + 1}};
      }
    }
    return box;
  };
  const Ref<Node> root = Build("<Node><Canvas/><Node size='800 200'><Label text='HOH' fontSize='80'/></Node></Node>");
  const Rect small = ink();
  EXPECT_LE(Length(small.Center() - Vec2(270, 480)), 1.5f);
  root->GetInChildren<Label>()->fontSize = 160;
  EXPECT_NEAR(ink().Width(), 2 * small.Width(), 3);
  // The label's ink would otherwise widen the box measured for the icon.
  root->Destroy();

  Build("<Node><Canvas/><Node size='400 192'><Icon icon='stop'/></Node></Node>");
  // The node is far wider than it is high, yet the ink must be a square exactly on the centre.
  EXPECT_EQ(ink(), Rect::Around({270, 480}, {48, 48}));
}

TEST_F(Drawing, AWrongSpriteOrIconNameIsRefused) {
  // A file cut off in the middle of a tag. The error has to name the file, so that whoever drew it
  // can find it.
  folder.Write("assets/art/Test/torn.svg", "<svg viewBox='0 0 4 4'><rect");
  EXPECT_THAT([] { Build("<Node><Image sprite='Test/none'/></Node>"); }, ThrowsMessage<Error>(HasSubstr("Test/none")));
  EXPECT_THAT([] { Build("<Node><Icon icon='no_such'/></Node>"); }, ThrowsMessage<Error>(HasSubstr("no_such")));
  EXPECT_THAT([] { Sprite::Find("Test/torn"); }, ThrowsMessage<Error>(HasSubstr("art/Test/torn.svg")));
  // A path that climbs out of the folder gives an empty result, not an exception.
  EXPECT_FALSE(Sprite::Find("../../escape"));
}

TEST_F(Drawing, PicturesSurvivePngAndBadBytesGiveNone) {
  Bitmap original(3, 2, kBlue);
  // A mostly transparent pixel, whose colour would lose precision if it were stored multiplied by
  // its alpha.
  original.At(2, 0) = {10, 20, 30, 40};
  std::string png = original.EncodePng();
  EXPECT_EQ(Bitmap::Decode(png).value().At(2, 0), original.At(2, 0));

  // The part reaches past the 3 by 2 picture and is cut to x 1 to 3, y 1 to 2. As y counts from
  // the bottom, that is the upper row: u from 1/3 to 1, v from 0 to 0.5.
  const Paint part = Sprite::Decode(png)->Part({{1, 1}, {9, 9}})->Textured({}, 1);
  EXPECT_EQ(part.uvTopLeft, Vec2(1 / 3.0f, 0));
  EXPECT_EQ(part.uvBottomRight, Vec2(1, 0.5f));

  EXPECT_EQ(Sprite::Decode(kFlag)->Size(), Vec2(40, 20));
  // A well-formed PNG that is one pixel over the allowed side, so size alone must refuse it.
  const std::string tooLarge = Bitmap(Bitmap::kMaxSide + 1, 1).EncodePng();
  for (const std::string& bytes : {std::string(), png.substr(0, 40), tooLarge, std::string("<html>404</html>"),
                                   std::string("\xFF\xD8\xFF\xC0"), std::string("<svg width='1e30' height='1'/>")}) {
    EXPECT_FALSE(Sprite::Decode(bytes));
  }
}

TEST_F(Drawing, SpritesOfAFolderComeByNameAndGradientsSpanTheirShape) {
  folder.Write("assets/art/Test/0_sky.svg", R"svg(<svg viewBox="0 0 100 100">
    <linearGradient id="g" x2="0" y2="1"><stop stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
    <rect width="100" height="100" fill="url(#g)"/></svg>)svg");
  const auto sprites = Sprite::LoadAll("Test");
  // The new file plus the fixture's flag, sorted by name.
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name, "0_sky");
  EXPECT_EQ(sprites[1], Sprite::Load("Test/flag"));
  // Halfway down the gradient, red and blue are mixed equally.
  EXPECT_THAT(sprites[0]->Textured({}, 1).texture->Pixels().At(50, 50), IsNear(Pixel{127, 0, 127}));
}

TEST_F(Drawing, AnEffectPreparedAheadDrawsNoArtWhileItPlays) {
  // It pops in with an overshoot, at half the size under its parent, in a picture of half the screen's pixels, and
  // its image changes to another sprite on the way.
  for (const char* view : {"<Camera layers='5'/>", "<Canvas/>"}) {
    // This sprite is announced to Prepare and must then cost nothing when swapped in; the next one
    // is not announced.
    const auto other = Sprite::FromSvg(R"(<svg viewBox="0 0 30 30"><circle cx="15" cy="15" r="15"/></svg>)");
    const auto unprepared = Sprite::FromSvg(R"(<svg viewBox="0 0 30 30"><rect width="30" height="9"/></svg>)");
    const Ref<Node> root = Build(fmt::format(R"(<Node layer="5">{}<Node scale="0.5 0.5">
        <Node name="Pop" size="300 150" active="false">
          <Animator startWith="Show"><clips><Clip name="Show">
            <tracks><Track property="scale" keys="0:0.2 0.5:1:OutBack"/></tracks>
          </Clip></clips></Animator>
          <Node name="Icon" size="240 120"><Image sprite="Test/flag"/></Node>
          <ParticleSystem burst="4" lifetime="1" size="20 60" endScale="2" shape="Sparkle"/>
        </Node></Node></Node>)",
                                             view));
    Capture();
    const Ref<Node> pop = root->Find("Pop");
    const auto [low, high] = pop->Get<Animator>()->ScaleRange();
    // OutBack overshoots its target of 1. Art prepared only up to the final scale would have to be
    // drawn again at the peak.
    EXPECT_GT(high, 1.05f) << view;
    View::Prepare(*pop, low, high, {&other, 1});
    // Drawings is a running count, so only its change after this point matters.
    const int prepared = Sprite::Drawings();
    pop->SetActive(true);
    // The pop-in lasts half a second; the frames run through the overshoot and the sprite change
    // at frame 10.
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 10) root->Find("Icon")->Get<Image>()->sprite = other;
      host.Step();
      Capture();
    }
    EXPECT_EQ(Sprite::Drawings(), prepared) << view;
    root->Find("Icon")->Get<Image>()->sprite = unprepared;
    Capture();
    // Shows that the counter does notice new art, without which the equality above would prove
    // nothing.
    EXPECT_GT(Sprite::Drawings(), prepared) << view;
    root->Destroy();
    host.Step();
  }
}

}  // namespace
}  // namespace tessaly
