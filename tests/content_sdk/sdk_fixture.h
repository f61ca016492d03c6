// The SDK in a headless engine, on the wire to the real servers, single paths of which a test may script.
#pragma once

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/lumo_sdk.h"
#include "platform/data/json.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace tessaly::content_sdk {

constexpr char kPopular[] = "3becda1d-a5fb-4912-96af-5323416c70b0";

/// The value under a key, as text; "(absent)" when there is none.
std::string At(const ValueMap& map, const std::string& key);

/// Puts the SDK's process-wide switches back as a start of the game has them, when a test begins and ends.
struct SdkDefaults {
  SdkDefaults() { Reset(); }
  ~SdkDefaults() { Reset(); }
  static void Reset() { LumoDebug::SetDebuggable(true); }
};

class SdkTest : private SdkDefaults, public testing::Test {
 protected:
  SdkTest() { Start(); }

  /// Ends the running engine, if any, and starts one on the same data folder. `settings` are members of a JSON object.
  void Start(const std::string& settings = "");
  void LogIn();

  /// Steps until the event is raised, which must happen once.
  template <class T>
  SdkResponse<T> Await(Event<const SdkResponse<T>&>& event, const std::function<void()>& ask, float limit = 30) {
    std::vector<SdkResponse<T>> answers;
    Object listener;
    event.Add(&listener, [&](const SdkResponse<T>& answer) { answers.push_back(answer); });
    ask();
    host->StepUntil([&] { return !answers.empty(); }, limit);
    host->Step(2);
    EXPECT_EQ(answers.size(), 1u);
    return answers.at(0);
  }
  SdkResponse<SearchSongResponse> Search(const SearchQuery& query, float limit = 30);
  SdkResponse<SingleSongResponse> GetSong(const std::string& id);
  SdkResponse<DownloadInfo> Download(const std::string& slot, const std::string& id, float limit = 30);

  /// Scripts the detail of a song with one content file, in the slot "mp3".
  void ServeSong(const std::string& id, const std::string& contentUrl, bool disableOfflineCache = false);
  /// The parameters of the analytics events of that name so far.
  std::vector<ValueMap> Events(const std::string& name) const;
  /// The fields of the spans of that name that have reached the tracing service.
  std::vector<ValueMap> Spans(const std::string& name) const;
  std::vector<std::string> ContentFiles() const;

  test::TempFolder folder;
  test::TempFolder serverFolder;
  test::LogWatch log;
  HttpHandler servers;
  test::TestServer server{[this](const HttpRequest& request) { return servers(request); }};
  std::optional<HeadlessHost> host;
  Ref<LumoSDK> sdk;
};

}  // namespace tessaly::content_sdk
