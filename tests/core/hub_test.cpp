/*
 * Checks how the service hub starts from a manifest and which service it hands out. Start defines
 * templates, writes the manifest into the resources, starts the hub and steps one frame, after
 * which GetService can find something. Every template but one holds the same component and is
 * named after its node, so Name() tells which entry answered. Two further tests cover the shared
 * dependency check and the conversion of records.
 */
#include "core/hub/service_manifest.h"
#include "core/hub/vel_sdk.h"
#include "core/json/json_helper.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

struct INamed {
  virtual std::string Name() const = 0;
};

struct NamedService : Component, IVelSDKService, INamed {
  // Stays false throughout, which shows that a service is handed out without waiting for its
  // initialization.
  bool IsInitialized() const override { return false; }
  std::string Name() const override { return GetNode().Name(); }
};
// Lets the XML templates below create the component by its class name.
REGISTER_CLASS(NamedService);

class Hub : public test::EngineTest {
 protected:
  void Start(std::string_view manifest) {
    for (const std::string name : {"Off", "First", "Second", "EventGateway"}) {
      Templates::Define(name, "<Node name='" + name + "'><NamedService/></Node>");
    }
    Templates::Define("Hollow", "<Node/>");
    folder.Write("assets/resources/velsdk-services", manifest);
    Assets::AddFolder(folder.Path() / "assets");
    VelSDK::AutoStart();
    // AutoStart only prepares the hub: services appear with the next frame, so code that asks in
    // the same frame gets nothing.
    EXPECT_FALSE(VelSDK::GetService<INamed>());
    host.Step();
  }
};

TEST_F(Hub, TheFirstEnabledServiceAnswersAndASecondHubLeaves) {
  // Three entries ahead of First must be passed over without an error: one is not enabled, one has
  // no template and one has a node without a service.
  Start(R"({"items":[{"name": "Off"}, {"name": "Absent", "isEnable": true}, {"name": "Hollow", "isEnable": true},
                     {"name": "First", "isEnable": true}, {"name": "Second", "isEnable": true}]})");
  VelSDK::AutoStart();
  host.Step();
  EXPECT_EQ(VelSDK::GetService<INamed>()->Name(), "First");
  EXPECT_EQ(VelSDK::Instance()->GetRequiredService(ClassOf<NamedService>())->GetNode().Name(), "First");
  // First and Second come from the manifest, and the third fits the EventGateway that the next
  // test finds without one. A second hub that stayed would raise the count.
  EXPECT_EQ(Scene::FindComponents<NamedService>().size(), 3u);
}

TEST_F(Hub, ABrokenManifestLeavesTheEventGateway) {
  Start("[{");
  EXPECT_EQ(VelSDK::GetService<INamed>()->Name(), "EventGateway");
  EXPECT_EQ(log.TakeErrors("velsdk-services"), 1);
}

TEST_F(Hub, OneDependencyCheckServesAll) {
  VelSDK::CheckDependencies([] { return true; });
  // Comes while the first check is pending, so its false is never used and the status ends up
  // true.
  VelSDK::CheckDependencies([] { return false; });
  EXPECT_TRUE(VelSDK::FirebaseChecking);
  host.Step();
  EXPECT_FALSE(VelSDK::FirebaseChecking);
  EXPECT_TRUE(VelSDK::FirebaseStatus);
}

TEST_F(Hub, RecordsTravelAsWrappedArraysAndAsMaps) {
  EXPECT_EQ(JsonHelper::FromJsonToArray<Service>(Resources::Read("velsdk-services").value()).size(), 4u);
  const auto record = ObjectExtensions::ToObject<Dependency>({{"id", "a"}});
  // Fields missing from the map come out as empty strings, and the array is wrapped in an object
  // under "items".
  EXPECT_EQ(JsonHelper::ToJson(std::vector{record}), R"({"items":[{"id":"a","name":"","version":"","url":""}]})");
  EXPECT_EQ(ObjectExtensions::AsDictionary(record).at("id").ToText(), "a");
  // Keys are matched by case, and an unknown one is an error instead of being ignored.
  EXPECT_THROW(ObjectExtensions::ToObject<Dependency>({{"ID", "a"}}), Error);
}

}  // namespace
}  // namespace tessaly::core
