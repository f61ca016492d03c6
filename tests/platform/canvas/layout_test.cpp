/*
 * These tests build small node trees from markup and compare the sizes and positions that stacks,
 * grids and size fitters give to the children. Expected values are exact, worked out from padding,
 * spacing and the share of free space. One test rebuilds the layout by hand after a text change,
 * another lets a frame do it, and the last checks the text fault finder that other canvas tests
 * rely on.
 */
#include "platform/canvas/layout/layout.h"

#include "platform/canvas/label.h"
#include "support/ui_driver.h"

namespace tessaly {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LayoutTest : public test::CanvasTest {
 protected:
  /// "left top width height" of each active child, from the parent's top left.
  static std::string Boxes(const Node& parent) {
    std::string boxes;
    for (const Ref<Node>& child : parent.Children()) {
      // World y grows upwards, so the top left is {0, 1} and the distance down has to be negated.
      // Subtracting from 0, unlike a plain minus sign, never prints "-0".
      const Vec2 corner = child->WorldRect().At({0, 1}) - parent.WorldRect().At({0, 1});
      if (child->IsActive())
        boxes += fmt::format("[{} {} {} {}]", corner.x, 0 - corner.y, child->Size().x, child->Size().y);
    }
    return boxes;
  }
};

TEST_F(LayoutTest, PlacesChildren) {
  // A size of 0 across the stack means fill; other sizes are kept. In the first case the hidden
  // node takes no spacing, so the last starts at 10 + 20 + 5 = 35. In the third, the free 300 is
  // shared 1:2. In the grid two cells need 320 of 400, leaving 40 at each side, and the lone third
  // is centred.
  const std::pair<std::string, std::string> cases[] = {
      {"<VerticalStack padding='10' spacing='5'/><Node size='0 20'/><Node size='9 9' active='false'/>"
       "<Node size='100 30' pivot='0 1'/>",
       "[10 10 380 20][150 35 100 30]"},
      {"<HorizontalStack justify='End' align='End' spacing='10'/><Node size='50 50'/><Node size='40 0'/>",
       "[300 250 50 50][360 0 40 300]"},
      {"<HorizontalStack/><Node size='100 0'/><Node><LayoutElement flexible='1'/></Node>"
       "<Node><LayoutElement flexible='2'/></Node><Node size='2 2'><LayoutElement ignoreLayout='true'/></Node>",
       "[0 0 100 300][100 0 100 300][200 0 200 300][199 149 2 2]"},
      {"<Grid cellSize='150 50' spacing='20 10' align='Center'/><Node/><Node/><Node/>",
       "[40 0 150 50][210 0 150 50][125 60 150 50]"},
  };
  for (const auto& [xml, boxes] : cases) EXPECT_EQ(Boxes(*Show("<Node size='400 300'>" + xml + "</Node>")), boxes);
}

TEST_F(LayoutTest, NestedContentSettlesInOnePassAndCopiesStayAutomatic) {
  const Ref<Node> panel = Show(R"(<Node size="500 0"><VerticalStack padding="20"/><SizeFitter/>
      <Node name="Row"><HorizontalStack/><Node size="100 10"/><Node name="Text"><Label text="Hi"/></Node></Node>
    </Node>)");
  const float oneLine = panel->Size().y;
  const Ref<Node> copy = panel->Clone(canvas);
  // The copy must work without the original.
  panel->Destroy();

  const Ref<Label> label = copy->GetInChildren<Label>();
  label->SetText("A text that is much too long for a single line of this narrow panel");
  RebuildLayout(*copy);
  // 500 less 2 * 20 padding and the fixed 100 beside the label. Height depends on this width, so a
  // single rebuild has to settle widths first.
  EXPECT_EQ(label->GetNode().Size().x, 360);
  EXPECT_NEAR(copy->Size().y - 40, (oneLine - 40) * float(label->Layout().LineCount()), 4);
  EXPECT_GT(label->Layout().LineCount(), 2);
  EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());

  // Without the fitter the panel keeps its tall size although the text is short again.
  copy->Get<SizeFitter>()->SetEnabled(false);
  label->SetText("Hi");
  host.Step();
  EXPECT_GT(copy->Size().y, oneLine);
}

TEST_F(LayoutTest, TheDriverFindsCutAndOverlappingText) {
  Show(R"(<Node anchor="fill">
      <Node size="100 50" position="0 400"><Label text="Much too long" wrap="false"/></Node>
      <Node size="400 50"><Label text="One"/></Node>
      <Node size="400 50" position="20 10"><Label text="Two"/></Node>
      <Node size="400 50" position="200 0"><Label text="Beside"/></Node>
      <Node size="400 50" position="0 -300"><Label text="Under"/></Node>
      <Node size="600 200" position="0 -300"><Image/><Node anchor="fill"><Label text="Over"/></Node></Node>
    </Node>)");
  // "Beside" shares area with the node of "One" but not its drawn text, and "Under" is hidden by
  // an image, so neither counts as a fault.
  EXPECT_THAT(ui.TextFaults(), ElementsAre(HasSubstr("Much too long"), HasSubstr("overlaps \"One\"")));
}

}  // namespace
}  // namespace tessaly
