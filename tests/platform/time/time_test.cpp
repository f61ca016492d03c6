/*
 * Checks what runs over time: routines, timers, the smoothed frame time, tweens and animation
 * clips. The host moves time on by steps of a fixed length, 60 to a second, so the tests can name
 * the exact frame or value to expect. A probe component owns the timers, routines and callbacks
 * and counts their calls, which shows both that they ran and that they stopped with their owner.
 */
#include "platform/animation/animator.h"
#include "platform/animation/table_tween.h"
#include "platform/time/random.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

using testing::ElementsAre;

class TimeProbe : public Component {
 public:
  // Registered under its name, because table tweens and clip events find the method by text.
  static void Reflect(Type<TimeProbe>& type) { type.Method("Count", &TimeProbe::Count); }
  void Count() { ++count; }
  int count = 0;
};
REGISTER_CLASS(TimeProbe);

class TimeTest : public test::EngineTest {
 protected:
  Ref<Node> node = Node::Create("A");
  Ref<TimeProbe> probe = node->Add<TimeProbe>();
};

// A negative time gives a task that fails after its wait, to show that the error reaches whoever
// awaits it.
Task<int> FrameAfter(float seconds) {
  co_await Seconds(seconds);
  if (seconds < 0) throw Error("backwards");
  co_return Time::FrameCount();
}

Routine Record(std::vector<int>& frames) {
  frames.push_back(Time::FrameCount());
  frames.push_back(co_await FrameAfter(1));
  co_await EndOfFrame();
  co_await EndOfFrame();
  frames.push_back(Time::FrameCount());
  co_await Until([] { return Time::FrameCount() >= 70; });
  frames.push_back(Time::FrameCount());
  co_await FrameAfter(-1);
  frames.push_back(-1);
}

TEST_F(TimeTest, ARoutineRunsAtOnceWaitsAndPassesOnFailures) {
  std::vector<int> frames;
  const RoutineHandle handle = probe->StartRoutine(Record(frames));
  EXPECT_THAT(frames, ElementsAre(0));
  host.Advance(2);
  // The routine runs at once up to its first wait, so frame 0 is noted before any step. One second
  // ends at frame 60. The first EndOfFrame is still that frame's, the second is that of 61, and
  // Until lets go at 70. The failing task then ends the routine, so no -1 follows.
  EXPECT_THAT(frames, ElementsAre(0, 60, 61, 70));
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(log.TakeErrors("backwards"), 1);
}

TEST_F(TimeTest, EachKindOfRoutineEndsWithWhatOwnsIt) {
  std::vector<int> frames;
  const RoutineHandle own = probe->StartRoutine(Record(frames));
  const RoutineHandle shared = SharedRoutines::Run(probe.Get(), Record(frames));
  const RoutineHandle free = RunRoutine(probe.Get(), Record(frames));
  const auto running = [&] { return std::vector{own.IsRunning(), shared.IsRunning(), free.IsRunning()}; };
  // Switching the node off stops just the component's own routine. The shared one ends with
  // StopAll, and the free one with the destruction of the probe.
  node->SetActive(false);
  EXPECT_THAT(running(), ElementsAre(false, true, true));
  SharedRoutines::StopAll();
  EXPECT_THAT(running(), ElementsAre(false, false, true));
  node->Destroy();
  host.Advance(2);
  // Each of the three noted its start and nothing after it.
  EXPECT_THAT(frames, ElementsAre(0, 0, 0));
}

TEST_F(TimeTest, OnlyRealTimersRunWhileGameTimeStands) {
  // The first call comes without delay and then one each second: at 0, 1 and 2, which makes 3
  // within 2.5 seconds.
  CallEvery(0, 1, {probe.Get(), &TimeProbe::Count});
  host.Advance(2.5f);
  EXPECT_EQ(probe->count, 3);
  Time::SetScale(0);
  CallAfterReal(1, {probe.Get(), [&] { probe->count += 10; }});
  host.Advance(5);
  // Five seconds at scale 0 add nothing to the repeating timer, while the real one adds its 10
  // once.
  EXPECT_EQ(probe->count, 13);
}

TEST_F(TimeTest, TheSmoothedFrameTimeIsCalmerAndKeepsTheSum) {
  double real = 0, smooth = 0, realJitter = 0, smoothJitter = 0;
  const auto step = [&](float seconds) {
    // Both values have to be read before the step, which replaces them.
    const float lastReal = Time::Delta(), lastSmooth = Time::SmoothDelta();
    host.StepBy(seconds);
    real += seconds;
    smooth += Time::SmoothDelta();
    realJitter += std::abs(seconds - lastReal);
    smoothJitter += std::abs(Time::SmoothDelta() - lastSmooth);
  };
  while (real < 180) step(Random::Range(0.008f, 0.040f));
  // A second of even frames lets the smoothed time catch up before the sums are compared.
  for (int frame = 0; frame < 60; ++frame) step(HeadlessHost::kFrameSeconds);
  EXPECT_NEAR(smooth, real, 0.005);
  EXPECT_LT(smoothJitter, realJitter / 3);
}

TEST_F(TimeTest, ASequenceRunsItsStepsInTurnAndLandsExactly) {
  // The move runs from 0 to 0.5 with the scaling beside it until 0.25. The first callback comes at
  // 0.5, the pause lasts until 1, and the second move ends at 1.5 with the last callback. The
  // checks look at 0.25, 0.75 and 1.5.
  const Tween sequence = Tween::Sequence(node.Get())
                             .Append(Tween::MoveX(node, 100, 0.5f).SetEase(Ease::Linear))
                             .Join(Tween::Scale(node, {3, 3}, 0.25f))
                             .AppendCallback({probe.Get(), &TimeProbe::Count})
                             .AppendInterval(0.5f)
                             .Append(Tween::MoveX(node, 0.1f, 0.5f).SetEase(Ease::OutBack))
                             .AppendCallback({probe.Get(), &TimeProbe::Count});
  host.Advance(0.25f);
  EXPECT_NEAR(node->place.position.x, 50, 0.01f);
  EXPECT_EQ(node->place.scale.x, 3);
  host.Advance(0.5f);
  EXPECT_EQ(probe->count, 1);
  EXPECT_EQ(node->place.position.x, 100);
  host.Advance(0.75f);
  // The ease overshoots on its way, and still the end must be the exact target, not a sum of
  // steps.
  EXPECT_EQ(node->place.position.x, 0.1f);
  EXPECT_EQ(probe->count, 2);
  EXPECT_TRUE(sequence.IsDone());
}

TEST_F(TimeTest, ATweenLoopsIsKilledSilentlyOrCompleted) {
  const auto start = [&] {
    return Tween::MoveX(node, 10, 1).SetEase(Ease::Linear).OnComplete({probe.Get(), &TimeProbe::Count});
  };
  // At 3.75 the tween is three quarters through its fourth run, which goes back from 10 to 0, so
  // it stands at 2.5. Killing leaves it there and calls no completion.
  start().SetLoops(-1, Loop::Yoyo);
  host.Advance(3.75f);
  Tween::KillAll(node.Get());
  host.Advance(1);
  EXPECT_NEAR(node->place.position.x, 2.5f, 0.01f);
  EXPECT_EQ(probe->count, 0);
  start().Complete();
  host.Step();
  EXPECT_EQ(node->place.position.x, 10);
  EXPECT_EQ(probe->count, 1);

  TableTween::MoveTo(node, {{"position", Vec2{1, 2}}, {"time", 0.5f}, {"oncomplete", "Count"}});
  host.Advance(0.5f);
  EXPECT_EQ(node->WorldPosition(), Vec2(1, 2));
  EXPECT_EQ(probe->count, 2);
}

TEST_F(TimeTest, AReusedTweensCompletionRunsAtEachEndAndMayPutAnotherInItsPlace) {
  // Captures too big to be stored inside the callback, which the tween lends out for the call.
  std::vector<std::string> calls;
  const std::array<std::string, 3> words = {"first", "then", "after"};
  const Tween tween = Tween::MoveX(node, 10, 0.5f).Reusable();
  // The first two ends note the first word. During the second call the callback replaces itself,
  // so it has to stay alive until it returns, and the new one answers from the third end on.
  tween.OnComplete({probe.Get(), [&, words, tween] {
                      calls.push_back(words[0]);
                      if (calls.size() == 2) tween.OnComplete({probe.Get(), [&, words] { calls.push_back(words[1]); }});
                    }});
  for (int play = 0; play < 4; ++play) {
    // Longer than the tween's 0.5, so each play has ended before the restart.
    host.Advance(0.75f);
    tween.Restart();
  }
  EXPECT_THAT(calls, ElementsAre("first", "first", "then", "then"));
}

TEST(Ease, EveryCurveIsContinuous) {
  for (const auto& [name, value] : EnumInfoOf(Ease{}).members) {
    // A step of a thousandth may move a curve by at most 0.05, which a jump at the border between
    // two pieces would exceed.
    for (int i = 0; i < 1000; ++i) {
      ASSERT_NEAR(Eased(Ease(value), i / 1000.f), Eased(Ease(value), (i + 1) / 1000.f), 0.05f) << name << " " << i;
    }
  }
}

TEST_F(TimeTest, AClipAnswersItsTriggerRaisesEventsAndHandsOver) {
  const auto top = test::Build(R"(<Node><TimeProbe/><Node name="Star"/><Animator><clips>
      <Clip name="In" trigger="show=true" next="Idle">
        <tracks><Track node="#Star" property="y" keys="0:-10 1:30"/></tracks>
        <events><Event time="0" call="Count"/><Event time="1" call="Count"/></events></Clip>
      <Clip name="Idle" loop="true" length="1"><events><Event time="0.5" call="Count"/></events></Clip>
    </clips></Animator></Node>)");
  top->Get<Animator>()->SetBool("show", true);
  host.Advance(0.5f);
  // Setting the value it already has must not start the clip again. Half way the star is at -10 +
  // 40 * 0.5 = 10.
  top->Get<Animator>()->SetBool("show", true);
  EXPECT_NEAR(top->Find("Star")->place.position.y, 10, 0.01f);
  host.Advance(2.7f);
  EXPECT_EQ(top->Find("Star")->place.position.y, 30);
  // The first clip calls at 0 and 1. The second starts at 1 and calls at 1.5 and 2.5, and its next
  // call at 3.5 lies beyond the 3.2 seconds played.
  EXPECT_EQ(top->Get<TimeProbe>()->count, 4);
}

}  // namespace
}  // namespace tessaly
