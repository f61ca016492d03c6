/*
 * Drives the ready-made binders through a small view model and checks what they do to labels,
 * images, gauges and the active state of nodes. A test builds markup around one subject node,
 * pushes values under a member name and reads the components back. Some binders act within the
 * push, while others need frames to pass, so the steps between a push and its check matter.
 * Picture and translation tests also supply files, a local server or a language table.
 */
#include "platform/data/assets.h"
#include "support/test_server.h"
#include "ui/binders/image_binders.h"
#include "ui/binders/localization_binders.h"
#include "ui/binders/text_binders.h"
#include "ui/binders/value_binders.h"
#include "ui/ui_fixture.h"

namespace tessaly::ui {
namespace {

using core::LocalizationManager;

struct Form : ViewModelBehaviour {
  // "Typed" is the one property declared here, for the input field to write to. Other tests push
  // names such as "X" that have no property behind them.
  static void Reflect(Type<Form>& type) { type.Base<ViewModelBehaviour>().Property("Typed", &Form::typed); }
  std::string typed;
};
REGISTER_CLASS(Form);

class Binders : public test::CanvasTest {
 protected:
  /// Builds `contents` on a node of its own below a view model, with the inactive nodes A, B and C beside it.
  Node& Bound(const std::string& contents) {
    // A second call destroys the tree of the first, so references taken from an earlier result
    // must not be used after it.
    if (form) form->GetNode().Destroy();
    form =
        Show(
            R"(<Node size="400 80"><DataContext/><Form/><Node name="Subject" size="400 80">)" + contents +
            R"(</Node><Node name="A" active="false"/><Node name="B" active="false"/><Node name="C" active="false"/></Node>)")
            ->Get<Form>();
    return *form->GetNode().Find("Subject");
  }
  void Push(const Value& value, std::string_view member = "X") {
    // Subscribers are keyed by the setter's name, hence the prefix: "X" is sent as "set_X".
    form->NotifyPropertyChanged("set_" + std::string(member), value);
  }

  std::string ActiveNodes() const {
    std::string names;
    for (const char* name : {"A", "B", "C"}) names += form->GetNode().Find(name)->IsActive() ? name : "";
    return names;
  }

  Ref<Form> form;
};

TEST_F(Binders, LabelsShowTheirValues) {
  // Null and the plain template leave the label at "before". The D4 in a format has no effect, as
  // 12 stays "12" and does not become "0012". Short numbers are cut and not rounded, so 999'999
  // reads "999k" and 1'999'999 reads "1M". Negative numbers are written in full.
  const struct {
    const char* binder;
    Value value;
    const char* text;
  } kCases[] = {
      {R"(TextBinder text="X")", 12, "12"},
      {R"(TextBinder text="X" format="Score: {0:D4}")", 12, "Score: 12"},
      {R"(TextBinder text="X")", nullptr, "before"},
      {R"(MultiTextBinder text="W X" format="[{0}]")", 1.5f, "[1.5]"},
      {R"(NumberShoterBinder text="X")", 999, "999"},
      {R"(NumberShoterBinder text="X")", 1'000, "1k"},
      {R"(NumberShoterBinder text="X")", 999'999, "999k"},
      {R"(NumberShoterBinder text="X" million="M")", 1'999'999, "1M"},
      {R"(NumberShoterBinder text="X")", 2'147'483'647, "2b"},
      {R"(NumberShoterBinder text="X")", -5'000, "-5000"},
      {R"(NumberShoterBinder text="X")", "many", "No Number Found"},

      {R"(TextLocalizationBinder text="X" IsUpper="true")", "đàn", "ĐÀN"},
      {R"(BinderTemplate value="X")", 1, "before"},
  };
  for (const auto& [binder, value, text] : kCases) {
    // The binder goes in as an argument, so fmt does not interpret the braces of its own format.
    const Node& node = Bound(fmt::format(R"(<Label text="before"/><{}/>)", binder));
    Push(value);
    EXPECT_EQ(node.Get<Label>()->Text(), text) << binder;
  }
}

TEST_F(Binders, ColoursIgnoreOtherValues) {
  for (const char* contents : {R"(<Label/><TextBinder color="X"/>)", R"(<Label/><TextColorBinder color="X"/>)",
                               R"(<Image/><InternalImageBinder color="X"/>)"}) {
    const Node& node = Bound(contents);
    Push(Color::Black());
    // A colour name is text and not a colour, so the black pushed before it must stay.
    Push("red");
    EXPECT_EQ(node.Get<Graphic>()->color, Color::Black()) << contents;
  }
}

TEST_F(Binders, NodesFollowTheirCondition) {
  const std::string lists = R"( value="X" enableOnTrue="#A" disableOnTrue="#B")";
  // Compares the element at index 1 with 2, and equal is not greater: {9, 2} therefore shows B. An
  // array that is too short, or a value that is no array, changes nothing, so A from {0, 3} stays.
  const std::string array = R"(<VisibleWithIntFromArrayGreaterBinder arrayId="1" keyValue="2")" + lists + "/>";
  // A status touches just the nodes it names. Status 0 shows A and C, then status 1 shows B and
  // hides A, which leaves "BC". The numbers 2 and -1 have no status and change nothing.
  const std::string statuses = R"(<VisibleWithStatusBinder value="X"><statuses>
    <Status enable="#A #C"/><Status enable="#B" disable="#A"/></statuses></VisibleWithStatusBinder>)";
  const struct {
    std::string binder;
    Values values;
    const char* active;
  } kCases[] = {
      {"<VisibleBinder" + lists + "/>", {false, true}, "A"},
      {"<VisibleWithFloatGreaterBinder" + lists + "/>", {0.1f, 0.f}, "B"},
      {array, {std::vector{9, 2}}, "B"},
      {array, {std::vector{0, 3}, std::vector{0}, "text"}, "A"},
      {R"(<EnableObjectIntBinder value="X" enableOnInt="#A #B #C"/>)", {0, UIState::BUSY}, "C"},
      {R"(<EnableObjectIntBinder value="X" enableOnInt="#A #B #C"/>)", {1, 3}, ""},
      {statuses, {0, 1, 2, -1}, "BC"},
  };
  for (const auto& [binder, values, active] : kCases) {
    Bound(binder);
    // The values go to one tree in turn, so the expected letters are what is left after the last
    // of them. With enableOnInt the number is an index: 1 shows B, and then 3, which is past the
    // end, hides it again.
    for (const Value& value : values) Push(value);
    EXPECT_EQ(ActiveNodes(), active) << binder;
  }
  EXPECT_TRUE(log.Saw("Status is not exist: 2"));

  Bound("<VisibleBinder" + lists + "/>");
  // An integer is not taken for a bool. Both nodes start inactive and neither is switched on.
  Push(1);
  EXPECT_EQ(ActiveNodes(), "");
}

TEST_F(Binders, OneSwitchDrivesAToggleAnAlphaAndAControl) {
  // The "." makes EnableBinder act on its own node. It locks the toggle while the value is true,
  // and ToggleBinder must still be able to set it.
  const Node& node = Bound(R"(<Image/><Toggle/><ToggleBinder value="X"/><EnableBinder value="X" disableOnTrue="."/>
                              <AlphaChangeBinder value="X" alphaLock="0.25"/>)");
  for (const bool on : {true, false}) {
    Push(on);
    EXPECT_EQ(node.Get<Toggle>()->IsOn(), on);
    EXPECT_EQ(node.Get<Toggle>()->interactable, !on);
    EXPECT_EQ(node.Get<Image>()->Alpha(), on ? 0.25f : 1.f);
  }
}

TEST_F(Binders, ANumberCountsInWholeStepsAndEndsWithoutItsFormat) {
  const Label& label = *Bound(R"(<Label text="10"/><NumberBinder text="X" format="+{0}"/>)").Get<Label>();
  // The count starts from the number in the label. Halfway between 10 and 21 is 15.5, shown as
  // "+15", and the final text is the bare value without the plus sign.
  Push(21);
  host.StepBy(0.125f);
  EXPECT_EQ(label.Text(), "+15");
  host.StepBy(0.125f);
  EXPECT_EQ(label.Text(), "21");
}

TEST_F(Binders, GaugesMoveToTheirShare) {
  const Slider& slider = *Bound(R"(<Slider/><SliderBinder value="X"/>)").Get<Slider>();
  Push("0.5");
  // The slider moves on a later frame and not within the push. "half" is no number, and it must
  // not cancel the 0.5 that is still waiting.
  EXPECT_EQ(slider.GetValue(), 0);
  Push("half");
  host.Step();
  EXPECT_EQ(slider.GetValue(), 0.5f);

  const Image& ring = *Bound(R"(<Image/><ImageFillAmountBinder value="X"/>)").Get<Image>();
  Push(0.f);
  host.StepBy(0.375f);
  EXPECT_NEAR(ring.fillAmount, 0.5f, 1e-4);

  // Half of the one second has passed, so the share is 0.5. A sliced bar shows it as width, 200 of
  // 400, and keeps its fill at 1. A filled bar keeps its width of 7 and changes the fill. The
  // thumb is 200 wide in both.
  for (const bool filled : {false, true}) {
    const Node& bar = Bound(fmt::format(R"(<UIProgressBar maxWidth="400" type="{}"/>
      <ProgressBarBinder value="X" tweenValueChange="true" changeTime="1"/>
      <Node name="FG" size="7"><Image/></Node><Node name="FGThumb"/>)",
                                        filled ? "Filled" : "Sliced"));
    Push(1);
    host.StepBy(0.5f);
    EXPECT_NEAR(bar.Find("FG")->Size().x, filled ? 7 : 200, 0.01);
    EXPECT_NEAR(bar.Find("FG")->Get<Image>()->fillAmount, filled ? 0.5 : 1, 1e-4);
    EXPECT_NEAR(bar.Find("FGThumb")->Size().x, 200, 0.01);
  }

  const Node& strip = Bound(R"(<Image/><ImageSlicedWidthBinder value="X"/>)");
  // The full width is 400. A share of 0.01 would give 4 but is raised to 30, zero stays zero, and
  // 1.5 stops at 400. Pushing 0.5 first makes sure that the width has to change for the last case
  // too.
  for (const auto& [share, width] : {std::pair{0.01f, 30.f}, {0.f, 0.f}, {1.5f, 400.f}}) {
    Push(0.5f);
    Push(share);
    host.Step();
    EXPECT_NEAR(strip.Size().x, width, 0.01);
  }
}

TEST_F(Binders, AnInputFieldWritesBackWithoutTabsAndIsNotWrittenTo) {
  InputField& field = *Bound(R"(<Use template="Widgets/InputField"><InputFieldBinder text="Typed"/></Use>)")
                           .GetInChildren<InputField>();
  field.SetText("a\tb");
  host.Step();
  EXPECT_EQ(form->typed, "ab");
  // Binding runs one way here: the field writes to the model, but a change of the model leaves the
  // text alone.
  form->Set(form->typed, "other");
  host.Step();
  EXPECT_EQ(field.Text(), "ab");
}

TEST_F(Binders, ABuiltInSpriteIsChosenByName) {
  // The pushed name is appended to resourcePath, giving "Shared/coin", and the node takes the size
  // of that sprite.
  const Node& node = Bound(R"(<Image/><InternalImageBinder image="X" resourcePath="Shared/" autoCorrectSize="true"/>)");
  Push("coin");
  EXPECT_EQ(node.Size(), Sprite::Load("Shared/coin")->Size());
  Push("");
  EXPECT_EQ(node.Get<Image>()->Alpha(), 0);
  Push("nothing");
  EXPECT_EQ(node.Get<Image>()->sprite, nullptr);
}

// The side length identifies a picture, so later checks can tell from its pixel width which one is
// shown.
std::string Png(int side) { return Bitmap(side, side).EncodePng(); }

TEST_F(Binders, ARecycledCellShowsThePictureOfItsLatestAddress) {
  test::TestServer server;
  // The reply is held back until Release, so the older request finishes after the newer one.
  server.On("/slow").Silence(HttpReply::Of(Png(3), "image/png"));
  server.On("/quick").Text(Png(5));
  const Image& image =
      *Bound(R"(<Image sprite="Shared/star"/><HttpImageBinder image="X" zeroAlphaOnImageNull="true"/>)").Get<Image>();
  Push(server.Url("/slow"));
  Push(server.Url("/quick"));
  EXPECT_EQ(image.Alpha(), 0);
  ASSERT_TRUE(host.StepUntil([&] { return image.Alpha() == 1; }));
  server.Release();
  // These frames let the slow picture arrive. It must not replace the 5 pixel one, which belongs
  // to the latest address.
  host.Step(5);
  EXPECT_EQ(image.sprite->PixelSize().x, 5);

  // The slow one did arrive, and is now known at once.
  Push(server.Url("/slow"));
  EXPECT_EQ(image.sprite->PixelSize().x, 3);

  Push("file://" + folder.Write("private.png", Png(7)).string());
  host.Step(3);
  // A file address is not loaded, and the image goes back to the sprite it had in the markup.
  EXPECT_EQ(image.sprite->name, "star");

  Push(server.Url("/unanswered"));
  // The cell is destroyed right after asking, and the following frames check that an answer then
  // does no harm.
  form->GetNode().Destroy();
  host.Step(3);
}

TEST_F(Binders, AStoredPictureComesFromInsideTheDataFolderOnly) {
  folder.Write("Images/mine.png", Png(4));
  const test::TempFolder outside;
  const std::filesystem::path secret = outside.Write("secret.png", Png(9));
  const Node& node = Bound(R"(<Image/><ExternalImageBinder image="X"/><HttpImageCustomBinder image="X"/>)");
  const Image& image = *node.Get<Image>();
  Push("mine.png");
  host.Step(3);
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->PixelSize().x, 4);

  // This path climbs out of the Images folder to a real file. The picture shown before must give
  // way to none, which also proves that the null is a result and not the starting state.
  Push(std::filesystem::relative(secret, folder.Path() / "Images").string());
  host.Step(3);
  EXPECT_EQ(image.sprite, nullptr);
}

TEST_F(Binders, TranslatedLabelsFollowALateTableAndTheLanguageAcrossScenes) {
  // Without this the labels would go with their scene when the next one is loaded.
  canvas->KeepAcrossScenes();
  Bound(R"(<Node size="400 80"><Label text="early"/><LocalizeBinder IDText="1" IsUpper="true"/></Node>
           <Node size="400 80"><Label text="early"/><TextLocalizationBinder text="X" FormatID="2"/></Node>
           <Node size="400 80"><Label/><FormatLocalizationBinder text="X" format="Id"/></Node>)");
  Push(5);
  EXPECT_THAT(ui.Texts(), testing::ElementsAre("early", "early", "5"));

  // Lets a frame pass without a table, so the labels have to pick it up when it comes later.
  host.Step();
  ASSERT_TRUE(LocalizationManager::ParseLocalization(
      "id\tnote\tEnglish\tVietnamese\r\n1\t\tHello\tChào\r\n2\t\tLevel {0}\tCấp {0}\r\n3\t\t{0} stars\t{oops\r\n"));
  // Supplies the ID of the format for the third label. The 5 is not pushed again: the binders
  // still hold it and combine it with the new text.
  Push(3, "Id");
  host.Step(2);
  EXPECT_THAT(ui.Texts(), testing::ElementsAre("HELLO", "Level 5", "5 stars"));

  folder.Write("extra/scenes/Empty.xml", "<Scene/>");
  Assets::AddFolder(folder.Path() / "extra");
  Scene::Load("Empty");
  host.Step(3);
  // Index 1 is the second language column. Its third row has a broken format, "{oops", so that
  // label falls back to the bare "5".
  LocalizationManager::ChangeIndexLocal(1);
  host.Step(2);
  EXPECT_THAT(ui.Texts(), testing::ElementsAre("CHÀO", "Cấp 5", "5"));
}

}  // namespace
}  // namespace tessaly::ui
