/*
 * Runs the SDK in a headless engine and turns its event-driven calls into plain ones that return
 * an answer. `Start` must have made the engine and the SDK before a request goes out through
 * `Await`, which steps the engine until the matching event arrives. Side effects are read back
 * from files on disk and from the requests the test server received.
 */
#include "sdk_fixture.h"

#include "backend/servers.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace tessaly::content_sdk {

std::string At(const ValueMap& map, const std::string& key) {
  return map.contains(key) ? map.at(key).ToText() : "(absent)";
}

void SdkTest::Start(const std::string& settings) {
  host.reset();
  host.emplace(LaunchOptions{folder.Path(), fmt::format(R"({{"server": "{}"{}{}}})", server.Address(),
                                                        settings.empty() ? "" : ",", settings)});
  // Made once and kept when a test starts the engine again, so the new engine meets the same
  // servers.
  if (!servers) servers = backend::MakeServers(backend::ServerConfig::FromSettings(serverFolder.Path()));
  sdk = Templates::Instantiate("Services/ContentSdk")->Get<LumoSDK>();
  host->Step();
}

void SdkTest::LogIn() {
  sdk->Initialize();
  host->StepUntil([&] { return sdk->CurrentInitState() != InitState::Initializing; });
  // A failed assertion leaves only this method; the test that called it runs on.
  ASSERT_EQ(sdk->CurrentInitState(), InitState::Successful);
}

SdkResponse<SearchSongResponse> SdkTest::Search(const SearchQuery& query, float limit) {
  const auto ask = [&] { sdk->Search(query, {}, {}); };
  return Await(sdk->OnResponse_SearchSong, ask, limit);
}

SdkResponse<SingleSongResponse> SdkTest::GetSong(const std::string& id) {
  return Await(sdk->OnResponse_GetSong, [&] { sdk->GetSong(id, {}, {}); });
}

SdkResponse<DownloadInfo> SdkTest::Download(const std::string& slot, const std::string& id, float limit) {
  const auto ask = [&] { sdk->DownloadContent(slot, id, {}, {}); };
  return Await(sdk->OnResponse_DownloadContent, ask, limit);
}

void SdkTest::ServeSong(const std::string& id, const std::string& contentUrl, bool disableOfflineCache) {
  server.On("/v3/song/" + id)
      .Json(ToJson(SingleSongResponse{.contents = std::vector<Content>{{.content_url = contentUrl, .slot_id = "mp3"}},
                                      .id = id,
                                      .name = "Tune",
                                      .disable_offline_cache = disableOfflineCache}));
}

std::vector<ValueMap> SdkTest::Events(const std::string& name) const {
  std::vector<ValueMap> events;
  for (const std::string& text : Split(ReadTextFile(folder.Path() / "analytics/events.jsonl").value_or(""), '\n')) {
    // A missing file or a line that is not JSON ends as an empty map, whose event reads "(absent)"
    // and so matches no real name.
    const ValueMap line = TryFromJson<ValueMap>(text).value_or(ValueMap());
    if (At(line, "event") == name) events.push_back(line.at("parameters").As<ValueMap>());
  }
  return events;
}

std::vector<ValueMap> SdkTest::Spans(const std::string& name) const {
  std::vector<ValueMap> spans;
  for (const HttpRequest& request : server.Requests("/spans/*")) {
    const auto body = FromJson<Value>(request.body);
    // A body is one span or an array of them; a single one is wrapped to share the loop.
    for (const Value& event : body.TryAs<Values>().value_or(Values{body})) {
      const auto data = event.As<ValueMap>().at("data").As<ValueMap>();
      if (At(data, "service_name") == name) spans.push_back(data);
    }
  }
  return spans;
}

std::vector<std::string> SdkTest::ContentFiles() const {
  std::vector<std::string> names;
  std::error_code noFolder;
  // Given an error code, a folder that does not exist yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "ContentCache", noFolder)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

}  // namespace tessaly::content_sdk
