/*
 * These tests cover scrolling, lists that reuse a few row views for many items, and pagers that
 * snap to a page. A recycling list asks its provider for a row by index whenever one comes near
 * the viewport; the fixture's provider counts those requests and labels each row with its index,
 * so tests can read from the visible texts which items are shown. Most tests move the content with
 * a swipe or a call, let time pass until it rests, and then compare positions. Vertical content
 * positions grow as the list moves towards its end.
 */
#include "platform/canvas/label.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "support/ui_driver.h"

namespace tessaly {
namespace {

using testing::ElementsAre;

class ScrollTest : public test::CanvasTest {
 protected:
  Ref<ScrollView> ShowColumn(int height) {
    return Show(fmt::format(R"(<Use template="Widgets/ScrollView" anchor="center" size="800 1000" padding="0">
        <In node="Content"><Node size="0 {}"/></In></Use>)",
                            height))
        ->Get<ScrollView>();
  }

  /// Every third row is half as high.
  Ref<RecyclingList> ShowRows(int count) {
    // Indexes that divide by 3 get the short row. With the spacing of 10, three rows in a run take
    // 110 + 210 + 210 = 530 units, and the expected offsets below follow from such sums.
    const auto list = Show(R"(<Use template="Widgets/List" rows="#Tall #Short" spacing="10" padding="0">
        <Node name="Tall" anchor="fill-top" size="0 200"><Label/></Node>
        <Node name="Short" anchor="fill-top" size="0 100"><Label/></Node></Use>)")
                          ->Get<RecyclingList>();
    list->Init(count, canvas.Get(), [=, this](int index) { return Row(*list, index % 3 ? "Tall" : "Short", index); });
    return list;
  }

  Ref<RecyclingList> ShowPager() {
    // Each page is a vertical scroll view inside the horizontal one, so both compete for the same
    // finger.
    const auto list = Show(R"(<Node name="Pager" anchor="fill"><Image/><RectMask/>
        <ScrollView content="#Pages" horizontal="true" vertical="false"/><RecyclingList templates="#Page" snap="true"/>
        <Node name="Pages"/>
        <Use template="Widgets/ScrollView" name="Page"><Label/><In node="Content"><Node size="0 5000"/></In></Use>
      </Node>)")
                          ->Get<RecyclingList>();
    // The speed threshold is out of reach for the swipes used here, so only the distance pulled
    // decides whether a page turns.
    list->Init(RecyclingList::kEndless, canvas.Get(), [=, this](int index) { return Row(*list, "Page", index); },
               {.finishThreshold = 0.35f, .speedThreshold = 999999, .smoothTime = 0.15f});
    return list;
  }

  Ref<ListItem> Row(RecyclingList& list, std::string_view name, int index) {
    // Counts calls of the provider, not rows created: a reused view counts too. The prefix is read
    // at each call, so a changed one shows up only in rows that are asked for again.
    ++requests;
    const Ref<ListItem> item = list.NewItem(name);
    item->Get<Label>()->SetText(prefix + std::to_string(index));
    return item;
  }

  std::string prefix;
  int requests = 0;
};

TEST_F(ScrollTest, FollowsTheFingerThenCoastsToRestAlsoWhileTimeStands) {
  // Scrolling must run on unscaled time, so that lists still move while the game is paused.
  Time::SetScale(0);
  const Ref<ScrollView> scroll = ShowColumn(9000);
  // A reference, so the checks below read the current position and not the one from before the
  // swipe.
  const Vec2& position = scroll->content->place.position;
  ui.Swipe("ScrollView", {60, 300}, 0.3f);
  EXPECT_NEAR(position.y, 300, 20);
  // 300 units in 0.3 seconds make 1000 per second. Coasting then adds about 490 to the 300 already
  // travelled, and the sideways 60 is ignored.
  EXPECT_NEAR(scroll->velocity.y, 1000, 50);
  host.Advance(4);
  EXPECT_NEAR(position.y, 790, 20);
  EXPECT_EQ(position.x, 0);
  EXPECT_EQ(scroll->velocity, Vec2(0));
}

TEST_F(ScrollTest, OverscrollReadsBelowZeroAndSpringsBack) {
  // The second height is less than the 1000 of the viewport: content with nothing to scroll must
  // still give way and spring back.
  for (const int height : {3000, 400}) {
    const Ref<ScrollView> scroll = ShowColumn(height);
    // 0 is the bottom end, so pulling further up makes the reported position negative. Of the 400
    // units pulled, only about 180 show.
    scroll->SetVerticalPosition(0);
    const float end = scroll->content->place.position.y;
    float lowest = 1;
    scroll->onValueChanged.Add(Unowned([&](Vec2 position) { lowest = std::min(lowest, position.y); }));
    ui.Swipe("ScrollView", {0, 400}, 1);
    EXPECT_LT(lowest, 0);
    EXPECT_NEAR(scroll->content->place.position.y - end, 180, 15) << "the pull meets resistance";
    host.Advance(1);
    EXPECT_EQ(scroll->content->place.position.y, end);
    // The handler refers to `lowest`, which ends with this round, so the view has to go first.
    scroll->GetNode().Destroy();
  }
}

TEST_F(ScrollTest, TheWheelGlidesAndStopsAtTheEnds) {
  const Ref<ScrollView> scroll = ShowColumn(3000);
  // Two notches move 440, or 220 each. Fifty would move 11000, but the content can travel only
  // 3000 - 1000 = 2000.
  for (const auto& [notches, position] : {std::pair{-2.f, 440.f}, {-50, 2000}, {50, 0}}) {
    ui.Wheel("ScrollView", notches);
    host.Advance(1);
    EXPECT_NEAR(scroll->content->place.position.y, position, 0.01);
  }
}

TEST_F(ScrollTest, ALongListKeepsAScreenfulOfViewsAndEndsExactly) {
  const Ref<RecyclingList> list = ShowRows(5000);
  for (int fling = 0; fling < 12; ++fling) {
    ui.Swipe("List", {0, 800}, 0.06f);
    host.Advance(0.7f);
  }
  EXPECT_GT(list->ShownItems().front()->Index(), 300);
  // However far the list has been flung, the number of views stays bounded by the viewport and not
  // by the 5000 items.
  EXPECT_LT(list->Scroll().content->ChildCount(), 22);

  requests = 0;
  list->Scroll().SetVerticalPosition(0.5f);
  host.Step();
  EXPECT_NEAR(list->ShownItems().front()->Index(), 2500, 300);
  // The jump to the middle must not ask for the thousands of rows it passes over.
  EXPECT_LT(requests, 40);

  list->MoveToItem(4980);
  EXPECT_EQ(ui.Texts(list->Scroll().content).size(), 12u);
  EXPECT_EQ(list->CornerInViewport(*list->ShownItem(4980)).y, 0);
  ui.Swipe("List", {0, 800}, 0.06f);
  host.Advance(2);
  // The last row rests exactly on the bottom edge of the screen, with no drift from row heights
  // that were unknown on the way.
  EXPECT_NEAR(ScreenRect(*ui.Find("4999")).min.y, 0, 0.01);
  EXPECT_TRUE(ui.ScrollTo("77"));
}

TEST_F(ScrollTest, ChangesKeepThePositionAndTheViews) {
  const Ref<RecyclingList> list = ShowRows(100);
  // Puts the top of row 40 at 30 below the top edge. It is 200 high, so row 41 starts at -(30 +
  // 200 + 10) = -240.
  list->MoveToItem(40, 30);
  const Ref<ListItem> item = list->ShownItem(41);
  const int id = item->Id();
  // Changed before the refresh, because only rows asked for again pick it up. The refresh reuses
  // the same node under a higher id.
  prefix = "row ";
  list->SetItemCount(120);
  list->RefreshShownItems();
  EXPECT_EQ(ui.Find("row 41"), &item->GetNode());
  EXPECT_GT(item->Id(), id);
  EXPECT_EQ(list->CornerInViewport(*item).y, -240);

  // The list learns of a new size only through the call that follows. Row 42 then moves to -(240 +
  // 500 + 10) = -750, while row 41 stays in place.
  item->GetNode().SetSize({1080, 500});
  list->OnItemSizeChanged(41);
  EXPECT_EQ(list->CornerInViewport(*list->ShownItem(42)).y, -750);

  // The shown rows no longer exist, so the list has to return to the top. Going to 0 and back to 1
  // checks that an emptied list can fill again.
  list->SetItemCount(3);
  EXPECT_THAT(ui.Texts(), testing::UnorderedElementsAre("row 0", "row 1", "row 2"));
  EXPECT_EQ(list->CornerInViewport(*list->ShownItem(0)).y, 0);
  list->SetItemCount(0);
  EXPECT_THAT(ui.Texts(), testing::IsEmpty());
  list->SetItemCount(1);
  EXPECT_THAT(ui.Texts(), ElementsAre("row 0"));
}

TEST_F(ScrollTest, AProviderMayChangeTheListItFills) {
  const Ref<RecyclingList> list = ShowRows(0);
  list->Init(50, canvas.Get(), [&](int index) {
    // The count shrinks in the middle of filling, and a row is still returned for index 4. The
    // list has to drop it along with rows 2 and 3.
    if (index == 4) list->SetItemCount(2);
    return Row(*list, "Tall", index);
  });
  host.Step();
  EXPECT_THAT(ui.Texts(), testing::UnorderedElementsAre("0", "1"));
}

TEST_F(ScrollTest, AnEndlessPagerSnapsWhileItsPagesScrollByThemselves) {
  const Ref<RecyclingList> pager = ShowPager();
  host.Step();
  std::vector<std::string> heard;
  pager->NearestChanged.Add(Unowned([&](ListItem& item) { heard.push_back(fmt::format("near {}", item.Index())); }));
  pager->SnapFinished.Add(Unowned([&](ListItem& item) { heard.push_back(fmt::format("at {}", item.Index())); }));
  EXPECT_EQ(pager->ShownItems().size(), 3u);

  // Mostly vertical, so the page takes the whole drag and the pager doesn't move sideways.
  ui.Swipe("Pager", {50, 400});
  EXPECT_GT(pager->ShownItem(0)->Get<ScrollView>()->content->place.position.y, 390);
  EXPECT_EQ(pager->CornerInViewport(*pager->ShownItem(0)).x, 0);

  // With a finish threshold of 0.35 the pull of 300 falls back to page 0 and the one of 700 turns
  // to page -1.
  for (const float distance : {300.f, 700.f}) {
    ui.Swipe("Pager", {distance, 50});
    host.Advance(1.5f);
  }
  EXPECT_THAT(ui.Texts(), ElementsAre("-1"));
  // The way from -1 to 1 passes page 0, which is reported as near but not as reached, because only
  // the target ends a snap.
  pager->SetSnapTarget(1);
  host.Advance(1.5f);
  EXPECT_THAT(heard, ElementsAre("at 0", "near -1", "at -1", "near 0", "near 1", "at 1"));
  EXPECT_EQ(pager->CornerInViewport(*pager->ShownItem(1)).x, 0);
}

TEST_F(ScrollTest, ARowLearnsWhenItComesIntoSight) {
  const Ref<ScrollView> scroll = ShowColumn(1500);
  const Ref<Node> row = test::Build("<Node size='0 100'><VisibilityWatch/></Node>", scroll->content);
  // Lets the layout and the first visibility check settle before listening, so only a later change
  // can count.
  host.Step(2);
  int sightings = 0;
  row->Get<VisibilityWatch>()->onBecameVisible.Add(Unowned([&] { ++sightings; }));
  host.Step(2);
  EXPECT_EQ(sightings, 0);
  // Scrolling the row into view must report once, not again on each frame it stays visible.
  scroll->Reveal(*row);
  host.Step(3);
  EXPECT_EQ(sightings, 1);
}

}  // namespace
}  // namespace tessaly
