/*
 * Exercises the shared parts of the UI layer: tweens, named events, singletons and enum names.
 * Tween and event callbacks append digits to one string in the fixture, so a single comparison
 * checks which callbacks ran, how often and in what order. Time moves when a test steps the host,
 * which makes halfway values exact. The singleton tests depend on the order in which templates,
 * parents and instances come into being.
 */
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"
#include "ui/base/enum_extensions.h"
#include "ui/base/singleton_behaviour.h"
#include "ui/base/ui_event_controller.h"
#include "ui/base/ui_tweener.h"

namespace tessaly::ui {
namespace {

class Basics : public test::EngineTest, public Object {
 public:
  void Note(int number) { notes += std::to_string(number); }
  // Leaves the event while that event is being raised. The negative sign tells its note from one
  // made by Note.
  void NoteOnce(int number) {
    Note(-number);
    UIEventDispatcher::RemoveEventListener<int>("Paid", {this, &Basics::NoteOnce});
  }

 protected:
  std::string notes;
};

TEST_F(Basics, TweenersAreSharedByKindAndKeepTheirCallbacks) {
  const Ref<Node> node = test::Build("<Node><Image/><CanvasGroup/></Node>");
  // After half a second the node is at (50, 0). The second Move then retargets the same tweener
  // from there, so half of its new second ends at (50, 40). It sets no completion of its own, and
  // the single "1" comes from the callback given here.
  UITweener& move = UITweener::Move(*node, 1, {100, 0}).SetOnComplete({this, [this] { Note(1); }});
  EXPECT_NE(&UITweener::Alpha(*node, 1, 1, 0), &move);
  host.StepBy(0.5f);
  // With a CanvasGroup on the node the fade goes to the group, and the image keeps its own alpha.
  EXPECT_EQ(node->Get<CanvasGroup>()->alpha, 0.5f);
  EXPECT_EQ(node->Get<Image>()->Alpha(), 1);

  EXPECT_EQ(&UITweener::Move(*node, 1, {50, 80}), &move);
  host.StepBy(0.5f);
  EXPECT_EQ(node->LocalPosition(), Vec2(50, 40));
  host.StepBy(9);
  EXPECT_EQ(node->LocalPosition(), Vec2(50, 80));
  EXPECT_EQ(notes, "1");
}

TEST_F(Basics, ATweenWaitsForItsNodeAndItsCompletionMayStartTheNext) {
  const Ref<Node> node = Node::Create("Counter");
  // The empty completion replaces the one that is running. Callbacks stay with a shared tweener,
  // so without it this lambda would be called again at the end of the tween it starts. The update
  // callback is kept too, which is how 7 gets noted.
  const auto next = [&] { UITweener::Value(*node, 0, 0, 7).SetOnComplete({}); };
  UITweener::Value(*node, 1, 0, 4)
      .SetOnUpdate({this, [this](float now) { Note(int(now)); }})
      .SetOnComplete({this, next});
  node->SetActive(false);
  host.StepBy(2);
  EXPECT_EQ(notes, "");
  node->SetActive(true);
  host.Step(4);
  EXPECT_EQ(notes, "47");
}

TEST_F(Basics, AnEventOutlivesAFailingOrLeavingListener) {
  using namespace UIEventDispatcher;
  // Raising an event that nobody listens to does nothing, so 9 is missing from the notes.
  TriggerEvent<int>("Paid", 9);
  AddEventListener<int>("Paid", {this, &Basics::NoteOnce});
  AddEventListener<int>("Paid", [](int) { throw Error("declined"); });
  AddEventListener<int>("Paid", {this, &Basics::Note});
  TriggerEvent<int>("Paid", 1);
  TriggerEvent<int>("Paid", 2);
  // The first round gives "-1" from NoteOnce and "1" from Note, in spite of the throw between
  // them. The second gives "2", as NoteOnce has left.
  EXPECT_EQ(notes, "-112");
}

TEST_F(Basics, AnEventKeepsOneSignatureAndEndsWithItsLastListener) {
  UIEventController events;
  const Callback<int> note{this, &Basics::Note};
  for (const char* name : {"Kept", "Dropped"}) events.AddEventListener<int>(name, note);
  EXPECT_THROW(events.AddEventListener("Kept", [] {}), ListenerException);
  EXPECT_THROW(events.RemoveEventListener("Kept", [] {}), ListenerException);
  EXPECT_THROW(events.TriggerEvent<float>("Kept", 1), EventException);

  // A permanent event survives Cleanup, but still ends when its last listener is removed. That is
  // why the later removal reports an unknown name and not a wrong signature.
  events.MarkAsPermanent("Kept");
  events.Cleanup();
  EXPECT_FALSE(events.ContainsEvent("Dropped"));
  events.RemoveEventListener<int>("Kept", note);
  const auto removing = [&](const char* name) { return [&events, name] { events.RemoveEventListener(name, [] {}); }; };
  EXPECT_THAT(removing("Kept"), testing::ThrowsMessage<ListenerException>(testing::HasSubstr("doesn't know about")));
  // Puts in a router that has a signature but no listeners, to reach the separate message for that
  // state.
  events.Routers["Silent"] = std::make_unique<Listeners<float>>();
  EXPECT_THAT(removing("Silent"), testing::ThrowsMessage<ListenerException>(testing::EndsWith("listener is null.")));
  EXPECT_NO_THROW(events.TriggerEvent("Silent")) << "No listener takes other arguments";
  events.AddEventListener("Silent", [] {});
  // Two lambdas with the same text are still different listeners, so this removes nothing.
  events.RemoveEventListener("Silent", [] {});
  EXPECT_TRUE(events.ContainsEvent("Silent")) << "An unequal listener was removed";
}

struct Nest : SingletonBehaviour<Nest> {};
REGISTER_CLASS(Nest);

struct Egg : SingletonBehaviour<Egg> {
  static constexpr StartupAttribute kStartup{StartupType::TEMPLATE, "Nest", "Birds"};
};
REGISTER_CLASS(Egg);

TEST_F(Basics, ASingletonIsMadeFromItsTemplateUnderItsParent) {
  EXPECT_FALSE(Egg::Instance());
  // Without a template the result is null and one error is logged.
  EXPECT_EQ(log.TakeErrors("Manager could not be found"), 1);

  Templates::Define("Birds/Egg", "<Node><Egg/></Node>");
  // A missing parent costs an error, but the singleton is still made. It has to be destroyed here,
  // or the later Instance() would return it again without looking for Nest.
  Egg::Instance()->GetNode().Destroy();
  EXPECT_EQ(log.TakeErrors("Parent object could not be found"), 1);
  EXPECT_FALSE(Egg::IsInstance());

  Nest::Instance();
  EXPECT_EQ(Egg::Instance()->GetNode().Parent(), &Nest::Instance()->GetNode());
}

struct Swallow : SingletonBehaviour<Swallow> {};
struct Leaver : Component {
  // Runs while the scene is being torn down, so the singleton is created in the middle of a load.
  void OnDestroyed() override { Swallow::Instance(); }
};

TEST_F(Basics, ASingletonAskedForWhileASceneIsTornDownIsMadeAndOutlivesTheLoad) {
  folder.Write("assets/scenes/Plain.xml", "<Scene/>");
  Assets::AddFolder(folder.Path() / "assets");
  Node::Create("Leaver")->Add<Leaver>();
  Scene::LoadNow("Plain");
  ASSERT_TRUE(Swallow::IsInstance());
  const Ref<Swallow> made = Swallow::Instance();
  Scene::LoadNow("Plain");
  EXPECT_EQ(Swallow::Instance(), made);
}

NAMED_ENUM(Tempo, Largo, Presto);

// The second parameter carries nothing but a type, which selects the kind of attribute asked for.
std::optional<Description> AttributeOf(Tempo tempo, std::type_identity<Description>) {
  return tempo == Tempo::Presto ? std::optional(Description{"Very fast"}) : std::nullopt;
}

TEST(EnumNames, PreferADescriptionAndParseWithoutFailing) {
  EXPECT_EQ(EnumExtensions::ToName(Tempo::Presto), "Very fast");
  EXPECT_EQ(EnumExtensions::ToName(Tempo::Largo), "Largo");
  EXPECT_EQ(Utils::ParseEnum<Tempo>("presto"), Tempo::Presto);
  // Parsing ignores case, and an unknown name gives the first enumerator, so a caller cannot tell
  // it from a real "Largo".
  EXPECT_EQ(Utils::ParseEnum<Tempo>("jazz"), Tempo::Largo);
}

}  // namespace
}  // namespace tessaly::ui
