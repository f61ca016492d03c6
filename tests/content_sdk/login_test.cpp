// Starting the SDK, and keeping its login.
#include "content_sdk/service/game_service.h"
#include "content_sdk/storage/device_service.h"
#include "platform/device/device.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "sdk_fixture.h"

namespace tessaly::content_sdk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A test may start the SDK several times against the same server, so its request counts add up.
// "none" stands for an answer that holds no response.
class Login : public SdkTest {
 protected:
  /// Runs the loop, and gives its events in order.
  std::vector<std::string> Initialize() {
    std::vector<std::string> events;
    Object listener;
    sdk->OnResponse_Initialize.Add(&listener, [&](const std::optional<SdkResponse<InitResponse>>& answer) {
      events.push_back(answer ? EnumName(answer->ResultCode()) : "none");
    });
    sdk->OnInitializationSuccess.Add(&listener, [&] { events.push_back("ready"); });
    sdk->OnInitializationFailure.Add(&listener, [&](const std::string& why) { events.push_back(why); });
    sdk->Initialize();
    // The wait ends at the first event, so an expected pair such as "Success" and "ready" also
    // means that both come before the loop next checks. With no event in the time allowed the list
    // stays empty, and at(0) on it throws.
    host->StepUntil([&] { return !events.empty(); }, 70);
    return events;
  }
  size_t Count(const char* path) const { return server.Requests(path).size(); }
  std::string Token() const { return sdk->GameService().CurrentToken(); }
};

TEST_F(Login, TriesAgainUntilItSucceedsAndRemembersTheFirstTime) {
  server.On("/v3/init").Status(503).Status(503).PassOn();
  EXPECT_THAT(Initialize(), ElementsAre("Success", "ready"));
  EXPECT_EQ(Count("/v3/init"), 3u);
  EXPECT_THAT(At(Events("lumo_init").at(0), "failure_reason"), HasSubstr("503"));
  EXPECT_EQ(sdk->DeviceService().GetAdvertisingID(), Device::AdvertisingId());
  const int64_t first = sdk->FirstInitializedTime();

  Start();
  // The pause keeps the second start's time strictly later than the first; without it the two
  // could be equal and the last check would fail.
  host->Advance(5);
  LogIn();
  EXPECT_EQ(sdk->FirstInitializedTime(), first);
  EXPECT_GT(sdk->InitializedTime(), first);
}

TEST_F(Login, GivesUpAfterTwentyTriesOrItsTimeOut) {
  sdk->SetEndpoint(server.Url("/v3"), "");
  EXPECT_THAT(Initialize(), ElementsAre("none", "Invalid access key"));
  EXPECT_EQ(Count("/v3/init"), 0u);

  sdk->SetEndpoint(server.Url("/v3"), "wrong");
  EXPECT_THAT(Initialize(), ElementsAre("ExceptionFlow", HasSubstr("401")));
  EXPECT_EQ(Count("/v3/init"), 20u);

  server.On("/v3/init").Silence();
  EXPECT_THAT(Initialize(), ElementsAre("ExceptionFlow", "The request timed out"));
  // The 20 refused tries are still in the count: 20 + 1 = 21, so a silent server gets one request
  // and the time-out ends the start, with no further try.
  EXPECT_EQ(Count("/v3/init"), 21u);
  EXPECT_EQ(sdk->CurrentInitState(), InitState::Failed);
}

TEST_F(Login, TheSceneHoldsWhenTheSettingsHaveNoKeyAndThereIsOnlyEverOneSdk) {
  Start(R"("LumoSetting": {"accessKey": ""})");
  LumoSDK::DestroyInstance();
  test::Build(R"(<Node name="Mine"><LumoSDK lumo_gameKey="b5jyw0ecfa3h" initTimeout="7"/></Node>)");
  EXPECT_FALSE(test::Build(R"(<Node name="Twin"><LumoSDK/></Node>)"));
  EXPECT_EQ(log.TakeErrors("is already exist! Destroying self..."), 1);
  EXPECT_EQ(LumoSDK::Instance()->InitTimeout(), 7);
  EXPECT_TRUE(host->StepUntil([] { return LumoSDK::Instance()->CurrentInitState() == InitState::Successful; }));

  LumoSDK::Instance()->GetSong("1", [](const std::string&) { ADD_FAILURE() << "Answered after its end"; }, {});
  LumoSDK::DestroyInstance();
  host->Step(3);
  // This is asked before Instance(), which puts a new SDK on a node of its own when there is none.
  EXPECT_FALSE(LumoSDK::IsInitialized());
  EXPECT_EQ(LumoSDK::Instance()->GetNode().Name(), "[LumoSDK]");
  EXPECT_TRUE(LumoSDK::IsTemporaryInstance);
}

TEST_F(Login, A401BringsOneRefreshAndOneRepeatAndNoTokenIsWrittenInTheClear) {
  LogIn();
  std::vector<std::string> secrets = {Token(), sdk->GameService().RefreshToken()};
  server.On("/v3/search").Status(401).PassOn();
  host->Advance(2);
  EXPECT_TRUE(Search({.playlist = kPopular}).IsSuccess());
  EXPECT_EQ(server.Requests("/v3/refresh").at(0).method, "POST");
  EXPECT_EQ(Count("/v3/refresh"), 1u);
  EXPECT_EQ(Count("/v3/search"), 2u);
  EXPECT_EQ(server.Requests("/v3/search").at(1).headers.Get("x-access-token"), Token());
  EXPECT_NE(Token(), secrets[0]);
  secrets.push_back(Token());

  Start();  // A start logs the headers, with the stored token among them.
  // The host ends before the files are read, so what it writes on its way out is searched too. The
  // secrets are the first token, the refresh token and the token that replaced the first.
  host.reset();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (!entry.is_regular_file()) continue;
    for (const std::string& secret : secrets) EXPECT_THAT(*ReadTextFile(entry), Not(HasSubstr(secret))) << entry;
  }
}

TEST_F(Login, LogsInAfreshWhenTheRefreshFailsOrStaysSilentAndNeverRepeatsTwice) {
  LogIn();
  // The first refresh never answers, which costs the 15 seconds measured below, and the 401 is
  // kept for the refresh that the song call brings. Either way a fresh login follows: /v3/init is
  // counted twice, once for LogIn and once for the search's recovery.
  server.On("/v3/refresh").Silence().Status(401);
  server.On("/v3/search").Status(401).PassOn();
  const double start = Time::Real();
  EXPECT_TRUE(Search({}).IsSuccess());
  EXPECT_NEAR(Time::Real() - start, 15, 0.3);
  EXPECT_EQ(Count("/v3/init"), 2u);
  server.Release();  // Its answer comes after the search's spans have gone.
  host->Step(3);

  server.On("/v3/song/*").Status(401);
  sdk->GameService().SetSamplingValue(CallFamily::Content, 1);
  EXPECT_EQ(GetSong("1").ErrorMessage(), "Song content is null");
  EXPECT_EQ(Count("/v3/song/*"), 2u);
  EXPECT_EQ(At(Spans("lumo_get_song").at(0), "result.code"), "3004");
}

TEST_F(Login, AnAnswerWithoutATokenChangesNothing) {
  LogIn();
  const std::string token = Token();
  // Both answers are well-formed JSON without a token. They must count as failures and leave the
  // token and the media address from the first login in place.
  server.On("/v3/init").Json("{}");
  server.On("/v3/refresh").Json("{}");
  const Answer<SdkResponse<RefreshResponse>> refreshed;
  sdk->GameService().Refresh(refreshed.Receiver());
  EXPECT_EQ(Initialize().at(0), "ExceptionFlow");
  EXPECT_EQ(refreshed->ResultCode(), ResultCode::ExceptionFlow);
  EXPECT_EQ(Token(), token);
  EXPECT_EQ(sdk->GameService().MediaBaseUrl(), server.Url("/media/"));
}

TEST_F(Login, TakesTheServersClockAndIgnoresHeadersThatMakeNoSense) {
  const int64_t now = DateTime::UtcNow().UnixMilliseconds();
  // The first time is an hour ahead, 3'600'000 ms or 3600 s, and sets the offset. "soon" is no
  // number and INT64_MAX lies too far off, so both later rounds must leave those 3600 s as they
  // were.
  for (const std::string& time : {std::to_string(now + 3'600'000), std::string("soon"), std::to_string(INT64_MAX)}) {
    server.On("/v3/init")
        .Reply({.headers = {{"current-timestamp", time}, {"x-honeycomb-timestamp", "x" + time}},
                .body = R"({"token": "t\r\nx-evil: 1", "media": "cdn.example"})"});
    EXPECT_EQ(Initialize().at(0), "Success");
    const Span span = sdk->GameService().OpenSpan("probe", CallFamily::Init);
    EXPECT_NEAR(TimeSpan{span->Trace().deltaTimestamp}.TotalSeconds(), 3600, 1) << time;
  }
  EXPECT_EQ(sdk->GameService().MediaBaseUrl(), "https://cdn.example/");
  EXPECT_TRUE(log.Saw("Cannot add header, key: x-access-token"));
  // The first request goes out before a token has come, so the third is looked at. The token holds
  // a line break, and a header with such a value is left out whole, with the message checked
  // above.
  EXPECT_FALSE(server.Requests("/v3/init").at(2).headers.Has("x-evil"));
}

TEST_F(Login, ASwitchKeepsTheOldTokenFromTheNewServer) {
  LogIn();
  std::vector<std::string> events;
  sdk->OnSwitchEndpointResult.Add(
      Unowned([&](bool switched, const std::string& why) { events.push_back(switched ? "switched" : why); }));
  sdk->SubmitSwitching(server.Url("/dev/v3"), "b5jyw0ecfa3h", {}, Unowned([&] { events.push_back("callback"); }));
  host->Step(2);
  EXPECT_FALSE(server.Requests("/dev/v3/init").at(0).headers.Has("x-access-token"));
  EXPECT_TRUE(Search({}).IsSuccess());
  EXPECT_EQ(Count("/dev/v3/search"), 1u);

  sdk->SubmitSwitching(server.Url("/v3"), "", {}, {});
  // No step runs after the second switch, so an empty key must be refused within the call itself.
  EXPECT_THAT(events, ElementsAre("callback", "switched", "Empty or null acccess key"));
}

TEST_F(Login, AfterAFailedSwitchOrARestartTokensGoOnlyToTheServerThatIssuedThem) {
  LogIn();
  const std::string token = Token();
  const std::string refreshToken = sdk->GameService().RefreshToken();
  // The switch fails, yet the SDK stays pointed at the new server, so the search below is refused
  // there and tries its refresh there.
  server.On("/dev/v3/*").Status(401);
  sdk->SubmitSwitching(server.Url("/dev/v3"), "wrong", {}, {});
  host->Step(2);
  EXPECT_FALSE(Search({}).IsSuccess());
  EXPECT_EQ(Count("/dev/v3/refresh"), 1u);

  Start();
  sdk->SetEndpoint(server.Url("/dev/v3"), "wrong");
  EXPECT_EQ(Initialize().at(0), "ExceptionFlow");
  // The requests from before and after the restart are both checked. The body matters as well as
  // the header, since a refresh could carry its token there.
  for (const HttpRequest& request : server.Requests("/dev/v3/*")) {
    EXPECT_FALSE(request.headers.Has("x-access-token")) << request.url;
    EXPECT_THAT(request.body, Not(HasSubstr(refreshToken))) << request.url;
  }

  sdk->SetEndpoint(server.Url("/v3"), "b5jyw0ecfa3h");
  EXPECT_TRUE(Search({}).IsSuccess());
  EXPECT_EQ(server.Requests("/v3/search").at(0).headers.Get("x-access-token"), token);
}

TEST_F(Login, AnswersThatASwitchOvertakesBringNeitherALoginNorARepeat) {
  LogIn();
  const std::string token = Token();
  const Answer<SdkResponse<RefreshResponse>> refreshed;
  server.On("/v3/search").Status(401);
  // Both calls are sent before the server is switched, so their answers belong to a server no
  // longer in use. The 401 then brings no refresh or repeat, and the refresh's new token is
  // dropped.
  const auto searched = Await(sdk->OnResponse_SearchSong, [&] {
    sdk->GameService().Refresh(refreshed.Receiver());
    sdk->Search({}, {}, {});
    sdk->SetEndpoint(server.Url("/dev/v3"), "b5jyw0ecfa3h");
  });
  EXPECT_FALSE(searched.IsSuccess());
  EXPECT_EQ(Count("/v3/search"), 1u);
  EXPECT_EQ(refreshed->ErrorMessage(), "The server was switched before its answer came");
  EXPECT_EQ(Token(), token);
}

TEST_F(Login, TakesItsSwitchesFromTheRemoteConfigurationAndStoresThem) {
  // The first start gets good values, the second a value that cannot be read. What the second
  // start reports must therefore be what the first one stored.
  server.On("/remote-config")
      .Json(R"({"lumo_cdn": "1", "lumo_engine_downloader": "true", "lumo_queued_tracing": "1"})")
      .Json(R"({"lumo_cdn": "fast"})");
  LogIn();
  host->Advance(10.2f);
  EXPECT_EQ(server.Requests("/v3/refresh").at(0).headers.Get("cdn-provider"), "flex");

  Start();
  host->Advance(10.2f);
  EXPECT_TRUE(log.Saw("Parse Firebase config failed."));
  EXPECT_EQ(sdk->CDNProvider(), "flex");
  EXPECT_TRUE(sdk->IsUseEngineDownloader());
  EXPECT_TRUE(sdk->GameService().UseQueuedTracing());
  sdk->SetCDNProvider("aws");
  host->Step(2);
  EXPECT_EQ(Count("/v3/refresh"), 1u) << "There is no login to refresh before Initialize";
}

TEST_F(Login, TheRestHandlerSendsBodiesByMethodAndAnswersEveryFailureWithARecord) {
  RestAPIHandlerAsync api(2000);
  // The first value given to a name stays: "a" remains 1 when the map brings 2. The dump covers
  // the token.
  api.AddHeader("a", "1").AddHeader(std::map<std::string, std::string>{{"a", "2"}, {"x-access-token", "secret"}});
  EXPECT_EQ(api.DumpHeader(), "Header(2)\n    a = { 1 }\n    x-access-token = { **** }\n");
  const auto call = [&](RestType type) {
    HttpResponse response;
    const auto run = [](Task<HttpResponse> task, HttpResponse& result) -> Routine { result = co_await task; };
    const RoutineHandle handle = RunRoutine(nullptr, run(api.AsyncCallApi(server.Url("/x"), type, "{}"), response));
    host->StepUntil([&] { return handle.IsDone(); });
    return response;
  };

  server.On("/x").Reply({.headers = {{"x-honeycomb-timestamp", "1741780800123456"}}, .body = "four"});
  // RestType(9) falls back to GET. The text compared is method and body together, so "DELETE" and
  // "GET" show that the "{}" was not sent with them. The service's time loses its last three
  // digits: 1741780800123456 becomes 1741780800123.
  for (const auto& [type, sent] :
       {std::pair{RestType::PUT, "PUT{}"}, {RestType::DELETE, "DELETE"}, {RestType(9), "GET"}}) {
    const HttpResponse response = call(type);
    EXPECT_EQ(server.Requests("/x").back().method + server.Requests("/x").back().body, sent);
    EXPECT_EQ(response.Size, 4);
    EXPECT_EQ(response.observability.x_honeycomb_process_timestamp, "1741780800123");
  }
  server.On("/x").Silence();
  EXPECT_EQ(call(RestType::GET).StatusCode, 408);
  Web::SetOffline(true);
  EXPECT_EQ(call(RestType::GET).ErrorMessage, "No internet connection to call api");
}

}  // namespace
}  // namespace tessaly::content_sdk
