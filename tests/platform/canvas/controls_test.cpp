/*
 * These tests put canvas widgets on a test canvas from markup and drive them as a user would, with
 * taps, swipes, typed text and key presses. The `ui` driver finds nodes by name or by the text
 * they show, while `host` feeds raw input at positions or to whatever holds the focus. Event
 * handlers append to one shared list, so a single comparison at the end of a test proves which
 * changes were reported, in which order, and that nothing else was. Later steps build on the state
 * left by earlier ones, so their order matters.
 */
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/controls/slider.h"
#include "platform/canvas/pointer/hit_test.h"
#include "support/ui_driver.h"

namespace tessaly {
namespace {

using testing::ElementsAre;

class ControlsTest : public test::CanvasTest {
 protected:
  // The fold joins the text of all arguments with `+`, which does not compile for an event without
  // arguments. The prefix is captured by value because the handler outlives this call and the
  // string passed in.
  template <class... Args>
  void Watch(Event<Args...>& event, const std::string& prefix = "") {
    event.Add(Unowned([this, prefix](Args... args) { heard.push_back(prefix + (Value(args).ToText() + ...)); }));
  }

  std::vector<std::string> heard;
};

// Starts with A on. Tapping A changes nothing and reports nothing, because the group won't let its
// last toggle go off. Tapping B then gives "AFalse" before "BTrue": the toggle that loses its
// place reports first. `SetOn` from code follows the same path as a tap, hence "BFalse", "ATrue".
TEST_F(ControlsTest, AToggleGroupKeepsOneOn) {
  const Ref<Node> group = Show(R"(<Node name="Tabs"><ToggleGroup/>
      <Use template="Widgets/Toggle" name="A" isOn="true"><Toggle group="#Tabs"/></Use>
      <Use template="Widgets/Toggle" name="B" position="200 0"><Toggle group="#Tabs"/></Use></Node>)");
  // The node's name becomes the prefix, so entries from the two toggles can be told apart in one
  // list.
  for (const Ref<Node>& node : group->Children()) Watch(node->Get<Toggle>()->onValueChanged, node->Name());
  ui.Tap("A");
  ui.Tap("B");
  group->Find("A")->Get<Toggle>()->SetOn(true);
  EXPECT_THAT(heard, ElementsAre("AFalse", "BTrue", "BFalse", "ATrue"));
  EXPECT_TRUE(ui.Sees("A/On"));
  EXPECT_FALSE(ui.Sees("B/On"));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
  // The handle travels 400 of the 460 units of width. A tap in the middle gives 50, and a swipe of
  // 100 units adds 100 / 400 * 100 = 25, which makes 75. The fill is then 0.75 * 400 = 300 wide.
  const auto slider = Show("<Use template='Widgets/Slider' size='460 96' max='100'/>")->Get<Slider>();
  ui.Tap("Slider");
  EXPECT_NEAR(slider->GetValue(), 50, 0.01);
  ui.Swipe("Handle", {100, 0});
  EXPECT_NEAR(slider->GetValue(), 75, 0.01);
  EXPECT_NEAR(slider->fill->Size().x, 300, 0.1);
  // Watching starts only here, so the tap and the swipe above leave no entries. 250 is clamped to
  // 100 and reported once; pulling the handle on past the end leaves the value at 100 and stays
  // silent.
  Watch(slider->onValueChanged);
  slider->SetValue(250);
  ui.Swipe("Handle", {200, 0});
  EXPECT_THAT(heard, ElementsAre("100"));
}

TEST_F(ControlsTest, AFieldIsEditedByCharactersWithinItsLimit) {
  const auto field = Show("<Use template='Widgets/InputField' placeholder='Name' limit='6'/>")->Get<InputField>();
  Watch(field->onValueChanged);
  Watch(field->onEndEdit, "end ");
  // Nothing has the focus yet, so these characters must be lost. The same word is typed again
  // after Enter to show that the field has stopped listening.
  host.Type("deaf");
  // The field is found by its placeholder, and the whole typed string arrives as one change.
  ui.Type("Name", "Việt");
  // Left puts the caret before "t", Backspace removes "ệ" as one character although it takes
  // several bytes, Home goes to the start and Delete removes "V". That gives "Vit" and then "it";
  // the two caret moves report nothing.
  for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete}) host.PressKey(key);
  // The paste goes in at the start of "it". The line break is dropped, and with a limit of 6 only
  // four more characters fit, so "<b>l" enters and the text becomes "<b>lit". The tag is shown as
  // typed, not read as markup.
  host.SetClipboard("<b>\nlong");
  host.PressKey(Key::Paste);
  EXPECT_THAT(ui.Texts(), ElementsAre("<b>lit"));
  host.PressKey(Key::Enter);
  host.Type("deaf");
  // Setting the text the field already has is silent. Setting another one reports a change but no
  // "end", since no edit is going on, and emptying the field brings the placeholder back.
  field->SetText("<b>lit");
  field->SetText("");
  EXPECT_THAT(heard, ElementsAre("Việt", "Vit", "it", "<b>lit", "end <b>lit", ""));
  EXPECT_TRUE(ui.Sees("Name"));
}

TEST_F(ControlsTest, AMaskedFieldShowsAndCopiesNothing) {
  const auto field = Show("<Use template='Widgets/InputField' masked='true'/>")->Get<InputField>();
  ui.Type("InputField", "sé");
  host.PressKey(Key::Copy);
  // One dot stands for each character, not for each byte: "é" takes two bytes in UTF-8 but adds a
  // single dot.
  EXPECT_THAT(ui.Texts(), ElementsAre("••"));
  EXPECT_EQ(host.Clipboard(), "");
  // A tap away from the field takes its focus but must leave the text as it was.
  host.Tap({5, 5});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->Text(), "sé");
}

TEST_F(ControlsTest, TheCaretStaysInSightInALongText) {
  for (const std::string multiLine : {"false", "true"}) {
    const Ref<Node> node = Show("<Use template='Widgets/InputField' size='400 200' multiLine='" + multiLine + "'/>");
    const auto field = node->Get<InputField>();
    // Far more text than the field can show at once, so the view has to follow the caret to the
    // end and, after Home, back to the start.
    ui.Type("InputField", "one two three four five six seven eight nine ten eleven twelve thirteen");
    EXPECT_TRUE(IsOnScreen(*field->caret)) << multiLine;
    host.PressKey(Key::Home);
    EXPECT_TRUE(IsOnScreen(*field->caret)) << multiLine;
    host.PressKey(Key::Enter);
    // The caret is at the very start after Home, so in a multi-line field Enter puts the line
    // break before the first word. A single-line field must take no line break at all.
    EXPECT_EQ(field->Text().starts_with('\n'), field->multiLine);
    // Destroying the field must also clear the global focus. It leaves the name "InputField" free
    // for the next round as well.
    node->Destroy();
    EXPECT_FALSE(InputField::Focused());
  }
}

TEST_F(ControlsTest, ADropdownOpensOverItsMaskAndReportsOnlyChanges) {
  // The mask is only as high as the closed dropdown, so options can be tapped only if the open
  // list escapes the clipping of its parent.
  const auto dropdown = Show(R"(<Node anchor="bottom" size="600 112"><RectMask/>
      <Use template="Widgets/Dropdown" options="a,b,c,d,e,f,g,h,i,j"/></Node>)")
                            ->GetInChildren<Dropdown>();
  Watch(dropdown->onValueChanged);
  ui.Tap("Dropdown");
  ui.Tap("j");
  EXPECT_THAT(ui.Texts(), ElementsAre("j"));

  ui.Tap("Dropdown");
  EXPECT_TRUE(ui.CanTap("i")) << "it opens at the chosen option";
  // A tap outside closes the list without choosing, so it adds nothing to `heard`.
  host.Tap({20, 1800});
  EXPECT_FALSE(dropdown->IsOpen());
  // 99 is clamped to the last index, 9. That is already the value since "j" was tapped, so only
  // the change to 1 is reported.
  dropdown->SetValue(99);
  dropdown->SetValue(1);
  EXPECT_THAT(heard, ElementsAre("9", "1"));
}

// One crowded dialog with long and accented captions, checked for text that is cut off or
// overlaps. A new widget can be covered by adding it to this markup.
TEST_F(ControlsTest, EveryWidgetShowsItsTextsWhole) {
  Show(R"(<Use template="Widgets/Background" light="true">
    <Use template="Widgets/CurrencyPill" anchor="top-right" position="-310 -36" text="1240"/>
    <Use template="Widgets/CurrencyPill" anchor="top-right" position="-36 -36" text="35" sprite="Shared/diamond"/>
    <Node anchor="top-left" position="36 -36" size="400 80"><HorizontalStack spacing="12"/>
      <Node size="80 80"><Image style="art" sprite="Shared/star"/></Node>
      <Node size="80 80"><Image style="art" sprite="Shared/star_white" color="$dim"/></Node>
      <Node size="80 80"><Image style="art" sprite="Shared/crown"/></Node>
      <Node size="80 80"><Image style="art" sprite="Shared/crown_white" color="$dim"/></Node>
    </Node>
    <Use template="Widgets/DialogPanel" title="Settings" onClose="#Dropdown.Close" position="0 -50">
      <Use template="Widgets/Text" text="Watch a short video to double the coins that you have just earned."/>
      <Node size="0 112"><HorizontalStack spacing="24"/>
        <Use template="Widgets/Text" look="heading left" text="Sound"><LayoutElement flexible="1"/></Use>
        <Use template="Widgets/Spinner"/><Use template="Widgets/Toggle"/><Use template="Widgets/Toggle" isOn="true"/>
      </Node>
      <Use template="Widgets/Slider" size="0 96" value="0.6"/>
      <Use template="Widgets/ProgressBar" size="0 20" value="0.7"/>
      <Use template="Widgets/InputField" size="0 112" placeholder="Your name"/>
      <Use template="Widgets/Dropdown" size="0 112" options="English,Tiếng Việt,Español"/>
      <Node size="0 210"><Image style="card"/>
        <Use template="Widgets/Text" anchor="left" position="36 28" size="400 60" look="heading left" text="Ode to Joy"/>
        <Use template="Widgets/Text" anchor="left" position="36 -28" size="400 50" look="caption left" text="Beethoven"/>
        <Use template="Widgets/PrimaryButton" anchor="right" position="-28 0" size="216 96" text="Play" upper="true"/>
      </Node>
      <Node size="0 128"><HorizontalStack spacing="24" justify="Center"/>
        <Use template="Widgets/SecondaryButton" size="400 128" text="Recordármelo más tarde"/>
        <Use template="Widgets/RewardButton" size="400 128" text="Double" icon="play_arrow"/>
      </Node>
      <Node size="0 128"><HorizontalStack spacing="48" justify="Center"/>
        <Use template="Widgets/IconButton" icon="home"/>
        <Use template="Widgets/PrimaryButton" size="420 128" text="Replay" icon="replay"/>
        <Use template="Widgets/IconButton" icon="share"><Button interactable="false"/></Use>
      </Node>
    </Use></Use>)");
  EXPECT_THAT(ui.TextFaults(true), testing::IsEmpty());
  // An empty screen would have no text faults either, so this proves that the widgets and their
  // texts were really shown.
  EXPECT_THAT(ui.Texts(), testing::IsSupersetOf({"Settings", "1240", "Replay"}));
}

}  // namespace
}  // namespace tessaly
