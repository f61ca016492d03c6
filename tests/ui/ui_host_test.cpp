/*
 * Checks how UIHost shows, hides, queues and destroys screens and dialogs, and how Back, scene
 * loads and the loading indicator fit in with that. The tests define small templates around Page
 * and Sheet, make requests, run frames, and look at the layers, the taps that get through and the
 * callbacks. A request made during a motion waits for its end, so the number of frames between two
 * calls is often what a test is about. Settle runs until the manager is still; tests that need a
 * moment in the middle advance the host by hand.
 */
#include "platform/data/assets.h"
#include "platform/host/screen.h"
#include "ui/host/ui_popup_dialog.h"
#include "ui/ui_fixture.h"

namespace tessaly::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records its arguments, its taps and its preloads. All screens share this class, and the
// template's name tells them apart as their UIType.
struct Page : UIHostScreen {
  // The button's onClick names "Count", which is found through this entry.
  static void Reflect(Type<Page>& type) { type.Base<UIHostScreen>().Method("Count", &Page::Count); }
  void OnShow(const Values& args) override {
    UIHostScreen::OnShow(args);
    shownWith = args;
  }
  void PreloadData() override { ++preloads; }
  // Root empties the history of screens, so Back has nowhere to go from there and asks whether to
  // quit.
  bool IsClearMainScreenQueue() override { return UIType() == "Root"; }
  void Count() { ++taps; }

  Values shownWith;
  int taps = 0;
  int preloads = 0;
};
REGISTER_CLASS(Page);

// The dialog counterpart of Page: it can refuse Back, fail while it is being shown, and count how
// often its hide has been completed.
struct Sheet : UIHostDialog {
  void OnShow(const Values& args) override {
    UIHostDialog::OnShow(args);
    // The error comes after the base class has done its part, so the show fails halfway and not
    // before it starts.
    if (args == Values{"throw"}) throw Error("bad arguments");
  }
  bool CanBackFunction() override { return allowsBack; }
  void OnHideComplete() override {
    UIHostDialog::OnHideComplete();
    ++hideEnds;
  }
  Routine AnimationShow() override {
    // The dialog has to be visible at once, as this motion consists of nothing but the wait. The
    // half second is real time, so scaled game time does not stretch it.
    UpdateAlpha(1);
    co_await RealSeconds(0.5f);
  }

  bool allowsBack = true;
  int hideEnds = 0;
};
REGISTER_CLASS(Sheet);

class Manager : public test::UiTest, public Object {
 protected:
  Manager() {
    for (const char* name : {"First", "Second", "Root"}) DefineScreen(name);
    for (const char* name : {"A", "B", "C"}) DefineDialog(name);
    // An empty scene in a folder of its own gives LoadEngineScene something to load.
    folder.Write("extra/scenes/Empty.xml", "<Scene/>");
    Assets::AddFolder(folder.Path() / "extra");
  }

  // The button is 6000 wide and reaches 3000 to either side. A screen that stands 2000 aside
  // during a slide still has it under the middle of the canvas, so a tap there can fail only
  // because input is blocked.
  static void DefineScreen(const std::string& name, const std::string& fields = "") {
    Templates::Define("Screens/" + name, fmt::format(R"(<Node anchor="fill"><Page useBackground="true" {}/>
      <Node name="{}Button" size="6000 400"><Image/><Button onClick="Count"/></Node></Node>)",
                                                     fields, name));
  }
  // The close buttons of all dialogs lie in the same place, so only the one of the uppermost
  // dialog can be tapped.
  static void DefineDialog(const std::string& name, const std::string& fields = "", const std::string& more = "") {
    Templates::Define("Dialogs/" + name, fmt::format(R"(<Node anchor="fill"><Sheet {}/>{}
      <Node name="Close{}" size="200" position="0 600"><Image/><Button onClick="HideMe"/></Node></Node>)",
                                                     fields, more, name));
  }

  Ref<Page> ShowScreen(const std::string& name) {
    manager.ShowScreen(name);
    Settle();
    host.Step(2);
    return manager.GetHandler(name).As<Page>();
  }
  // All names are asked for in one frame, so the later ones have to wait their turn in the
  // manager.
  void ShowDialogs(std::initializer_list<const char*> names) {
    for (const char* name : names) manager.ShowDialog(name);
    Settle();
  }
  void Back() {
    host.PressKey(Key::Back);
    Settle();
  }

  /// What lies over the screen, from the bottom up.
  std::vector<std::string> Layers() const {
    std::vector<std::string> names;
    for (const Ref<Node>& node : manager.dialogRoot->Children()) {
      const Ref<UIHostBase> dialog = node->Get<UIHostBase>();
      // A hidden dialog may keep its node active, so its state is checked too. The cover and the
      // loading layer are no dialogs and count whenever they are active.
      if (node->IsActive() && (!dialog || dialog->State() != UIState::HIDE)) names.push_back(node->Name());
    }
    return names;
  }
};

TEST_F(Manager, TwoDialogsAskedForInOneFrameComeInTurnAndLeaveTheScreenUsable) {
  const Ref<Page> page = ShowScreen("First");
  manager.ShowDialog("A");
  manager.ShowDialog("B");
  // A is still moving and B waits. Until its motion ends, A does not count as showing.
  host.Advance(0.2f);
  EXPECT_THAT(Layers(), ElementsAre("Cover", "A", "DialogLoading"));
  EXPECT_FALSE(manager.IsShowingDialog("A"));
  Settle();
  // The one cover has moved up between the two dialogs, so it now also lies over A.
  EXPECT_THAT(Layers(), ElementsAre("A", "Cover", "B"));
  EXPECT_EQ(manager.TopDialog()->UIType(), "B");
  EXPECT_FALSE(ui.CanTap("FirstButton"));

  manager.ShowDialog("A");
  // A is open below B, which is enough for a second request to be refused.
  EXPECT_EQ(log.TakeErrors("ShowDialog  duplicate : A"), 1);

  ui.Tap("CloseB");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "A"));
  ui.Tap("CloseA");
  host.Advance(0.1f);
  EXPECT_THAT(Layers(), ElementsAre("A", "Cover")) << "The cover stays while the last dialog hides";
  Settle();
  EXPECT_THAT(Layers(), IsEmpty());
  // The tap shows that neither the cover nor a lock on input has been left behind.
  ui.Tap("FirstButton");
  EXPECT_EQ(page->taps, 1);
}

TEST_F(Manager, ASceneLoadInTheMiddleOfAMotionLeavesLaterDialogsWorking) {
  ShowScreen("First");
  std::vector<std::string> completed;
  UIHost::RegisterOnShowUIComplete(
      {this, [&](UIHostBase& shown, const Values&) { completed.push_back(shown.UIType()); }});
  manager.ShowDialog("A");
  manager.ShowDialog("B");
  host.Advance(0.1f);
  // The load arrives while A moves and B waits. A is cut off without its completion callback, B
  // still comes, and the request for C, made during the load, is dropped.
  manager.LoadEngineScene("Empty", "Second", false, {7});
  manager.ShowDialog("C");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "B"));
  EXPECT_THAT(completed, testing::UnorderedElementsAre("B", "Second"));
  EXPECT_EQ(manager.GetHandler("Second").As<Page>()->shownWith, Values{7});
  EXPECT_FALSE(ui.Sees("FirstButton"));

  // A was cut off in the middle of its show, so this also checks that it is no longer taken for
  // open or moving.
  ShowDialogs({"A"});
  EXPECT_TRUE(ui.CanTap("CloseA"));
}

TEST_F(Manager, AShowDroppedForAMovingScreenLeavesTheCurrentOneTappable) {
  ShowScreen("Second");
  ShowScreen("First");
  // The hide sets Second in motion, and the show in the same frame is dropped because of that. It
  // must not have put First away by then.
  manager.HideScreen("Second");
  manager.ShowScreen("Second");
  Settle();
  EXPECT_TRUE(ui.CanTap("FirstButton"));
  EXPECT_FALSE(ui.Sees("SecondButton"));
}

TEST_F(Manager, AScreenSlidesInRealTimeAndIgnoresTapsMeanwhile) {
  DefineScreen("Sliding", R"(motionShow="MOVE_RIGHT_TO_LEFT" motionHide="MOVE_RIGHT_TO_LEFT")");
  // With the instance made ahead, ShowScreen starts the motion within the call, so the position
  // can be checked before any frame runs.
  manager.Preload("Sliding");
  host.Step(2);
  const Ref<Page> page = manager.GetHandler("Sliding").As<Page>();
  Node& node = page->GetNode();
  // With the game's time stopped, only a motion that runs in real time can still move the screen.
  Time::SetScale(0);

  manager.ShowScreen("Sliding");
  EXPECT_EQ(node.LocalPosition().x, 2000);
  // Half of the quarter second: the screen has come from 2000 to 1000 and its alpha stands at 0.5,
  // so both run evenly.
  host.StepBy(0.125f);
  EXPECT_NEAR(node.LocalPosition().x, 1000, 0.01);
  EXPECT_NEAR(page->GroupCanvas().alpha, 0.5, 1e-4);
  host.StepBy(0.125f);
  EXPECT_EQ(node.LocalPosition().x, 0);
  EXPECT_TRUE(page->IsActive());

  // Showing the current screen again restarts its motion, which gives the tap a moving target.
  manager.ShowScreen("Sliding");
  ui.Tap(manager.GetNode());
  EXPECT_EQ(page->taps, 0);
  Settle();
  ui.Tap(manager.GetNode());
  EXPECT_EQ(page->taps, 1);

  page->HideMe();
  host.Advance(0.3f);
  EXPECT_EQ(node.LocalPosition().x, -2000);
  EXPECT_FALSE(node.IsActive());
}

TEST_F(Manager, TheRippleFollowsAFingerOnlyOnScreensThatAskForIt) {
  DefineScreen("Still", R"(useTouchEffect="false")");
  DefineScreen("Lively", "");
  Node& ripple = *manager.touchEffect;
  // A place away from the middle, where the taps go: x stays 300 if the ripple ignores the finger
  // and becomes 0 if it follows.
  ripple.SetLocalPosition({300, 300});
  for (const auto& [screen, x] : {std::pair{"Still", 300}, {"Lively", 0}}) {
    manager.ShowScreen(screen);
    Settle();
    ui.Tap(manager.GetNode());
    EXPECT_NEAR(ripple.LocalPosition().x, x, 2) << screen;
  }
}

TEST_F(Manager, BackClosesTheDialogThenGoesBackThenAsksToQuit) {
  std::string step;
  UIHost::RegisterOnBack(
      {this, [&](UIHostBase* from, UIHostBase& to, const Values&) { step = from->UIType() + to.UIType(); }});
  // Root clears the history when it appears, so First is forgotten and Back from Second leads to
  // Root.
  for (const char* name : {"First", "Root", "Second"}) ShowScreen(name);
  ShowDialogs({"A"});
  const Ref<Sheet> sheet = manager.GetHandler("A").As<Sheet>();
  sheet->allowsBack = false;
  // The refusal must keep the dialog open, and the press must not pass on to the screen below.
  Back();
  EXPECT_TRUE(manager.IsShowingDialog("A"));
  sheet->allowsBack = true;

  // Down and up within one frame must not cost the next press.
  for (const bool down : {true, false}) Engine::Use<Input>().FeedKey(Key::Back, down);
  host.Step();
  Settle();
  EXPECT_THAT(Layers(), IsEmpty());
  Back();
  // The step is recorded as where it came from and where it goes, so "SecondRoot" also proves that
  // this press was not lost.
  EXPECT_EQ(step, "SecondRoot");
  host.Step(2);
  EXPECT_TRUE(ui.Sees("RootButton"));
  EXPECT_FALSE(ui.Sees("SecondButton"));

  // Root has nothing before it, so the quit question opens. Both of its answers are logged as
  // errors, which the test has to take.
  Back();
  ui.Tap("STAY");
  EXPECT_EQ(log.TakeErrors("CANCEL QUIT GAME !!"), 1);
  EXPECT_FALSE(Engine::Current().IsQuitRequested());
  Settle();
  Back();
  EXPECT_TRUE(ui.Sees("LEAVE THE GAME?"));
  ui.Tap("QUIT");
  EXPECT_EQ(log.TakeErrors("QUIT GAME !!"), 1);
  EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

TEST_F(Manager, TheQuitQuestionFitsInEveryLanguage) {
  ShowScreen("First");
  for (const auto& language : core::LocalizationManager::IndexLocalization()) {
    core::LocalizationManager::ChangeIndexLocal(language.index);
    Back();
    // A title, a question and two buttons; the screen itself has no text.
    EXPECT_THAT(ui.Texts(), testing::SizeIs(4));
    EXPECT_THAT(ui.TextFaults(true), IsEmpty()) << language.name;
    // The second press closes the question, so that the next language builds its texts afresh.
    Back();
  }
}

TEST_F(Manager, ATranslationThatHasNoRoomIsNoticed) {
  // The box is 150 wide and the label may not wrap. The text fits there in every shipped language
  // but Spanish, so exactly one fault is expected.
  DefineDialog("Tight", "", R"(<Use template="Widgets/Text" textId="2704" size="150 60"><Label wrap="false"/></Use>)");
  ShowDialogs({"Tight"});
  EXPECT_THAT(TextFaultsInEveryLanguage(), ElementsAre(testing::StartsWith("Spanish")));
}

TEST_F(Manager, APopupAnswersWithItsArgumentsAndShowsOnlyTheButtonsAskedFor) {
  Values answers;
  // The first callback adds an answer and the second replaces them all, so the result tells which
  // one ran and with what.
  manager.ShowPopup("Buy?", "It costs 5.", "Sure", "Never", {this, [&] { answers.push_back("yes"); }},
                    {this, [&](const Values& args) { answers = args; }}, {5, "coins"});
  ui.Tap("Never");
  EXPECT_EQ(answers, (Values{5, "coins"}));

  // With no button texts given, the popup shows a single button that reads OK.
  manager.ShowPopup("Done", "Enjoy it.");
  Settle();
  EXPECT_THAT(ui.Texts(), ElementsAre("Done", "Enjoy it.", "OK"));
  EXPECT_FALSE(ui.Sees("UIPopupDialog/No")) << "no empty second button";
  ui.Tap("OK");
  Settle();
  EXPECT_THAT(Layers(), IsEmpty());
  // Still the two arguments of the first popup: its "yes" callback has not survived to add a third
  // when OK is tapped.
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(Manager, ADialogHidesAndCallsOnlyTheCallbacksThatItWasGiven) {
  DefineDialog("Sheet");
  const Ref<Page> page = ShowScreen("First");
  // Index 0 is the callback that counts, 1 is given but empty, and 2 lies past the end. All three
  // must hide the dialog, and the count stays at 1 after the first.
  for (const int index : {0, 1, 2}) {
    manager.ShowDialog<Sheet>({{page.Get(), &Page::Count}, {}}, {});
    Settle();
    manager.GetHandler<Sheet>()->Callback(index);
    Settle();
    EXPECT_FALSE(manager.IsShowingDialog<Sheet>());
    EXPECT_EQ(page->taps, 1);
  }
  EXPECT_TRUE(Open<Sheet>()->IsActive());
}

TEST_F(Manager, HidingALowerDialogTakesTheTopEntryAndTheUpperOneClosesByItsButton) {
  DefineDialog("Bare", R"(useCover="false")");
  ShowDialogs({"A", "B", "Bare"});
  // Bare asks for no cover, so the cover stays where B needs it.
  EXPECT_THAT(Layers(), ElementsAre("A", "Cover", "B", "Bare"));
  Back();
  // Bare is gone, and B is on top. Hiding A by name takes A off the screen, but the entry that
  // leaves the stack is B's.
  manager.HideDialog("A");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "B"));

  // A's class is now the top entry: Back aims at the hidden A, and A counts as open.
  Back();
  EXPECT_TRUE(manager.IsShowingDialog("B"));
  manager.ShowDialog("A");
  EXPECT_EQ(log.TakeErrors("ShowDialog  duplicate : A"), 1);
  // B is still in sight although its entry is gone. Asking for it again must not bring up a second
  // one.
  manager.ShowDialog("B");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "B"));

  ui.Tap("CloseB");
  Settle();
  EXPECT_THAT(Layers(), IsEmpty());
  ShowDialogs({"A"});
  Back();
  EXPECT_THAT(Layers(), IsEmpty());
}

TEST_F(Manager, RequestsThatStartNothingStrandNoOthers) {
  // A is three frames into its show, so the requests below wait and then run one after another.
  // Several of them start no motion whose end could call the next, so the queue has to go on by
  // itself.
  manager.ShowDialog("A");
  host.Step(3);
  manager.HideDialog("NeverShown");
  manager.ShowDialog("Missing");
  // This show throws, yet B stays open, and so the plain request after it is refused as a
  // duplicate.
  manager.ShowDialog("B", {"throw"});
  manager.ShowDialog("B");
  manager.HideDialog("A");
  // The second hide finds A already hidden or on its way out, and must still let C through.
  manager.HideDialog("A");
  manager.ShowDialog("C");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("B", "Cover", "C"));
  for (const char* line : {"bad arguments", "duplicate : B"}) EXPECT_EQ(log.TakeErrors(line), 1);
}

TEST_F(Manager, ADialogHiddenDuringItsShowEndsLockedAndCompletesEachMotionOnce) {
  DefineDialog("Leaving", R"(motionHide="MOVE_TOP_TO_BOTTOM" motionIdle="CUSTOM_SCRIPT_ANIMATION")");
  std::string events;
  UIHost::RegisterOnShowUI({this, [&](UIHostBase&, const Values&) { events += "show "; }});
  UIHost::RegisterOnShowUIComplete({this, [&](UIHostBase&, const Values&) { events += "shown "; }});
  UIHost::RegisterOnHideUI({this, [&](UIHostBase&) { events += "hide "; }});
  // The last entry has no trailing space, so the whole string is "show shown hide hidden" when
  // each callback has run once and in this order.
  UIHost::RegisterOnHideUIComplete({this, [&](UIHostBase&) { events += "hidden"; }});
  manager.ShowDialog("Leaving");
  host.Step(3);
  // The hide is asked for in the middle of the show, yet both motions must report their beginning
  // and their end.
  manager.HideDialog("Leaving");
  host.Advance(1);

  const Ref<UIHostBase> dialog = manager.GetHandler("Leaving");
  EXPECT_EQ(events, "show shown hide hidden");
  EXPECT_EQ(dialog->State(), UIState::HIDE);
  // The node stays active here, moved out of sight and without input, so the state is what tells
  // that the dialog is hidden.
  EXPECT_TRUE(dialog->GetNode().IsActive());
  EXPECT_FALSE(dialog->GroupCanvas().blocksInput);
  EXPECT_EQ(dialog->GetNode().LocalPosition().y, -1000);
}

TEST_F(Manager, AMissingScreenOrADialogGivenAsAScreenLeavesTheScreenUsable) {
  ShowScreen("First");
  ShowScreen("Missing");
  EXPECT_TRUE(ui.CanTap("FirstButton"));

  DefineDialog("Sheet");
  // The second round meets an instance that already exists, where the first had to create it.
  for (int time = 0; time < 2; ++time) {
    manager.ShowScreen<Sheet>();
    Settle();
    // A dialog asked for as a screen comes up as a dialog, and First remains the current screen.
    EXPECT_TRUE(manager.IsShowingDialog<Sheet>());
    ui.Tap("CloseSheet");
    Settle();
    EXPECT_TRUE(ui.CanTap("FirstButton"));
  }
  EXPECT_TRUE(Open<Sheet>()->IsActive());
  EXPECT_EQ(manager.CurrentScreen->UIType(), "First");
}

TEST_F(Manager, ADestroyedUiLeavesBothStacks) {
  ShowScreen("First");
  ShowScreen("Second");
  manager.DestroyUI("Second");
  host.Step();
  EXPECT_FALSE(manager.CurrentScreen);
  // Back is pressed while there is no current screen, which must do no harm to the history.
  Back();
  ShowScreen("Second");
  // Leads to First, so the destroyed Second has left no entry in between.
  Back();
  EXPECT_EQ(manager.CurrentScreen->UIType(), "First");

  manager.ShowDialog("A");
  manager.ShowDialog("B");
  host.Step(3);
  // A is destroyed in the middle of its show while B waits for the end of it. B must come all the
  // same.
  manager.DestroyUI("A");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "B"));
  manager.DestroyUI("B");
  // No frame has run since the call, so the cover has to go together with the last dialog.
  EXPECT_THAT(Layers(), IsEmpty());
}

TEST_F(Manager, AScriptedShowRunsNoWaitingRequestButAScriptedHideDoes) {
  DefineDialog("Scripted", R"(motionShow="CUSTOM_SCRIPT_ANIMATION" motionHide="CUSTOM_SCRIPT_ANIMATION")");
  ShowDialogs({"Scripted", "A"});
  // The scripted show takes half a second, but its end does not call the waiting A, not even after
  // a whole one.
  host.Advance(1);
  EXPECT_THAT(Layers(), ElementsAre("Cover", "Scripted"));
  ui.Tap("CloseScripted");
  Settle();
  EXPECT_THAT(Layers(), ElementsAre("Cover", "A"));
  EXPECT_FALSE(manager.GetHandler("Scripted")->GetNode().IsActive());

  // Asked for again while it leaves, it comes back once it has gone.
  ui.Tap("CloseA");
  Settle();
  ShowDialogs({"Scripted"});
  ui.Tap("CloseScripted");
  manager.ShowDialog("Scripted");
  Settle();
  EXPECT_TRUE(ui.CanTap("CloseScripted"));
}

TEST_F(Manager, AMotionCutShortByHidingAllEndsThereAndTheDialogComesBack) {
  ShowScreen("First");
  DefineDialog("Scripted", R"(motionShow="CUSTOM_SCRIPT_ANIMATION" motionHide="CUSTOM_SCRIPT_ANIMATION")");
  DefineDialog("Sliding", R"(motionShow="NONE" motionHide="MOVE_RIGHT_TO_LEFT")");
  manager.ShowDialog("Scripted");
  // The show has run for 0.1 of its 0.5 seconds. Left alone, it would end during the next second
  // and mark the hidden dialog as shown.
  host.Advance(0.1f);
  manager.HideAllDialog();
  host.Advance(1);
  EXPECT_EQ(manager.GetHandler("Scripted")->State(), UIState::HIDE) << "The cut show ended later as shown";
  ShowDialogs({"Scripted"});
  EXPECT_TRUE(ui.CanTap("CloseScripted"));
  ui.Tap("CloseScripted");
  Settle();

  // Sliding has no motion to bring it into place. If the cut hide left it aside or still moved it,
  // nothing would put it back.
  ShowDialogs({"Sliding"});
  ui.Tap("CloseSliding");
  host.Advance(0.1f);
  manager.HideAllDialog();
  host.Advance(1);
  ShowDialogs({"Sliding"});
  EXPECT_TRUE(ui.CanTap("CloseSliding")) << "The cut hide went on moving it away";
}

TEST_F(Manager, AnAnimatorReportsTheEndOfAClipInEveryFrameWhileItIsOver) {
  // The show clip goes over into Idle when it ends. The hide clip has autoPlayIdle off, so the
  // animator stays at its end and reports it again and again.
  DefineDialog(
      "Animated",
      R"(animRoot="." motionShow="CUSTOM_ANIMATOR_ANIMATION" motionHide="CUSTOM_ANIMATOR_ANIMATION"
                  motionIdle="CUSTOM_ANIMATOR_ANIMATION")",
      R"(<Animator><clips><Clip name="Show" length="0.3"/><Clip name="Hide" length="0.3"/><Clip name="Idle"/></clips></Animator>
                  <UIAnimationState type="SHOW" isDequeueDialog="true"/>
                  <UIAnimationState type="HIDE" isDequeueDialog="true" autoPlayIdle="false"/>)");
  ShowDialogs({"Animated"});
  const Ref<UIHostBase> dialog = manager.GetHandler("Animated");
  EXPECT_EQ(dialog->animRoot->CurrentClip(), "Idle");
  ui.Tap("CloseAnimated");
  ShowDialogs({"A"});
  // The hidden one's clip, still over, clears the transition in every frame: A's own motion is not waited for.
  host.Advance(0.5f);
  EXPECT_THAT(Layers(), ElementsAre("Cover", "A"));
  EXPECT_TRUE(manager.IsShowingDialog("A"));

  const int hideEnds = dialog.As<Sheet>()->hideEnds;
  EXPECT_GT(hideEnds, 1);
  host.Step(3);
  // Three frames add three more ends, so code that runs at the end of a hide must bear being
  // called repeatedly.
  EXPECT_EQ(dialog.As<Sheet>()->hideEnds, hideEnds + 3);
}

TEST_F(Manager, InstancesMadeAheadOfUseStayOutOfTheWayUntilShown) {
  ShowScreen("First");
  manager.Preload("Second");
  // Caching a screen also has it preload its data, once, without showing it.
  manager.CacheScreen("Root");
  manager.CacheDialog("A");
  host.Step(2);
  EXPECT_TRUE(ui.CanTap("FirstButton"));
  EXPECT_EQ(manager.GetHandler("Root").As<Page>()->preloads, 1);
  // A exists but has not been shown. Hiding it must not spoil the show that follows.
  manager.HideDialog("A");
  ShowDialogs({"A"});
  EXPECT_TRUE(ui.CanTap("CloseA"));
}

TEST_F(Manager, AScreenThatPreloadsWaitsForItsOwnWord) {
  DefineScreen("Slow", R"(IsPreload="true")");
  ShowScreen("First");
  manager.ShowScreen("Slow");
  // Two seconds are far more than a show needs. The screen waits for OnPreloadCompleted, and until
  // then First stays current behind the spinner.
  host.Advance(2);
  EXPECT_EQ(manager.CurrentScreen->UIType(), "First");
  EXPECT_TRUE(ui.Sees("ScreenLoading/Spinner"));
  manager.GetHandler("Slow")->OnPreloadCompleted();
  Settle();
  EXPECT_TRUE(ui.CanTap("SlowButton"));
}

TEST_F(Manager, TheLookIsChosenAtTheFirstShowAndASecondManagerGoes) {
  UIHost::IsReskinned = [] { return true; };
  ShowScreen("First");
  // The choice was made when First was shown, so taking the function away must not change the look
  // for Second.
  UIHost::IsReskinned = nullptr;
  const Ref<Node> twin = Templates::Instantiate("UIHost");
  ShowScreen("Second");
  EXPECT_TRUE(manager.ab->IsActive() && !manager.normal->IsActive());
  EXPECT_EQ(manager.background->sprite->name, "bg_new_hud");
  // The reference turns false once its node is destroyed, which shows that the second manager has
  // removed itself.
  EXPECT_FALSE(twin);
  EXPECT_EQ(UIHost::Instance(), &manager);
}

TEST_F(Manager, ASceneLoadBehindTheIndicatorWaitsForTheScreenToHide) {
  const Ref<Page> first = ShowScreen("First");
  // With true the load runs behind the indicator, which goes away again while First stays usable.
  // The new screen comes once First hides.
  manager.LoadEngineScene("Empty", "Second", true);
  EXPECT_TRUE(UIHost::Loading()->isLoading);
  host.Advance(1);
  EXPECT_FALSE(UIHost::Loading()->isLoading);
  EXPECT_TRUE(ui.CanTap("FirstButton"));
  first->HideMe();
  EXPECT_TRUE(ui.WaitFor("SecondButton"));
}

// Work that the indicator can wait for: it asks whether the work is done and how far it has come.
// The number stays with the test, which moves it by hand and must keep it alive as long as the
// indicator reads it.
struct Chore {
  bool IsDone() const { return *share >= 1; }
  float Progress() const { return *share; }
  const float* share;
};

Routine Pause() { co_await Seconds(1); }

TEST_F(Manager, TheIndicatorBlocksTapsShowsProgressAndCallsTheLatestCallbackOnce) {
  ShowScreen("First");
  const Ref<UIActivity> indicator = UIHost::Loading();
  // The percentage is cut and not rounded, so 0.999 reads "99%".
  float share = 0.999f;
  Values calls;
  const UIAction note{this, [&](const Values& args) { calls.push_back(args.at(0)); }};
  indicator->Show(Pause(), {}, note, {"replaced"});
  // The second call takes the place of the first, whose callback must not run although Pause ends
  // within the time below.
  indicator->Show(Chore{&share}, {.showProgress = true, .tip = "Tuning"}, note, {"latest"});
  host.Step();
  EXPECT_THAT(ui.Texts(), ElementsAre("99%", "Tuning"));
  EXPECT_FALSE(ui.CanTap("FirstButton"));

  indicator->Hide();
  EXPECT_TRUE(ui.CanTap("FirstButton"));
  // The work ends only after Hide has let taps through again; the callback still has to have run
  // exactly once.
  share = 1;
  host.Advance(2);
  EXPECT_EQ(calls, Values{"latest"});

  indicator->ShowImage("Shared/coin");
  host.Step(2);
  EXPECT_EQ(ui.Find("Picture")->Get<Image>()->sprite->name, "coin");
  indicator->GetNode().Destroy();
  // Asking for the indicator after it was destroyed brings up a new one.
  EXPECT_TRUE(UIHost::Loading());

  UIHost::SetNativeLoading(true);
  EXPECT_TRUE(Engine::Use<Screen>().busy);
  manager.ShowLoadingOverlay(true);
  EXPECT_FALSE(ui.CanTap("FirstButton"));
}

}  // namespace
}  // namespace tessaly::ui
