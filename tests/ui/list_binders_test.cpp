/*
 * Drives the grid, the recycling list, the gallery and the tree with one observable list and reads
 * the result from the texts in sight. LeafList holds the models, the Show helpers build a binder
 * bound to it, and changes made through Rows() reach the binder as events. Reading runs a frame
 * and puts the visible titles into one string. A Show helper or Build has to set root first, and
 * the recycling list and the gallery show nothing until InitListView is called.
 */
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/label.h"
#include "platform/graphics/renderer.h"
#include "support/ui_driver.h"
#include "ui/lists/observable_list_binder.h"
#include "ui/lists/observable_super_loop_gallery.h"
#include "ui/lists/observable_tree_binder.h"

namespace tessaly::ui {
namespace {

struct Leaf : LoopGalleryModel {
  static void Reflect(Type<Leaf>& type) { type.Base<LoopGalleryModel>().Property("Title", &Leaf::title); }
  std::string title;
};

// Its class name is also the name of the second row in ShowRows, the one that has a button to open
// it.
struct Branch : Leaf {
  static void Reflect(Type<Branch>& type) { type.Base<Leaf>().Property("Leaves", &Branch::leaves); }
  std::vector<std::shared_ptr<Leaf>> leaves;
};

/// Its list holds no models.
struct Knot : Leaf {
  static void Reflect(Type<Knot>& type) { type.Base<Leaf>().Property("Words", &Knot::words); }
  // This is the name of the Branch row in ShowRows, so the tree takes a Knot for a node that opens
  // and then finds strings where it expects models.
  std::string ToString() const override { return "Branch"; }
  std::vector<std::string> words = {"no", "leaves"};
};

struct LeafView : UIHostModule<Leaf> {};

struct LeafTitleBinder : ElementBinder<Label> {
  void OnBind() override { Bind(title, &LeafTitleBinder::Show); }
  void Show(const std::string& text) { Target().SetText(text); }
  // The member is fixed here, so the XML of a cell needs no attribute for it.
  LeafTitleBinder() { title.member = "Title"; }
  BindingField title;
};

struct LeafList : ViewModelBehaviour {
  static void Reflect(Type<LeafList>& type) { type.Base<ViewModelBehaviour>().Property("Rows", &LeafList::rows); }
  ObservableList<Leaf> rows;
};

REGISTER_CLASS(Leaf);
REGISTER_CLASS(Branch);
REGISTER_CLASS(Knot);
REGISTER_CLASS(LeafView);
REGISTER_CLASS(LeafTitleBinder);
REGISTER_CLASS(LeafList);

template <class T = Leaf>
std::shared_ptr<T> Titled(std::string title) {
  auto model = std::make_shared<T>();
  model->title = std::move(title);
  return model;
}

class ListBindersTest : public test::CanvasTest {
 protected:
  // The DataContext is pointed at DataInstance, so the title binder in a cell reads the cell's own
  // model and not the LeafList at the root.
  static constexpr auto kCell = R"(<LeafView/><DataContext propertyName="DataInstance"/><Label/><LeafTitleBinder/>)";

  template <class Binder>
  Ref<Binder> ShowList(const std::string& xml) {
    root = Build("<Node anchor='fill'><LeafList/><DataContext/>" + xml + "</Node>");
    // The search must also reach a binder below an inactive node, since ShowGrid can build its
    // grid asleep.
    return root->GetInChildren<Binder>(Search::All);
  }
  Ref<Node> Build(const std::string& xml) { return test::Build(xml, canvas); }

  // The window is a square with sides of `extent` and scrolls along one axis only. Cells measure
  // 100 by 100, so extent / 100 of them fit along a side.
  Ref<ObservableListBinder> ShowGrid(bool horizontal, int extent, std::string_view grouping, bool active = true) {
    return ShowList<ObservableListBinder>(fmt::format(
        R"(<Node name="Grid" size="{0} {0}" active="{5}"><Image/><RectMask/>
             <ScrollView content="#Content" horizontal="{1}" vertical="{2}"/>
             <ObservableListBinder observableList="Rows" contentTemplate="#Cell" grouping="{3}"/>
             <Node name="Content" anchor="top-left"/><Node name="Cell" size="100 100">{4}</Node></Node>)",
        extent, horizontal, !horizontal, grouping, kCell, active));
  }

  // Rows are 100 high in a window of 500 without spacing or padding, so five are in sight at a
  // time. The binder's type name serves as its XML tag.
  template <class Binder>
  Ref<Binder> ShowRows() {
    return ShowList<Binder>(fmt::format(
        R"(<Use template="Widgets/List" rows="#Leaf #Branch" anchor="center" size="800 500" spacing="0" padding="0">
             <{0} observableList="Rows"/><Node name="Leaf" anchor="fill-top" size="0 100">{1}</Node>
             <Node name="Branch" anchor="fill-top" size="0 100"><Image/><Button/><ClickEventTreeItem mButton="."/>{1}</Node>
           </Use>)",
        TypeName(typeid(Binder)), kCell));
  }

  ObservableList<Leaf>& Rows() { return root->Get<LeafList>()->rows; }
  void AddNumbers(int count) {
    for (int i = 0; i < count; ++i) Rows().Add(Titled(std::to_string(i)));
  }

  /// The texts in sight, from the top down and from left to right.
  std::string Reading() {
    // The binder needs a frame to place its views before their positions mean anything.
    host.Step();
    std::map<std::pair<float, float>, std::string> texts;
    for (const Ref<Label>& label : root->GetAllInChildren<Label>()) {
      const Vec2 place = label->GetNode().WorldPosition();
      // The map sorts by the negated height first: a label at y 200 has the key -200 and comes
      // before one at y 100. Two labels in exactly the same place would count as one.
      if (!ui.Texts(&label->GetNode()).empty()) texts[{-place.y, place.x}] = label->Text();
    }
    std::string reading;
    for (const auto& [place, text] : texts) reading += (reading.empty() ? "" : " ") + text;
    return reading;
  }

  // Needs a window of five rows and a list that starts with the numbers 0 to 5. It leaves the list
  // one item shorter, with the number n at index n - 1 from 3 on.
  void ExpectChangesToShow() {
    EXPECT_EQ(Reading(), "0 1 2 3 4");
    Rows().Insert(1, Titled("new"));
    EXPECT_EQ(Reading(), "0 new 1 2 3");
    Rows().RemoveAt(0);
    // After RemoveAt the list starts with new, 1, 2, so index 2 is the item "2". It is removed by
    // identity here, not by position.
    Rows().Remove(Rows()[2]);
    EXPECT_EQ(Reading(), "new 1 3 4 5");
    Rows().Replace(1, Titled("other"));
    EXPECT_EQ(Reading(), "new other 3 4 5");
  }

  Ref<Node> root;
};

TEST_F(ListBindersTest, AGridOf5000KeepsItsPoolAndFollowsTheList) {
  const auto grid = ShowGrid(false, 500, "0 0");
  AddNumbers(5000);
  ExpectChangesToShow();
  // Position 0 is the bottom end of the scroll range.
  grid->Get<ScrollView>()->SetVerticalPosition(0);
  EXPECT_EQ(Reading(), "4995 4996 4997 4998 4999");
  // The 4999 items share eleven views, so an item out of sight, such as the first, has no view to
  // return.
  EXPECT_EQ(grid->contentRect->ChildCount(), 11);
  EXPECT_FALSE(grid->GetItem(0));
  const Ref<ViewModelBehaviour> last = grid->GetItem(Rows().Count() - 1);
  EXPECT_TRUE(grid->IsActive(last->GetNode()));

  Rows().Clear();
  EXPECT_EQ(Reading(), "");
  // Clearing parks the pooled views instead of destroying them, so the reference taken before is
  // still good to ask about.
  EXPECT_FALSE(grid->IsActive(last->GetNode()));
  EXPECT_EQ(grid->contentRect->Size().y, 0);
  CaptureScreen(54, 96);
}

TEST_F(ListBindersTest, AGridFillsPageByPage) {
  struct Case {
    bool horizontal;
    std::string reading, cellOfLast;
    Vec2 contentSize;
  };
  // A page of 2 by 3 holds six cells, so item 6 opens a second page: to the right at column 2 when
  // scrolling is horizontal, below at row 3 when it is vertical. The content grows by whole pages,
  // to 2 * 200 wide or 2 * 300 high.
  for (const Case& c :
       {Case{true, "0 1 6 2 3 4 5", "(2,0)", {400, 300}}, {false, "0 1 2 3 4 5 6", "(0,3)", {200, 600}}}) {
    const auto grid = ShowGrid(c.horizontal, 600, "2 3");
    AddNumbers(7);
    EXPECT_EQ(Reading(), c.reading);
    EXPECT_EQ(grid->GetCellByIndex(6).ToString(), c.cellOfLast);
    // Two pages cover the indexes 0 to 11, so 12 has no cell and gives the default one.
    EXPECT_EQ(grid->GetCellByIndex(12), ObservableListBinder::Cell{});
    EXPECT_EQ(grid->contentRect->Size(), c.contentSize);
  }
}

TEST_F(ListBindersTest, ThePoolRoundsHalvesToEvenAndTheBandIsStrict) {
  // 250 / 100 = 2.5 rounds to 2 and 350 / 100 = 3.5 rounds to 4. With six spare views that makes 8
  // and 10, and 500 gives 5 + 6 = 11. Rounding halves up would give 9 for the first.
  for (const auto& [extent, views] : {std::pair{250, 8}, {350, 10}, {500, 11}}) {
    EXPECT_EQ(ShowGrid(true, extent, "1 1")->PoolSize(), views);
  }
  const auto grid = ShowGrid(true, 300, "1 1");
  // With the content 250 to the left, cell 0 starts at -250, cell 7 at 450 and cell 8 at 550. The
  // band that counts as visible is thus wider than the window of 300.
  grid->contentRect->place.position.x = -250;
  EXPECT_TRUE(grid->IsVisible({0, 0}) && grid->IsVisible({7, 0}));
  EXPECT_FALSE(grid->IsVisible({8, 0}));
}

TEST_F(ListBindersTest, AForcedBindingOfAGridAddsAPoolAndTakesEachChangeOnce) {
  const auto grid = ShowGrid(false, 500, "1 1");
  // The forced binding makes another 11 views beside the first 11, but it must not leave two
  // subscriptions, or each item would be added twice.
  grid->Init(true);
  EXPECT_EQ(grid->PoolSize(), 22);
  AddNumbers(2);
  EXPECT_EQ(Reading(), "0 1");
}

// The number of views depends on how many cells fit in the window, which has no answer for a size
// of 0.
TEST_F(ListBindersTest, AGridWhoseCellsHaveNoSizeIsAnError) {
  ShowList<BinderBase>(fmt::format(
      R"(<Node size="500 500"><ScrollView content="#Content" vertical="true"/>
           <ObservableListBinder observableList="Rows" contentTemplate="#Cell"/>
           <Node name="Content" anchor="top-left"/><Node name="Cell" size="0 0">{}</Node></Node>)",
      kCell));
  EXPECT_EQ(log.TakeErrors("have no size"), 1);
}

TEST_F(ListBindersTest, AGridFilledWhileHiddenShowsItsItemsWhenItWakes) {
  // The items arrive while the grid's node is inactive, so the grid has to catch up with them when
  // it wakes.
  const auto grid = ShowGrid(false, 500, "1 1", false);
  AddNumbers(2);
  grid->GetNode().SetActive(true);
  EXPECT_EQ(Reading(), "0 1");
}

TEST_F(ListBindersTest, ChangesToItemsFromBeforeTheBindingAreIgnored) {
  root =
      Build("<Node anchor='fill'><LeafList/><Node name='Late' anchor='fill' active='false'><DataContext/>" +
            fmt::format(R"(<Use template="Widgets/List" rows="#Leaf"><ObservableSuperListBinder observableList="Rows"/>
                                <Node name="Leaf" size="100 100">{}</Node></Use></Node></Node>)",
                        kCell));
  // These four are in the list before the binder wakes. It takes in changes and does not read what
  // is already there, so "late" is the one item it knows.
  AddNumbers(4);
  root->Find("Late")->SetActive(true);
  const auto binder = root->GetInChildren<ObservableSuperListBinder>();
  binder->Init(true);
  Rows().Add(Titled("late"));
  binder->InitListView();
  // The list goes from 0 1 2 3 late to 1 2 3 late, then to 1 2 late, 1 2 x late and 1 y x late.
  // The removals and the replacement concern items that the binder does not know, and the
  // insertion lands past the end of its own single item.
  Rows().Remove(Rows()[0]);
  Rows().RemoveAt(2);
  Rows().Insert(2, Titled("x"));
  Rows().Replace(1, Titled("y"));
  EXPECT_EQ(Reading(), "late");
}

TEST_F(ListBindersTest, AMemberThatIsNoListIsAnError) {
  ShowList<BinderBase>("<Use template='Widgets/List'><ObservableSuperListBinder observableList='Rowz'/></Use>");
  EXPECT_EQ(log.TakeErrors("no observable list \"Rowz\""), 1);
}

TEST_F(ListBindersTest, ARecyclingListOf5000KeepsAScreenfulAndFollowsTheList) {
  const auto binder = ShowRows<ObservableSuperListBinder>();
  AddNumbers(5000);
  EXPECT_EQ(Reading(), "");
  binder->InitListView();
  ExpectChangesToShow();

  // Index 4000 holds the number 4001, because ExpectChangesToShow left the numbers one place
  // further up.
  binder->JumpTo(4000);
  Rows().Add(Titled<Branch>("last"));
  // Setting the list up again after an addition must keep the place it was scrolled to.
  binder->InitListView();
  EXPECT_EQ(Reading(), "4001 4002 4003 4004 4005");
  // An index past the end stops at the last screenful. The list has 5000 rows again, the last of
  // them built from the Branch template.
  binder->JumpTo(9999);
  EXPECT_EQ(Reading(), "4996 4997 4998 4999 last");
  EXPECT_LT(root->Find("Content")->ChildCount(), 14);

  Rows().Clear();
  EXPECT_EQ(Reading(), "");
  AddNumbers(2);
  // Clearing also ends the set-up, so the list is set up anew before it shows the new rows.
  binder->InitListView();
  EXPECT_EQ(Reading(), "0 1");
}

TEST_F(ListBindersTest, ChangesBeforeAListIsSetUpShowOnceItIs) {
  const auto binder = ShowRows<ObservableSuperListBinder>();
  AddNumbers(3);
  // The list passes through new 0 1 2 and new x 1 2 to new x 2, all before any view exists.
  Rows().Insert(0, Titled("new"));
  Rows().Replace(1, Titled("x"));
  Rows().RemoveAt(2);
  EXPECT_EQ(Reading(), "");
  binder->InitListView();
  EXPECT_EQ(Reading(), "new x 2");
}

TEST_F(ListBindersTest, ALoopingListWrapsBothWaysAndStaysEndless) {
  const auto binder = ShowRows<ObservableSuperListBinder>();
  AddNumbers(4);
  binder->InitListView(true);
  Rows().RemoveAt(3);
  // Three items are left for five visible rows. Index -1 wraps to the last item, and the rows go
  // on from the start after item 2, so one model may stand in two rows.
  binder->JumpTo(-1);
  EXPECT_EQ(Reading(), "2 0 1 2 0");
  Rows().Clear();
  EXPECT_EQ(Reading(), "");
}

TEST_F(ListBindersTest, AGalleryMovesOneItemAFlickAndPlaysTheOneItRestsOn) {
  const auto gallery = ShowList<ObservableSuperLoopGallery>(R"(
      <Use template="Widgets/List" rows="#Leaf" spacing="0"><ScrollView horizontal="true" vertical="false"/>
        <ObservableSuperLoopGallery observableList="Rows"/>
        <Node name="Leaf" size="600 600"><LoopGalleryItem rootObj="#Look"/><Node name="Look"><CanvasGroup/></Node></Node>
      </Use>)");
  AddNumbers(5);
  // An offer does not play when the gallery rests on it, which is why the last swipe below expects
  // an empty string.
  Rows()[2]->IsOffer = true;
  gallery->InitListView(true);
  RecyclingList& list = gallery->ListView();
  // Waits until the gallery has come to rest, then joins the indexes of all playing views. Two
  // that play at once would show up as "01".
  const auto playing = [&] {
    host.Advance(1.5f);
    std::string indexes;
    for (const Ref<ListItem>& view : list.ShownItems()) {
      if (view->Get<LoopGalleryItem>()->IsPlaying()) indexes += std::to_string(view->Index());
    }
    return indexes;
  };
  EXPECT_EQ(playing(), "0");
  EXPECT_EQ(list.ShownItem(1)->GetNode().GetInChildren<CanvasGroup>()->alpha, 0.85f);

  struct Swipe {
    float distance, seconds;
    int restsOn;
    std::string playing;
  };
  // A flick of 60 in 0.1 seconds moves by one item, while the same distance over 3 seconds falls
  // back to where it was. Even 400 in 0.1 seconds moves by one. The indexes do not wrap in a loop:
  // one step back from 0 is -1, which stands for the fifth item.
  for (const Swipe& swipe :
       {Swipe{60, 0.1f, -1, "-1"}, {-60, 3, -1, "-1"}, {-400, 0.1f, 0, "0"}, {-60, 0.1f, 1, "1"}, {-60, 0.1f, 2, ""}}) {
    ui.Swipe("List", {swipe.distance, 0}, swipe.seconds);
    EXPECT_EQ(playing(), swipe.playing);
    EXPECT_EQ(list.NearestIndex(), swipe.restsOn);
  }
}

TEST_F(ListBindersTest, AGalleryRowWithoutAGalleryItemIsAnError) {
  ShowList<BinderBase>(R"(<Use template="Widgets/List" rows="#Leaf"><ObservableSuperLoopGallery observableList="Rows"/>
                            <Node name="Leaf" size="600 600"><LeafView/></Node></Use>)");
  EXPECT_EQ(log.TakeErrors("has no LoopGalleryItem"), 1);
}

TEST_F(ListBindersTest, ATreeOpensItsNodesAndFollowsTheList) {
  const auto tree = ShowRows<ObservableTreeBinder>();
  const auto a = Titled<Branch>("A");
  const auto c = Titled<Branch>("C");
  a->leaves = {Titled("a1"), Titled("a2")};
  c->leaves = {Titled("c1")};
  Rows().AddRange({a, Titled("B"), c});
  EXPECT_EQ(Reading(), "A B C");
  ui.Tap("A");
  EXPECT_EQ(Reading(), "A a1 a2 B C");
  // The indexes are those of the list, not of the visible rows. Replacing the opened A takes a1
  // and a2 away with it, and index 1 is then B, although a1 stood in the second row.
  Rows().Replace(0, Titled("plain"));
  Rows().RemoveAt(1);
  ui.Tap("C");
  // A comes back closed, although it was open when it was replaced.
  Rows().Insert(0, a);
  EXPECT_EQ(Reading(), "A plain C c1");
  // Replacing C removes c1 as well. The Knot keeps its row, and its words add none.
  Rows().Replace(2, Titled<Knot>("knot"));
  EXPECT_EQ(log.TakeErrors("Expected vector"), 1);
  EXPECT_EQ(Reading(), "A plain knot");
  Rows().Clear();
  AddNumbers(2);
  EXPECT_EQ(Reading(), "0 1");

  // Bound again, it reads its nodes afresh and goes on following the list.
  Rows().RemoveAt(0);
  Rows().Add(c);
  // The leaves are a plain vector that tells nobody of a change, so the tree learns of c2 through
  // the new binding below.
  c->leaves.push_back(Titled("c2"));
  tree->Init(true);
  Rows().Add(Titled("2"));
  ui.Tap("C");
  EXPECT_EQ(Reading(), "1 C c1 c2 2");
}

}  // namespace
}  // namespace tessaly::ui
