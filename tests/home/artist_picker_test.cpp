// The intro's artist picker and its search.
#include "home/intro_fixture.h"
#include "home/tables/config_choose_artist.h"
#include "platform/canvas/controls/input_field.h"

namespace tessaly::home {
namespace {

using test::FirstRun;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The number in front of the test's value is how many artists must be chosen before Next opens:
// Picker(2) gives "2:ChooseArtist:Page1:ClosingPage".
std::string Picker(int minimum) {
  return test::InAbTest("AB_TEST_CHOOSE_ARTIST", fmt::format("{}:ChooseArtist:Page1:ClosingPage", minimum));
}

// The two artists whose rows end in 0 get no slot in the grid, which is why the orders expected
// below have six letters, but the search still finds them. D's tags are split by a semicolon and
// the others' by commas, and both have to work.
ArtistCatalog SmallCatalog() {
  ConfigChooseArtist table;
  table.LoadFromString(
      "header\n0\t1\tA\t\tx,y,z\t9\n0\t2\tB\t\tlone\t8\n0\t3\tC\t\tx,,w\t7\n0\t4\tD\t\ty;w\t6\n0\t5\tE\t\tz\t5\n"
      "0\t6\tF\t\tx,y\t4\n0\t7\tAntonín  Dvořák\t\tx\t0\n0\t8\tAnton Webern\t\t\t0\n");
  ArtistCatalog artists;
  artists.SetupArtistData(table);
  CatalogIntro::SetupSearchData(artists);
  return artists;
}

// An artist who is pulled up trades places with the one in the way. When A, tagged x, y and z, is
// tapped while C is selected, F is the first left for x and D for y. D trades with B in slot 1 and
// F with C in slot 2, so ABCDEF becomes ADFBEC. When F is tapped, x and y both lead to A, so a
// single artist moves.
TEST(ArtistCatalog, AChoicePullsUpToTwoRelatedArtistsBesideIt) {
  const struct {
    int tapped;
    std::vector<int> selected;
    const char* order;
    std::vector<int> moved;
  } cases[] = {
      {0, {}, "ACDBEF", {1, 2}},   // The first for each hashtag, and no third.
      {0, {2}, "ADFBEC", {1, 2}},  // Not one who is selected.
      {1, {}, "ABCDEF", {}},       // Nobody is related.
      {2, {0}, "ABCDFE", {4}},     // One is there already.
      {5, {}, "EBCDAF", {4}},      // Before the last slot.
  };
  for (const auto& [tapped, selected, order, moved] : cases) {
    ArtistCatalog artists = SmallCatalog();
    for (const int index : selected) artists.allArtistData[index]->isSelected = true;
    // The tags of the tapped artist give the slots of the related ones, and PullUp then moves
    // those and returns the slots that they landed in.
    const std::vector<int> slots = artists.FindListArrayIndex(artists.FindListHastag(*artists.InSlot(tapped)));
    const std::vector<int> targets = artists.PullUp(tapped, slots);
    std::string names;
    for (int slot = 0; slot < artists.SlotCount(); ++slot) names += artists.InSlot(slot)->Name;
    EXPECT_EQ(names, order);
    EXPECT_EQ(targets, moved) << order;
  }
}

// Case and accents are ignored, so "OŘÁ" finds Dvořák. Each word typed must match the same artist:
// " web  ant " finds Anton Webern, while "web dvo" finds nobody, since its words belong to two
// artists. Blank text finds nobody rather than everybody.
TEST(ArtistCatalog, FindsArtistsByAnyPartOfEachWord) {
  const ArtistCatalog artists = SmallCatalog();
  for (const auto& [text, count] :
       {std::pair("nton", 2), {"OŘÁ", 1}, {" web  ant ", 1}, {"web dvo", 0}, {"  ", 0}, {"q", 0}}) {
    EXPECT_EQ(std::ssize(artists.Search(text)), count) << text;
  }
}

TEST(ArtistPicker, HoldsThePlayerUntilEnoughArtistsAreChosen) {
  FirstRun game(Picker(2));
  game.Look("artist_picker");
  game.Press("Bach");
  EXPECT_THAT(test::EventParameters("FN_Subscription_SelectArtist_Select"), HasSubstr(R"("artist":"Bach")"));
  EXPECT_FALSE(game.ui.CanTap("Next"));
  // With one of two artists chosen, a swipe must not get past the locked Next button, so Bach can
  // still be tapped afterwards.
  game.Swipe("Headline", -500);
  EXPECT_TRUE(game.ui.CanTap("Bach"));

  game.Press("Mozart");
  EXPECT_TRUE(game.ui.CanTap("Next"));
  game.Press("Bach");
  EXPECT_FALSE(game.ui.CanTap("Next"));
  // Bach has been dropped and is chosen again here, so the list must hold both artists once,
  // without a leftover from the first choice.
  game.Press("Bach");
  EXPECT_THAT(game.Intro().chosenArtistIndex, ElementsAre(1, 2));
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());

  game.Swipe("Headline", -500);
  game.Press("Previous");
  EXPECT_TRUE(game.ui.Sees("Heart"));
  game.Press("Next");
  EXPECT_FALSE(game.ui.Sees("Bach"));
  // The page was shown twice and left twice, but coming back to it must not report it again.
  EXPECT_EQ(game.EventCount("FN_Subscription_SelectArtist_Open"), 1);
  EXPECT_EQ(game.EventCount("FN_Subscription_SelectArtist_Click"), 1);
}

TEST(ArtistPicker, AsksForNoMoreArtistsThanThereAre) {
  FirstRun game(Picker(99));
  const int artists = std::ssize(game.Intro().artists.allArtistData);
  for (int index = 0; index < artists; ++index) {
    EXPECT_FALSE(game.ui.CanTap("Next")) << index;
    // Choices are announced on the bus, since not every artist is in sight to be tapped. Next has
    // to stay shut until the last one, although 99 were asked for.
    core::MessageBus::Annouce({core::MessageBusType::ChooseArtist, Values{true, -1, index}});
    game.host.Step(2);
  }
  EXPECT_TRUE(game.ui.CanTap("Next"));
}

TEST(ArtistPicker, RelatedArtistsFadeInAfterTheChosenOne) {
  FirstRun game(Picker(0));
  game.ui.Tap("Vivaldi");
  // Time is stopped early in the animation, when the middle cell must still be almost transparent.
  // By 0.9 seconds in all, the related artists have taken their places.
  game.host.Advance(0.2f);
  const Ref<Node> column = game.ui.Find("Grid")->Get<RecyclingList>()->ShownItem(1)->GetNode().Find("Middle");
  EXPECT_LT(column->Get<CanvasGroup>()->alpha, 0.2f);
  game.host.Advance(0.7f);
  EXPECT_THAT(game.ui.Texts(column->Parent()), ElementsAre("Vivaldi", "Bach", "Joplin"));
  EXPECT_TRUE(game.ui.Sees("Tchaikovsky")) << "in the slot that Bach left";
}

TEST(ArtistPicker, ArtistsChosenInTheSearchJoinTheGridWhenItCloses) {
  FirstRun game(Picker(1));
  const ArtistCatalog& artists = game.Intro().artists;
  // Types a search, presses the results given and clears the text, which closes the search and
  // brings the grid back. The grid must be hidden in between, or a press could land on an artist
  // there.
  const auto choose = [&](const char* text, std::initializer_list<const char*> taps) {
    game.ui.Type("Search", text);
    game.host.Step(2);
    EXPECT_FALSE(game.ui.Sees("Grid"));
    for (const char* name : taps) game.Press(name);
    game.Press("Clear");
  };

  choose("pach", {"Pachelbel"});
  EXPECT_TRUE(game.ui.CanTap("Next") && game.ui.Sees("Grid/Heart"));
  EXPECT_TRUE(std::ranges::is_sorted(artists.arrayIndex)) << "a result pulls nobody up";

  // Petzold is pressed twice and so dropped again, which leaves Pierpont as the one to join.
  // Thirteen slots fill four columns of three and leave him alone in the fifth.
  choose("P", {"Petzold", "Pierpont", "Petzold"});
  EXPECT_EQ(artists.SlotCount(), 13);
  const Ref<Node> lastColumn = game.ui.ScrollTo("Pierpont")->Parent()->Parent();
  EXPECT_THAT(game.ui.Texts(lastColumn), ElementsAre("Pierpont"));

  choose("leon", {"Leontovych"});
  EXPECT_TRUE(game.ui.Sees("Leontovych")) << "though the grid has not grown";
}

TEST(ArtistPicker, ReportsEachSearchOnceWithAHarmlessText) {
  FirstRun game(Picker(0));
  const auto search = [&](const std::string& text) {
    game.ui.Type("Search", text);
    // Leaving the field ends the search, and the report is read after that.
    InputField::Focused()->Unfocus();
    game.host.Step(2);
    return test::EventParameters("FN_Subscription_SelectArtist_Search_Start");
  };
  // A run of characters other than plain letters and digits becomes one space: "řá" turns into
  // one, " & " into another and "!" into the last.
  EXPECT_THAT(search("Dvořák & 9!"), HasSubstr(R"("search_text":"Dvo k 9 ")"));
  EXPECT_TRUE(game.ui.Sees("Results"));  // Empty, and saying nothing about it.
  // Ninety-one letters are too many to send, so a fixed text goes out in their place, and the
  // search still counts in the total below.
  EXPECT_THAT(search(std::string(91, 'a')), HasSubstr("Search Text is too long to send"));
  EXPECT_EQ(game.EventCount("FN_Subscription_SelectArtist_Search"), 2);
}

}  // namespace
}  // namespace tessaly::home
