/*
 * Checks the message bus and the singleton bases it rests on, in an engine that the tests advance
 * frame by frame. Listeners append their name and the message data to one shared string, so a
 * single comparison shows who heard what and in which order. Queued messages need host.Step() to
 * arrive, while high priority ones are delivered inside the call. The later tests load scenes to
 * see which instances go and which stay.
 */
#include "core/base/global_data.h"
#include "core/bus/message_bus.h"
#include "core/keys/global_key.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

constexpr MessageBusType kKind = MessageBusType::SongDataChanged;

struct Listener : Object {
  Listener(std::string& heard, char name) : heard(heard), name(name) { MessageBus::Subscribe(kKind, Handler()); }

  // Builds a new handler from the same object and method at each call. Unsubscribe finds the
  // subscribed one by that pair, so callers need not keep it.
  MessageBus::Handler Handler() { return {this, &Listener::Hear}; }

  void Hear(const Message& message) {
    // Written before also runs, so a message still leaves its trace when also throws.
    heard += name + message.data.ToText();
    if (also) also();
  }

  std::string& heard;
  char name;
  std::function<void()> also;
};

class Bus : public test::EngineTest {
 protected:
  Bus() {
    folder.Write("assets/scenes/Plain.xml", R"(<Scene><Node name="Kept"><GlobalData/></Node></Scene>)");
    Assets::AddFolder(folder.Path() / "assets");
  }

  std::string heard;
};

TEST_F(Bus, DeliversInOrderInALaterFrameButDropsWhatCameBeforeItsStart) {
  const Listener a(heard, 'a');
  // Queued before the bus has had its first frame, so this 0 never shows up in heard.
  MessageBus::Annouce({kKind, 0});
  MessageBus::AnnouceHighPriorityMessage({kKind, 1});
  host.Step();
  MessageBus::Annouce({kKind, 2});
  MessageBus::Annouce(MessageBusType::RewardClose);
  MessageBus::Annouce({kKind, 3});
  EXPECT_EQ(heard, "a1");
  host.Step();
  EXPECT_EQ(heard, "a1a2a3");
}

TEST_F(Bus, SlowAndFailingHandlersGetOneMessageAFrame) {
  Listener a(heard, 'a');
  host.Step();
  for (int i = 1; i <= 4; ++i) MessageBus::Annouce({kKind, i});
  // The stall uses up the frame's time, so two steps deliver two messages. Without it, the test
  // above gets two messages in one step.
  a.also = [&] { host.Stall(0.02f); };
  host.Step(2);
  EXPECT_EQ(heard, "a1a2");
  a.also = [] { throw Error("broken"); };
  host.Step();
  EXPECT_EQ(heard, "a1a2a3");
  host.Step();
  // Messages 3 and 4 both throw, one in each frame, and each error is logged without stopping the
  // queue.
  EXPECT_EQ(log.TakeErrors("broken"), 2);
}

TEST_F(Bus, DeliveryWalksTheLiveList) {
  Listener a(heard, 'a'), b(heard, 'b'), c(heard, 'c');
  std::optional<Listener> d;
  a.also = [&] {
    // Removing a during its own call moves b into the place just visited, so b is skipped. The
    // newly added d lands at the end and is still reached, which gives "acd".
    MessageBus::Unsubscribe(kKind, a.Handler());
    d.emplace(heard, 'd');
  };
  MessageBus::AnnouceHighPriorityMessage(kKind);
  EXPECT_EQ(std::exchange(heard, ""), "acd");

  // The destroyed listener must drop out without unsubscribing. With two more subscriptions b has
  // three; Unsubscribe takes away only the first, the one ahead of c, which leaves "cbb".
  d.reset();
  for (int i = 0; i < 2; ++i) MessageBus::Subscribe(kKind, b.Handler());
  MessageBus::Unsubscribe(kKind, b.Handler());
  MessageBus::AnnouceHighPriorityMessage(kKind);
  EXPECT_EQ(heard, "cbb");
}

TEST_F(Bus, GoesWithItsSceneAndIsNotRevivedByTheTeardown) {
  struct Leaver : Component {
    // Announcing from a teardown must not create a new bus, or that bus would be left behind in
    // the next scene.
    void OnDestroyed() override { MessageBus::Annouce(kKind); }
  };
  const Listener a(heard, 'a');
  EXPECT_EQ(MessageBus::Instance()->GetNode().Name(), "[@MessageBus]");
  Node::Create("Leaver")->Add<Leaver>();
  Scene::LoadNow("Plain");
  EXPECT_FALSE(MessageBus::IsInstanceValid());
  MessageBus::AnnouceHighPriorityMessage(kKind);
  EXPECT_EQ(heard, "");
}

TEST_F(Bus, PlacedSingletonsAreFoundAndKeptOnesOutliveTheScene) {
  struct Lasting : SingletonMonoDontDestroy<Lasting> {};
  const Ref<MessageBus> placed = Node::Create("Placed")->Add<MessageBus>();
  EXPECT_EQ(MessageBus::Instance(), placed);
  EXPECT_EQ(MessageBus::instance(), placed);

  const Ref<Lasting> lasting = Lasting::Instance();
  Scene::LoadNow("Plain");
  // Plain.xml holds a GlobalData of its own, so the second load brings a duplicate. The older
  // component stays and the newcomer's node is destroyed.
  const Ref<GlobalData> first = Scene::FindComponent<GlobalData>();
  Scene::LoadNow("Plain");
  EXPECT_TRUE(lasting);
  EXPECT_EQ(Scene::FindComponents<GlobalData>(), std::vector{first});
  EXPECT_TRUE(log.Saw("Object [Kept] exists. Destroy new one"));

  const Ref<GlobalKey> keys = GlobalKey::Instance();
  host.Step();
  Scene::LoadNow("Plain");
  EXPECT_TRUE(keys);
}

// Uses TEST without the fixture, so no engine exists: the core base answers with an empty
// reference, while the push base throws.
TEST(PushBases, LookForTheirInstanceAlsoWhileNoEngineRuns) {
  struct Plain : SingletonMono<Plain> {};
  struct Pushed : push::SingletonMono<Pushed> {};
  EXPECT_FALSE(Plain::Instance());
  EXPECT_THROW(Pushed::Instance(), Error);
  EXPECT_FALSE(Pushed::IsInstanceValid());
}

TEST_F(Bus, ThePushCopiesKeepInstancesOfTheirOwn) {
  struct Counter {
    int count = 0;
  };
  // The two templates are distinct types with separate static storage, so counting up one leaves
  // the other at 0.
  ++Singleton<Counter>::Instance()->count;
  EXPECT_EQ(push::Singleton<Counter>::Instance()->count, 0);
  EXPECT_NE(push::Singleton<Counter>::Instance(), Singleton<Counter>::Instance());

  struct Pushed : push::SingletonMono<Pushed> {};
  EXPECT_EQ(Pushed::Instance()->GetNode().Name(), "[@Pushed]");
  EXPECT_EQ(Pushed::instance(), Pushed::Instance());
}

}  // namespace
}  // namespace tessaly::core
