/*
 * Checks the order and the moment at which deferred work runs, by writing it down. Callbacks
 * append letters to one string, a helper steps the host and adds a dot after each frame, and the
 * string is then compared with the expected one. So ".ra." reads as an empty frame followed by one
 * in which r ran before a.
 */
#include <functional>
#include <thread>

#include "core/scheduling/async.h"
#include "core/scheduling/do_on_main_thread.h"
#include "core/scheduling/time_counter.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

class Scheduling : public test::EngineTest, public Object {
 protected:
  Callback<> Note(std::string text) {
    return {this, [this, text] { notes += text; }};
  }

  void Beat() { notes += 'b'; }
  // Two callbacks built from the same object and method count as equal, so one made afresh can
  // unregister one made earlier.
  Callback<> BeatMethod() { return {this, &Scheduling::Beat}; }

  /// What runs in each of `count` frames, with a dot after each frame.
  std::string Frames(int count, float seconds) {
    for (; count > 0; --count, notes += '.') host.StepBy(seconds);
    return std::exchange(notes, "");
  }

  std::string notes;
};

TEST_F(Scheduling, WorkFromAThreadRunsInOrderAndAFailureOnlyEndsTheFrame) {
  std::jthread([&] {
    // The queue starts as this outer callback, a, the failing one and c, and the outer one adds d
    // behind them. The first frame ends at the failure after a, and the second goes on with c and
    // d.
    DoOnMainThread::QueueOnMainThread({this, [&] { DoOnMainThread::QueueOnMainThread(Note("d")); }});
    DoOnMainThread::QueueOnMainThread(Note("a"));
    DoOnMainThread::QueueOnMainThread([] { throw Error("broken"); });
    DoOnMainThread::QueueOnMainThread(Note("c"));
  }).join();
  Templates::Instantiate("Services/Core");
  EXPECT_EQ(Frames(2, 0.02f), "a.cd.");
  EXPECT_EQ(log.TakeErrors("broken"), 1);
}

TEST_F(Scheduling, TheSecondTimerGroupsItsCallbacks) {
  const Ref<TimeCounter> timer = TimeCounter::Instance();
  timer->UnregisterForDuration(BeatMethod(), 2, true);
  timer->RegisterForDuration(BeatMethod(), 2, true);
  timer->RegisterForDuration(Note("x"), 3, false);
  EXPECT_EQ(Frames(1, 1), ".");
  timer->RegisterForDuration(Note("y"), 2, false);
  // Beats fall on seconds 2, 4 and 6. At second 3 come y, registered at 1 for 2 seconds, and x,
  // registered at 0 for 3.
  EXPECT_EQ(Frames(5, 1), "b.yx.b..b.");

  timer->UnregisterForDuration(BeatMethod(), 2, true);
  timer->RegisterForDuration(Note("x"), 3, false);
  EXPECT_EQ(Frames(4, 1), "..x..") << "A duration that comes back must not tick twice";
}

TEST_F(Scheduling, AOneTimeCallbackThatComesBackWaitsForTheNextTick) {
  int fired = 0;
  std::function<void()> fire = [&] {
    ++fired;
    TimeCounter::Instance()->RegisterForDuration({this, fire}, 1, false);
  };
  TimeCounter::Instance()->RegisterForDuration({this, fire}, 1, false);
  Frames(3, 1);
  EXPECT_EQ(fired, 3);
}

TEST_F(Scheduling, TheSecondTimerDoesNotMakeUpForALongFrame) {
  TimeCounter::Instance()->RegisterForDuration(BeatMethod(), 1, true);
  EXPECT_EQ(Frames(1, 4.5f), "b.");
  // The six short frames end at 4.75 to 6.0 seconds, and the beats come at 5.0 and 6.0.
  EXPECT_EQ(Frames(6, 0.25f), ".b....b.") << "4.5 rounds to 4";
}

TEST_F(Scheduling, DeferredCallsRunNewestFirstAndAreReplacedByIdAndKilledByGroup) {
  Async::Call(Note("old"), 1, "id");
  const Async::Handle newer = Async::Call(Note("a"), 1, "id");
  EXPECT_EQ(Async::Api()->GetById("id"), newer);
  // Repeat counts the runs after the first, so r runs at 1, 1.5 and 2 seconds.
  Async::Call(Note("r"), 1)->Repeat(2, 0.5f);
  Async::Call(Note("stopped"), 1)->Stop();
  Async::Call(Note("grouped"), 1)->SetGroup("g");
  Async::Call(Note("renamed"), 0)->SetId("late").Delay(1, true);
  // Made last, so it runs first in its frame and kills the renamed call, which is due in that same
  // frame.
  Async::Call({this, [] { Async::Kill("late"); }}, 1);
  std::jthread([] { Async::KillGroup("g"); }).join();
  EXPECT_EQ(Frames(5, 0.5f), ".ra.r.r..");
  EXPECT_FALSE(Async::Api()->GetById("id"));
}

TEST_F(Scheduling, ACallThatGivesUpAnIdTakenByAnotherLeavesTheOtherCancellable) {
  const Async::Handle first = Async::Call(Note("a"), 1, "x");
  Async::Call(Note("b"), 1)->SetId("x");
  first->SetId("y");
  EXPECT_NE(Async::Api()->GetById("x"), nullptr);
  Async::Kill("x");
  std::string ran = Frames(3, 0.5f);
  std::erase(ran, '.');
  EXPECT_EQ(ran, "a") << "The killed call must not run";
}

TEST_F(Scheduling, ALateCallCatchesUpOnlyWhenAllowed) {
  Async::Call(Note("f"), 1)->Repeat(2, 1).AllowSpeedUp(true);
  Async::Call(Note("s"), 1)->Repeat(2, 1);
  EXPECT_EQ(Frames(1, 5), "sf.");
  // The call that may speed up makes up one missed run per frame; the other adds nothing in these
  // 0.3 seconds.
  EXPECT_EQ(Frames(3, 0.1f), "f.f..");
}

TEST_F(Scheduling, AConditionIsAwaitedWithAWarningNowAndThen) {
  bool ready = false;
  Async::Wait([&] { return ready; }, Note("w"));
  host.Step(100);
  EXPECT_FALSE(log.Saw("Waiting : "));
  host.Step();
  EXPECT_TRUE(
      log.Saw("Waiting : tessaly::core::(anonymous namespace)::"
              "Scheduling_AConditionIsAwaitedWithAWarningNowAndThen_Test:TestBody()"))
      << "the line names the class and the method that wait";
  ready = true;
  EXPECT_EQ(Frames(2, 0.02f), "w..");
}

}  // namespace
}  // namespace tessaly::core
