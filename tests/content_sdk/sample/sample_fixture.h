// The sample app in a headless engine, on the wire to the real servers, which give pages of `pageSize` songs.
#pragma once

#include <atomic>

#include "backend/servers.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sdk_fixture.h"
#include "platform/base/text.h"
#include "platform/scene/scene.h"
#include "support/test_server.h"
#include "support/ui_driver.h"

namespace tessaly::content_sdk::sample {

class SampleTest : private SdkDefaults, public testing::Test {
 protected:
  SampleTest() {
    servers = backend::MakeServers(backend::ServerConfig::FromSettings(serverFolder.Path()));
    // Each test is a start of its own, with none of what an earlier one looked up.
    DemoSharedData::sKeys.clear();
    DemoSharedData::sIpInfo.reset();
    DemoSharedData::sCountryList.reset();
  }

  void Open(const std::string& scene) {
    Scene::LoadNow(scene);
    Settle();
  }
  /// Until the overlay has gone, and the cursor of a page has been taken.
  void Settle() {
    host.Step(2);
    ASSERT_TRUE(host.StepUntil([] { return !CanvasLoading::IsShown(); }));
    host.Advance(0.5f);
  }
  void Press(std::initializer_list<const char*> targets) {
    for (const char* target : targets) ui.Tap(target);
    Settle();
  }
  void Choose(const char* dropdown, const std::string& option) {
    ui.Tap(dropdown);
    ui.Tap(option);
    host.Step();
  }
  /// Every text of the scene's active labels, in or out of sight.
  static std::string AllText(const std::string& below) {
    std::string text;
    for (const Ref<Label>& label : Scene::Find(below)->GetAllInChildren<Label>()) text += label->Text() + "\n";
    return text;
  }

  std::atomic<int> pageSize = 6;
  test::TempFolder folder, serverFolder;
  test::LogWatch log;
  HttpHandler servers;
  test::TestServer server{[this](HttpRequest request) {
    request.url = Replace(request.url, "limit=50", fmt::format("limit={}", pageSize.load()));
    return servers(request);
  }};
  HeadlessHost host{{folder.Path(), fmt::format(R"({{"server": "{}"}})", server.Address())}};
  test::UiDriver ui{host};
};

}  // namespace tessaly::content_sdk::sample
