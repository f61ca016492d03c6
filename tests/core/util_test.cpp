/*
 * Exercises small helpers for texts, times, ids, sprites, nodes and tweens against values worked
 * out by hand. Some of them keep static state, so the order of calls within a test matters. The
 * node tests rest on the difference between a node's local place and its place in the world.
 */
#include "core/base/helpers.h"
#include "core/util/game_utils.h"
#include "core/util/initial_setting_data.h"
#include "core/util/piano_utils.h"
#include "core/util/system_helper.h"
#include "core/util/vel_helpers.h"
#include "platform/data/json.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/web/web.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

using testing::MatchesRegex;
class Util : public test::EngineTest {
 protected:
  /// Each test starts a run of its own, whatever the tests before it have tagged.
  Util() { GameUtils::_sCode = 0; }
};

TEST_F(Util, TextsAndTimes) {
  // Three characters are hidden whole, four show the last, and fourteen hide the first four.
  // Characters are counted, not bytes, or the Vietnamese name would come out longer.
  for (const auto& [text, hidden] :
       {std::pair{"abc", "***"}, {"abcd", "***d"}, {"Ngọc", "***c"}, {"abcdefghijklmn", "****efghijklmn"}}) {
    EXPECT_EQ(GameUtils::ToStringHide(text), hidden);
  }
  EXPECT_THAT(GameUtils::RandomCode(4), MatchesRegex("[A-Y]001"));
  // The counter is written in full even when it is longer than the length asked for.
  EXPECT_EQ(GameUtils::RandomCode(0), "002");
  // Milliseconds are cut toward zero, so -1500 is one second before the epoch and not two.
  EXPECT_EQ(GameUtils::UnixTimeToDateTime(-1500), DateTime(1969, 12, 31, 23, 59, 59));
  EXPECT_TRUE(IsSameDate(GameUtils::UnixTimeToDateTime(86'399'999), DateTime::UnixEpoch()));
  EXPECT_EQ(StringToInt(" -12 "), -12);
  EXPECT_EQ(StringToIntExtension::result, -12);
  EXPECT_EQ(StringToInt("12x") + StringToIntExtension::result, 0);
  Web::SetOffline(true);
  EXPECT_EQ(GameUtils::GetConnectionStatus(), "offline");
}

TEST_F(Util, LogLevelsAndOptionalCallbacks) {
  Development::Log("an assert", LogType::Assert);
  Helpers::CallbackWithValue(std::function(Development::Log), "an exception", LogType::Exception);
  // An empty std::function throws when called, so the helper has to check it first.
  Helpers::Callback(std::function<void()>());
  EXPECT_FALSE(log.Saw("an assert"));
  EXPECT_EQ(log.TakeErrors(), 1);
}

TEST_F(Util, TheNetworkIdOutlastsANewDeviceId) {
  const std::string own = SystemHelper::DeviceNetworkUniqueID();
  EXPECT_THAT(own, MatchesRegex("anr_[0-9a-f]{32}"));
  SystemHelper::SetNewDeviceId("cloud");
  EXPECT_EQ(SystemHelper::DeviceUniqueID(), "cloud");
  EXPECT_EQ(SystemHelper::DeviceNetworkUniqueID(), own);

  const auto build = FromJson<InitialSettingData>(R"({"androidUrl": "http://a/"})");
  EXPECT_EQ(build.androidUrl + build.testConfigUrl + build.ios_build_version, "http://a/1.0.0");
}

TEST_F(Util, SpritesAreSizedByScaleOrBySize) {
  const Ref<Node> node = Node::Create("Tile");
  SpriteRenderer& renderer = *node->Add<SpriteRenderer>();
  VelHelpers::SetSizeX(renderer, 10);
  renderer.sprite = Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"/>)");
  VelHelpers::SetSizeX(renderer, 40);
  VelHelpers::SetSizeY(renderer, 40);
  EXPECT_EQ(node->place.scale, Vec2(2, 4));

  renderer.drawMode = DrawMode::Tiled;
  renderer.size = {5, 5};
  VelHelpers::SetSizeY(renderer, 40);
  // The scale of 4 left from before is divided out: 40 / 4 = 10.
  EXPECT_EQ(renderer.size, Vec2(5, 10));
  EXPECT_EQ(Vec2(VelHelpers::GetSizeX(renderer), VelHelpers::GetSizeY(renderer)), Vec2(10, 40));

  const Vec2 position(0.1f, -1e-7f);
  EXPECT_EQ(VelHelpers::StringToVector3(VelHelpers::Vector3ToString(position)), position);
  EXPECT_EQ(VelHelpers::StringToVector3("3"), Vec2(3, 0));
}

TEST_F(Util, SettersKeepTheOtherAxisAndRespectTheParent) {
  const Ref<Node> parent = test::Build(R"(<Node position="100 200" scale="2 2"/>)");
  Node& node = *Node::Create("Camera", parent);
  VelHelpers::SetLocalX(node, 1);
  VelHelpers::SetLocalY(node, 2);
  // The 6 are world units: y goes from 200 + 2 * 2 = 204 to 210, which is a local 5 under the
  // parent's scale of 2.
  VelHelpers::AddY(node, 6);
  EXPECT_EQ(node.WorldPosition(), Vec2(102, 210));
  VelHelpers::SetX(node, 0);
  EXPECT_EQ(node.LocalPosition(), Vec2(-50, 5));
  const Rect view = VelHelpers::GetViewMinMax(*node.Add<Camera>());
  // The camera stands at (0, 210) in the world, and half of a 1080 by 1920 view is added to that.
  // The parent's scale has no part in it.
  EXPECT_EQ(view.max, Vec2(540, 1170));
}

struct Gauge : Component {
  static void Reflect(Type<Gauge>& type) { type.Method("Show", &Gauge::Show).Method("Done", &Gauge::Done); }

  void Show(float shown) { value = shown; }
  void Done() { ++finished; }

  float value = -1;
  int finished = 0;
};
// Registering the class lets the markup of a template name it, as the Piece template does.
REGISTER_CLASS(Gauge);

TEST_F(Util, TweensReportToNamedMethods) {
  const Ref<Node> node = Node::Create("Gauge");
  const Ref<Gauge> gauge = node->Add<Gauge>();
  const Ref<Node> mover = NxSceneObjectUtils::AddChild(*node, "Mover");
  PianoUtils::TweenValueTo(node, 0, 10, "Show", "Done", 1, 0.5f);
  PianoUtils::TweenMoveEasyType(mover, node, {4, 0}, {8, 0}, "Done", Ease::Linear, 2);
  host.Advance(1);
  // One second in, the value has passed its half-second delay and half of its one-second run,
  // which gives 5.
  EXPECT_NEAR(gauge->value, 5, 0.2);
  EXPECT_NEAR(mover->LocalPosition().x, 6, 0.1);
  host.Advance(1.1f);
  EXPECT_EQ(gauge->finished, 2);
}

TEST_F(Util, ChildrenAreLoadedFoundAndCleared) {
  Templates::Define("Piece", R"(<Node position="5 5" scale="2 2"><Gauge/></Node>)");
  const Ref<Node> parent = NxSceneObjectUtils::LoadSceneObject("Piece");
  const Ref<Node> child = NxSceneObjectUtils::LoadSceneObject(parent, "Piece");
  EXPECT_EQ(child->WorldPosition() + child->place.scale, Vec2(1, 1));
  // The search starts above the node, so a node's own gauge is not found.
  EXPECT_EQ(NxSceneObjectUtils::FindComponentInParent<Gauge>(*child), parent->Get<Gauge>());
  EXPECT_FALSE(NxSceneObjectUtils::FindComponentInParent<Gauge>(*parent));
  EXPECT_FALSE(NxSceneObjectUtils::LoadSceneObject("Absent"));
  EXPECT_FALSE(NxSceneObjectUtils::LoadTexture("Absent"));

  PianoUtils::DestroyChildren(*parent);
  // The children leave the parent at once but live until the next frame, so references to them
  // still hold here.
  EXPECT_TRUE(child && parent->ChildCount() == 0);
  host.Step();
  EXPECT_FALSE(child);
}

}  // namespace
}  // namespace tessaly::core
