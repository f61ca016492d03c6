/*
 * Checks how scenes live: the order of hooks, destruction during a callback, copying, templates
 * and their errors, loading, reparenting, touches and the refusals at launch. A probe component
 * writes its hooks and wired calls into one list shared by the tests, and offers a function to run
 * in each frame. Tests build nodes from markup, step the host and compare the list, so it has to
 * be emptied between the part that sets up and the part that is checked.
 */
#include "platform/animation/tween.h"
#include "platform/data/assets.h"
#include "platform/host/background.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Filled in the order of the calls, by every probe alike. The fixture empties it before each test.
std::vector<std::string> calls;

struct Slot {
  static void Reflect(Type<Slot>& type) { type.Field("count", &Slot::count).Field("node", &Slot::node); }
  int count = 0;
  Ref<Node> node;
};

class SceneProbe : public Component {
 public:
  static void Reflect(Type<SceneProbe>& type) {
    type.Field("peer", &SceneProbe::peer)
        .Field("slots", &SceneProbe::slots)
        .Field("color", &SceneProbe::color)
        .Field("onPing", &SceneProbe::onPing)
        .Method("Note", &SceneProbe::Note);
  }

  // The node's name is read at the time of the call, so a renamed node is noted under its new
  // name.
  void Note(std::string_view what) { calls.push_back(fmt::format("{} {}", GetNode().Name(), what)); }

  Ref<SceneProbe> peer;
  std::vector<Slot> slots;
  Color color;
  WiredEvent<std::string> onPing;
  std::function<void()> eachFrame;

 private:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnFrame() override { eachFrame ? eachFrame() : void(); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
};
REGISTER_CLASS(SceneProbe);

class SceneTest : public test::EngineTest {
 protected:
  /// What the scene of an earlier test noted, up to its end, is no concern of this one.
  SceneTest() { calls.clear(); }
};

TEST_F(SceneTest, HooksRunInOrderAndOnlyOnActiveNodes) {
  // The probe on the inactive node must stay out of the list altogether: it does not even get its
  // created hook.
  const auto node = test::Build(R"(<Node name="A"><SceneProbe/><Node name="B"><SceneProbe/></Node>
                                     <Node name="Asleep" active="false"><SceneProbe/></Node></Node>)");
  // All nodes are created before the first is enabled, so an enabled hook can rely on its
  // neighbours. Started waits for the first step. The exchange empties the list for the second
  // half.
  EXPECT_THAT(std::exchange(calls, {}), ElementsAre("A created", "B created", "A enabled", "B enabled"));
  host.Step(2);
  node->Destroy();
  EXPECT_THAT(calls, ElementsAre("A started", "B started", "A disabled", "B disabled", "A destroyed", "B destroyed"));
  // The reference notices the end of its node, and using it then throws instead of reaching a dead
  // object.
  EXPECT_FALSE(node);
  EXPECT_THROW(node->Name(), Error);
}

TEST_F(SceneTest, AComponentDestroyedInItsOwnCallbackIsNeverCalledAgain) {
  // In each round one of the five sources destroys the node from inside its own callback. After
  // that neither this source nor the other four may call again.
  for (const std::string killer : {"frame", "tween", "routine", "worker", "event"}) {
    const Ref<SceneProbe> probe = Node::Create("A")->Add<SceneProbe>();
    int callsAfterDeath = 0;
    // Keeps a plain pointer, because the reference is already empty once the node has been
    // destroyed.
    const auto act = [&, self = probe.Get()](const std::string& source) {
      callsAfterDeath += !probe;
      if (source != killer) return;
      self->GetNode().Destroy();
      // Writes to the component after its node's destruction, so its memory has to last until the
      // running callback returns.
      self->color = Color::Black();
    };
    Event<> event;
    probe->eachFrame = [&] { act("frame"); };
    Tween::Progress(probe.Get(), 1, [&](float) { act("tween"); });
    // A coroutine lambda finds its captures in the lambda object, not in its own frame. The lambda
    // therefore needs a name and a life as long as the routine's.
    const auto loop = [&]() -> Routine {
      for (;;) {
        co_await NextFrame();
        act("routine");
      }
    };
    probe->StartRoutine(loop());
    // Two listeners with one owner: when the first destroys it, the second must be skipped within
    // the same Raise.
    for (int twice = 0; twice < 2; ++twice) event.Add(probe.Get(), [&] { act("event"); });
    for (int frame = 0; frame < 4; ++frame) {
      // A new worker needs a living owner, so none is started after the death. One that was
      // started earlier may still finish, and its callback must then be dropped.
      if (probe) Background::Start([] {}, {probe.Get(), [&] { act("worker"); }});
      event.Raise();
      host.Step();
    }
    EXPECT_FALSE(probe) << killer;
    EXPECT_EQ(callsAfterDeath, 0) << killer;
  }
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  const Ref<Node> node = Node::Create("A");
  int frames = 0;
  // Using an empty reference throws in each frame. The failure must neither stop the second probe
  // nor switch off the first, so two steps give two errors and two counted frames.
  node->Add<SceneProbe>()->eachFrame = [] { Ref<Node>()->Name(); };
  node->Add<SceneProbe>()->eachFrame = [&] { ++frames; };
  host.Step(2);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(log.TakeErrors("Node was used while empty"), 2);
}

TEST_F(SceneTest, ACopyLinksIntoItselfAndKeepsOuterLinks) {
  // Row holds links of both kinds: to Cell, which is inside it and copied along, and to Top, which
  // is outside. The first listener passes on the raised text, the second has a fixed one.
  const auto top = test::Build(R"xml(
    <Node name="Top"><SceneProbe/>
      <Node name="Row">
        <SceneProbe peer="#Top" onPing="#Cell.Note; #Top.Note(fixed)"><slots><Slot count="3" node="#Cell"/></slots></SceneProbe>
        <Node name="Cell"><SceneProbe/></Node>
      </Node>
    </Node>)xml");
  const Ref<SceneProbe> copy = Clone(top->Find("Row")->Get<SceneProbe>(), top);
  // The copy and the original each have a Cell. Renaming the copy's shows which of the two its
  // links reach.
  copy->GetNode().Find("Cell")->SetName("Twin");
  calls.clear();
  copy->onPing.Raise("hello");
  EXPECT_THAT(calls, ElementsAre("Twin hello", "Top fixed"));
  EXPECT_EQ(copy->peer, top->Get<SceneProbe>());
  EXPECT_EQ(copy->slots.at(0).node->Name(), "Twin");
  EXPECT_EQ(copy->slots.at(0).count, 3);
}

TEST_F(SceneTest, AUsedTemplateTakesParametersOverridesAndMoreContents) {
  // The parameter dot has no default, so the node Dot is left out unless the use gives a value.
  Templates::Define("Badge", R"(<Node size="10 10"><Param name="tint" default="$aqua"/><Param name="dot"/>
                                  <SceneProbe color="$tint 0.5"/><Node name="Dot" if="$dot"/><Node name="Body"/></Node>)");
  // One overrides the root's layout and sets a field on the probe that the template already has,
  // which keeps its colour. Two gives both parameters and puts a node inside the template's Body.
  const auto top = test::Build(R"(<Node size="200 100">
      <Use template="Badge" name="One" anchor="fill-top" size="0 30" margin="20 0 40 0"><SceneProbe peer="#Two"/></Use>
      <Use template="Badge" name="Two" tint="#FF0000" dot="true"><In node="Body"><Node name="Extra"/></In></Use></Node>)");
  // The parent spans -100 to 100 and -50 to 50. Margins of 20 on the left and 40 on the right
  // leave -80 to 60, and a height of 30 at the top leaves 20 to 50.
  EXPECT_EQ(top->Find("One")->WorldRect(), (Rect{{-80, 20}, {60, 50}}));
  // An alpha of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128, which is 80 in hexadecimal.
  EXPECT_EQ(top->Find("One")->Get<SceneProbe>()->color.ToText(), "#5CE1E680");
  EXPECT_EQ(top->Find("One")->Get<SceneProbe>()->peer->color.ToText(), "#FF000080");
  EXPECT_FALSE(top->Find("One/Dot"));
  EXPECT_TRUE(top->Find("Two/Dot") && top->Find("Two/Body/Extra"));
}

TEST_F(SceneTest, ABrokenTemplateNamesItsLine) {
  // Each pair is a faulty line and a part of the message it must cause. The built text goes by the
  // name Test, so using Test inside it is a template that needs itself. For the unclosed tag just
  // the place is checked.
  const std::pair<std::string, std::string> cases[] = {
      {"<Nope/>", "no class \"Nope\""},
      {"<SceneProbe colour='red'/>", "no field \"colour\""},
      {"<SceneProbe color='reddish'/>", "not a colour"},
      {"<SceneProbe peer='#Nobody'/>", "no node \"Nobody\""},
      {"<SceneProbe onPing='Missing'/>", "\"Missing\""},
      {"<Node size='$nothing'/>", "$nothing"},
      {"<Node style='nothing'/>", "no style"},
      {"<Use template='Test'/>", "needs itself"},
      {"<Node", ""},
  };
  for (const auto& [line, message] : cases) {
    // The line break puts the faulty line second, hence the 2 in the expected place.
    EXPECT_THAT([&] { test::Build("<Node>\n" + line + "</Node>"); },
                testing::ThrowsMessage<Error>(AllOf(HasSubstr("templates/Test.xml:2: "), HasSubstr(message))));
  }
}

TEST_F(SceneTest, ALoadEndsTheOldSceneFirstAndKeepsOneOfEachKeptNode) {
  folder.Write(
      "assets/scenes/Small.xml",
      R"(<Scene><Node name="A"><SceneProbe/></Node><Node name="Kept" keep="true"><SceneProbe/></Node></Scene>)");
  Assets::AddFolder(folder.Path() / "assets");
  Scene::LoadNow("Small");
  host.Step();
  calls.clear();
  // Load merely asks for the scene. The change happens in the next step, so that the running frame
  // keeps its nodes.
  const SceneLoad load = Scene::Load("Small");
  EXPECT_FALSE(load.IsDone());
  host.Step();
  EXPECT_TRUE(load.IsDone());
  // The old A is gone before the new one is created. Kept does not appear at all: the living one
  // is not touched, and the second one from the file gets no hooks.
  EXPECT_THAT(calls, ElementsAre("A disabled", "A destroyed", "A created", "A enabled", "A started"));

  // A load that fails is logged and leaves the current scene in place.
  Scene::Load("Missing");
  host.Step();
  EXPECT_EQ(log.TakeErrors("scenes/Missing.xml"), 1);
  EXPECT_TRUE(Scene::Find("A"));
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlace) {
  // Scale and rotation of the new parent both have to be undone in the node's own place for its
  // world rectangle to stay the same. The small tolerance allows for rounding.
  const auto frame = test::Build(R"(<Node position="100 0" size="50 50" scale="2" rotation="90"/>)");
  const auto node = test::Build(R"(<Node position="10 20" size="4 8" anchor="top-left"/>)");
  const Rect before = node->WorldRect();
  node->SetParent(frame, Node::Keep::World);
  EXPECT_LT(Length(node->WorldRect().min - before.min) + Length(node->WorldRect().max - before.max), 1e-3f);
  // The frame is now the node's parent, so this would close a circle.
  EXPECT_THROW(frame->SetParent(node), Error);
}

TEST_F(SceneTest, ATapWithinOneFrameIsStillSeenDownAndThenUp) {
  // Both taps start and end before the first step. One phase for each finger and frame is handed
  // out, so the two taps take four frames, while the second finger's press is not held up by the
  // first one's queue.
  for (int tap = 0; tap < 2; ++tap) {
    host.Press({5, 5});
    host.Release({5, 5});
  }
  host.Press({9, 9}, 1);
  std::vector<TouchPhase> first, second;
  for (int frame = 0; frame < 4; ++frame) {
    host.Step();
    for (const Touch& touch : Input::Touches()) (touch.fingerId == 0 ? first : second).push_back(touch.phase);
  }
  using enum TouchPhase;
  EXPECT_THAT(first, ElementsAre(Began, Ended, Began, Ended));
  EXPECT_THAT(second, ElementsAre(Began, Stationary, Stationary, Stationary));
}

TEST(Launch, RefusesBadSettingsAnUnwritableFolderAndASecondInstance) {
  const test::TempFolder folder;
  const auto refusal = [](const char* text) { return testing::ThrowsMessage<Error>(HasSubstr(text)); };
  EXPECT_THAT([&] { HeadlessHost({folder.Path(), "{oops"}); }, refusal("Cannot read the settings"));
  // A path below a plain file can't be made into a folder, whatever rights the user has.
  EXPECT_THAT([&] { HeadlessHost({folder.Write("file", "") / "data"}); }, refusal("Cannot write to the data folder"));
  const HeadlessHost first({folder.Path()});
  // Another process tries for the lock without waiting. It must fail for as long as the first host
  // lives.
  EXPECT_NE(std::system(fmt::format("flock -n {}/logs/.lock true", folder.Path().string()).c_str()), 0);
}

}  // namespace
}  // namespace tessaly
