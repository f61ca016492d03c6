/*
 * Runs particle systems, trails and box colliders on a stepped clock and checks their counts,
 * pixels and query results. Time passes only when the host advances, so particle numbers follow
 * from rate times seconds. Captures are 108 by 192, a tenth of the design frame, which turns
 * distances in units into pixel offsets. The collider test mostly queries straight after a change,
 * with no step between.
 */
#include "platform/graphics/effects/particle_system.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/box_collider.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

using test::Build;
using Effects = test::EngineTest;
using Colliders = test::EngineTest;

TEST_F(Effects, ABurstPlaysOnceWithItsChildrenAndIsDrawn) {
  const Ref<Node> root = Build(R"(<Node><Camera/>
      <ParticleSystem burst="5" duration="0.1" lifetime="1" speed="400" spread="0" size="80" shape="Dot" fadeOut="0"/>
      <Node name="Inner"><ParticleSystem burst="3" playOnEnable="false"/></Node></Node>)");
  const Ref<ParticleSystem> outer = root->Get<ParticleSystem>(), inner = root->Find("Inner")->Get<ParticleSystem>();
  // Playing the outer system also starts the inner one, which does not play by itself.
  outer->Play();
  host.Advance(0.5f);
  EXPECT_EQ(outer->ParticleCount(), 5);
  EXPECT_EQ(inner->ParticleCount(), 3);
  // After 0.5 s at speed 400 the burst is 200 units up, which is 20 pixels above the centre. With
  // no fade it is still full white.
  EXPECT_EQ(CaptureScreen(108, 192).At(54, 96 - 20).r, 255);
  // At 1.1 s the particles have outlived their one second.
  host.Advance(0.6f);
  EXPECT_FALSE(outer->IsPlaying());
}

TEST_F(Effects, ALoopEmitsAtItsRateUpToItsLimit) {
  const auto system = Build("<Node><ParticleSystem loop='true' rate='12' lifetime='9' maxParticles='20'/></Node>")
                          ->Get<ParticleSystem>();
  host.Advance(1.3f);
  // 12 per second for 1.3 s is 15.6, and only whole particles appear.
  EXPECT_EQ(system->ParticleCount(), 15);
  // By 3.3 s the rate alone would give 39; none has reached its lifetime of 9 s, so it is the
  // limit that holds the count at 20.
  host.Advance(2);
  EXPECT_EQ(system->ParticleCount(), 20);
  system->Stop();
  system->Clear();
  host.Advance(1);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(Effects, ATrailFollowsItsNodeAndFades) {
  Build("<Node><Camera/></Node>");
  const Ref<Node> comet = Build("<Node><TrailRenderer startWidth='100' endWidth='100' seconds='1'/></Node>");
  host.Step();
  comet->place.position = {400, 0};
  host.Step();
  // Column 54 + 20 is x = 200, halfway along the jump to 400, where only the trail can be.
  EXPECT_GT(CaptureScreen(108, 192).At(54 + 20, 96).r, 200);
  host.Advance(1.1f);
  EXPECT_EQ(CaptureScreen(108, 192).At(54 + 20, 96).r, 0);
}

TEST_F(Colliders, QueriesSeeLayersMovesAndSwitchesAtOnce) {
  constexpr int kTiles = 1 << 11;
  // Left covers x from -548 to -268 and Right from -276 to 4, both y from -80 to 720. They share
  // the strip between -276 and -268.
  const Ref<Node> board = Build(R"(<Node position="-544 0">
      <Node name="Left" layer="11"><BoxCollider size="280 800" offset="136 320"/></Node>
      <Node name="Right" layer="11" position="272 0"><BoxCollider size="280 800" offset="136 320"/></Node></Node>)");
  const Ref<BoxCollider> left = board->Find("Left")->Get<BoxCollider>(),
                         right = board->Find("Right")->Get<BoxCollider>();

  EXPECT_TRUE(OverlapPoint({-400, 0}, kTiles) == left);
  EXPECT_FALSE(OverlapPoint({-400, 0}, 1 << 12));
  EXPECT_FALSE(OverlapPoint({-400, 720.5f}, kTiles));
  // The corners may come in either vertical order; the area dips just below the top edge at 720.
  EXPECT_TRUE(OverlapArea({-400, 720.5f}, {-399.999f, 719.8f}, kTiles) == left);

  const Vec2 both(-274, 0);
  EXPECT_TRUE(OverlapPoint(both, kTiles) == left);
  // The filter skips Left, which the unfiltered query above returns.
  EXPECT_TRUE(OverlapArea(both, both, kTiles, [&](const BoxCollider& box) { return right == &box; }) == right);
  left->GetNode().SetActive(false);
  EXPECT_TRUE(OverlapPoint(both, kTiles) == right);
  // Moving the parent carries the boxes up to y = 920 and above, seen without a step.
  board->place.position.y = 1000;
  EXPECT_FALSE(OverlapPoint(both, kTiles));
  board->Destroy();
  host.Step();
  EXPECT_FALSE(OverlapPoint(both + Vec2(0, 1000), kTiles));
}

}  // namespace
}  // namespace tessaly
