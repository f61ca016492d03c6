/*
 * Feeds values to binders built from XML and checks what the labels, images and rectangles around
 * them then show. AnyValue raises a property change that carries the value, the DataContext beside
 * it takes the change to the binder, and the test reads the outcome from the nodes. ShowBinder
 * sets root, so it has to run before Push, Text and Row. Binders that work over time also need the
 * host to advance between a push and a check.
 */
#include "support/ui_driver.h"
#include "ui/binders/image_cache.h"
#include "ui/binders/text_effect_binders.h"

namespace tessaly::ui {
namespace {

using testing::ElementsAre;

// It declares no V: the value travels inside the notification, so one class serves numbers,
// strings, vectors and the empty value.
struct AnyValue : ViewModelBehaviour {};
REGISTER_CLASS(AnyValue);

class GameBindersTest : public test::CanvasTest {
 protected:
  /// The binder's node also has an image, a label, and three children with images.
  void ShowBinder(const std::string& xml) {
    // The binder comes before A, B and C, although its attributes refer to them by name. The image
    // and the label stand on its own node, where the target "." finds them.
    root = Show("<Node size='300 60'><AnyValue/><DataContext/><Image color='blue'/><Label/>" + xml +
                "<Node name='A'><Image/></Node><Node name='B'><Image/></Node><Node name='C'><Image/></Node></Node>");
  }
  void Push(const Value& value) { root->Get<AnyValue>()->NotifyPropertyChanged("set_V", value); }
  std::string Text() { return root->Get<Label>()->Text(); }

  /// A child reads "-" when it is inactive, "*" when it is yellow and "o" otherwise.
  std::string Row() {
    std::string row;
    for (const char* name : {"A", "B", "C"}) {
      const Ref<Node> node = root->Find(name);
      // Activity is tested first, so an inactive yellow child still reads "-". The yellow has
      // 235/255 of green and 4/255 of blue.
      row += !node->IsActive() ? '-' : node->Get<Image>()->color == Color{1, 0.92156863f, 0.015686275f, 1} ? '*' : 'o';
    }
    return row;
  }

  Ref<Node> root;
};

TEST_F(GameBindersTest, NumbersSwitchAndLightRows) {
  using Steps = std::vector<std::pair<Value, std::string>>;
  // The steps of a case run in order on one binder, so a row may rest on the step before: the
  // empty value keeps the "oo-" that 2 left. With arrayId 1 the vector {3, 1} yields 1, hence one
  // star. A count of 5 lights all three stars. No crown hides the whole crown list and shows C
  // instead. A value equal to visibleValue hides B, but with the format 'x{0}' the same 0 leaves B
  // active.
  const std::pair<std::string, Steps> cases[] = {
      {"<StarActiveBinder starValue='V' StarList='#A #B #C'/>", {{2, "oo-"}, {{}, "oo-"}, {0, "---"}}},
      {"<DifficultyStarBinder starValue='V' arrayId='1' StarList='#A #B #C'/>", {{std::vector{3, 1}, "o--"}}},
      {"<StarColorBinder starValue='V' StarList='#A #B #C'/>", {{2, "**o"}, {5, "***"}, {0, "ooo"}}},
      {"<CrownColorBinder crownValue='V' CrownList='#A #B' DisableObject='#C'/>", {{0, "--o"}, {1, "*o-"}}},
      {"<TextAndVisibleBinder textValue='V' textComponment='.' visibleValue='0' SceneObjectBinder='#B'/>",
       {{0, "o-o"}, {3, "ooo"}}},
      {"<TextAndVisibleBinder textValue='V' textComponment='.' Format='x{0}' visibleValue='0' SceneObjectBinder='#B'/>",
       {{0, "ooo"}}},
  };
  for (const auto& [xml, steps] : cases) {
    ShowBinder(xml);
    for (const auto& [value, row] : steps) {
      Push(value);
      EXPECT_EQ(Row(), row) << xml << " with " << value.ToText();
    }
  }
}

TEST_F(GameBindersTest, AValueThatDoesNotFitKeepsTheLook) {
  ShowBinder("<DifficultyStarBinder starValue='V' arrayId='1' StarList='#A #B #C'/>");
  // Index 1 lies past the end of this vector, and the string after it is no vector at all. Both
  // must leave the three children as they were built.
  Push(std::vector{0});
  Push("two");
  log.TakeErrors();
  EXPECT_EQ(Row(), "ooo");
}

TEST_F(GameBindersTest, ANumberPicksAColourAndASprite) {
  // PlusValue shifts the colour's index: order 0 becomes -1 and takes the default, 1 becomes 0 and
  // takes red, 2 becomes 1 and takes green. The sprite's index is not shifted, so 0 is the coin, 1
  // the star, and 2, past the end, still shows the star.
  ShowBinder(R"(<ColorOrderBinder Order="V" PlusValue="-1" ListColor="#FF0000 #00FF00" DefaultColor="#000000"/>
                <ImageOrderBinder Order="V" ListSprite="Shared/coin Shared/star"/>)");
  const Image& image = *root->Get<Image>();
  for (const auto& [order, rgb, sprite] : {std::tuple{0, 0u, "coin"}, {1, 0xFF0000, "star"}, {2, 0x00FF00, "star"}}) {
    Push(order);
    EXPECT_EQ(image.color, Color::Rgb(rgb));
    EXPECT_EQ(image.sprite->name, sprite);
  }
}

TEST_F(GameBindersTest, TheImageCacheServesNamesInAnyCase) {
  ShowBinder("<ImageCacheBinder imageValue='V' autoCorrectSize='true'/><SpriteImageBinder/>");
  const Image& image = *root->Get<Image>();
  Push("coin");
  EXPECT_EQ(log.TakeErrors("Image Call before Init"), 1);
  EXPECT_TRUE(log.Saw("No Image to cache"));
  // The instance that answered so far had no images. It goes before the template brings the filled
  // one, which the later calls of Instance() must find.
  ImageCache::Instance()->GetNode().Destroy();

  Templates::Instantiate("Services/ImageCache");
  // An empty name makes the image transparent but keeps its blue, and the next name that is found
  // restores the alpha to 1.
  Push("");
  EXPECT_EQ(image.color, Color::Rgb(0x0000FF, 0));
  Push("DIAMOND");
  EXPECT_EQ(image.sprite->name, "diamond");
  EXPECT_EQ(image.color.a, 1);
  // autoCorrectSize gives the node the sprite's size in place of its 300 by 60.
  EXPECT_EQ(root->Size(), image.sprite->Size());
  Push("unknown");
  EXPECT_EQ(image.sprite, ImageCache::Instance()->Default);
}

TEST_F(GameBindersTest, TheImageCacheFilesByLowerCaseNameSkipsEmptySpritesAndTakesNewOnes) {
  const auto named = [](std::string name) {
    std::shared_ptr<Sprite> sprite =
        Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    sprite->name = std::move(name);
    return sprite;
  };
  ImageCache& cache = *ImageCache::Instance();
  const std::shared_ptr<Sprite> upper = named("Gold"), lower = named("gold");
  // Both names become the key "gold", and the later entry wins it. The null between them must not
  // stop Init.
  cache.ListImageCache = {upper, nullptr, lower};
  ASSERT_TRUE(cache.Init());
  EXPECT_EQ(std::as_const(cache)["gold"], lower);
  // Init lowers the names, but the lookup takes its key as it stands, so "Gold" finds nothing
  // until it is assigned under that spelling.
  EXPECT_EQ(std::as_const(cache)["Gold"], cache.Default);

  cache["Gold"] = upper;
  EXPECT_EQ(std::as_const(cache)["Gold"], upper);
  EXPECT_EQ(std::shared_ptr<Sprite>(cache["silver"]), cache.Default);
}

TEST_F(GameBindersTest, ACountStartsAfterTwiceTheDelayAndGoesOnFromWhereItIs) {
  ShowBinder(R"(<NumberAnimationBinder textValue="V" Duration="1" Delay="0.25" IsUsingNumberDifference="true"
                                       textCompareDifference="#Gain" FormatDifference="+{0}"/>
                <Node name="Gain" size="99 99" active="false"><Label/></Node>)");
  Push(100);
  Push("250");
  // The count starts at 2 * 0.25 = 0.5 seconds, so at 0.45 the label still shows the first value,
  // which appeared without a count.
  host.Advance(0.45f);
  EXPECT_THAT(ui.Texts(), ElementsAre("100"));
  host.Advance(0.55f);
  // Half of the one-second count is over. A steady count from 100 to 250 would stand at 175; a
  // text of 210 to 219 shows that it runs fast first and slows down later.
  EXPECT_THAT(ui.Texts(), ElementsAre(testing::MatchesRegex("21."), "+150"));

  const std::string reached = Text();
  // A text that is no number stops the count where it is; otherwise the next second would have
  // brought it to 250.
  Push("many");
  host.Advance(1);
  EXPECT_EQ(Text(), reached);
  Push(300);
  host.Advance(2);
  // The difference is taken from the number reached, not from the old goal: from 212, for example,
  // it would be +88.
  EXPECT_THAT(ui.Texts(), ElementsAre("300", fmt::format("+{}", 300 - std::stoi(reached))));

  const auto binder = root->Get<NumberAnimationBinder>();
  binder->ResetText(7);
  binder->Format = "{0} XP";
  Push(90);
  host.Advance(0.6f);
  EXPECT_THAT(ui.Texts(), ElementsAre("90 XP"));
  binder->SetEnabled(false);
  host.Advance(2);
  // Disabling stops the count: two more seconds would have taken CurrentNumber to 90, although the
  // text already says so.
  EXPECT_LT(binder->CurrentNumber, 90);
}

TEST_F(GameBindersTest, AMarqueeLoopsOnlyATextThatIsTooWide) {
  ShowBinder(R"(<RectMask/><TextMovingBinder textValue="V" MainTxt="#Main" SubTxt="#Sub" MaskTransform="."/>
                <Node name="Main" anchor="fill"><Label align="Left" wrap="false"/></Node>
                <Node name="Sub" anchor="fill"><Label align="Left" wrap="false"/></Node>)");
  const auto binder = root->Get<TextMovingBinder>();
  // The node is 300 wide and centred on the origin, so adding 150 measures from its left edge.
  const auto x = [&](const char* name) { return root->Find(name)->WorldRect().min.x + 150; };
  Push("Short");
  host.Advance(1);
  EXPECT_THAT(ui.Texts(), ElementsAre("Short"));
  EXPECT_EQ(x("Main"), 0);

  Push("In the Hall of the Mountain King");
  host.Step(2);
  // The second copy follows the first after a gap of 50.
  const float loop = binder->MainTxt->PreferredWidth() + 50;
  host.Advance(1);
  // Pushing the same text again must not restart the motion: two seconds at 50 units a second add
  // up to the -100 below.
  Push("In the Hall of the Mountain King");
  host.Advance(1);
  EXPECT_NEAR(x("Main"), -100, 0.1);
  EXPECT_NEAR(x("Sub"), loop - 100, 0.1);
  host.Advance(loop / 50);
  // One full loop later the copies have changed places: Main has left on the left side and moved
  // on by two loops, from -100 - loop to loop - 100. The tolerance is wider because loop / 50
  // seconds need not be a whole number of frames.
  EXPECT_NEAR(x("Main"), loop - 100, 1.5);
  EXPECT_NEAR(x("Sub"), -100, 1.5);
}

TEST_F(GameBindersTest, ACentredMarqueeStartsByTheSizesItsRectanglesWereGiven) {
  // The window is stretched across the binder's node, and so was given no width of its own.
  ShowBinder(R"(<Node name="Window" anchor="fill"><RectMask/>
                  <TextMovingBinder textValue="V" MainTxt="#Main" SubTxt="#Sub" MaskTransform="." IsSetMiddle="true"/>
                  <Node name="Main" anchor="left" size="100 40"><Label align="Left" wrap="false"/></Node>
                  <Node name="Sub" anchor="left" size="100 40"><Label align="Left" wrap="false"/></Node></Node>)");
  Push("Hi");
  // Half of 0 - 100: the window counts with the width it was given, 0, and not with the 300 that
  // it spans.
  EXPECT_EQ(root->Find("Window/Main")->LocalPosition().x, -50);
}

}  // namespace
}  // namespace tessaly::ui
