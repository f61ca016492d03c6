/*
 * Runs the game's web clients against a local server whose replies are scripted per path and
 * handed out in order. The host is stepped by hand, since answers, time-outs and retries come
 * about as frames pass, and then the results, the log and the requests the server recorded are
 * compared. The country lookup, the hub requests and the requests addressed by class name are
 * covered in turn.
 */
#include "core/hub/web_request_helper.h"
#include "core/net/api_manager.h"
#include "core/net/geo_location_manager.h"
#include "platform/graphics/sprite.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace tessaly::core {
namespace {

class WebServices : public testing::Test {
 protected:
  /// The player's country is wired for the whole process; a test that sets it leaves none to the next.
  ~WebServices() override { GeoLocationManager::PlayerCountry = nullptr; }

  test::TempFolder folder;
  test::LogWatch log;
  test::TestServer server;
  // Declared after the server, whose address it needs in its settings, and so also shut down
  // before it.
  HeadlessHost host{{folder.Path(), fmt::format(R"({{"server": "{}"}})", server.Address())}};
};

TEST_F(WebServices, TheCountryLookupTriesAgainAfterAMinuteAndKeepsItsAnswer) {
  const std::string answer = R"({"country": "Vietnam", "countryCode": "VN", "lat": 10.5, "extra": 1})";
  server.On("/geoip").Status(503).Json(answer);
  GeoLocationManager::PlayerCountry = [] { return "ES"; };
  Templates::Instantiate("Services/Core");
  const Ref<GeoLocationManager> geo = GeoLocationManager::Instance();
  geo->Initialize();
  host.Advance(60);
  // After the 503 the country wired into the process stands in, in lower case, until the second
  // attempt succeeds within the next six seconds.
  EXPECT_EQ(geo->GetCountryCode(), "es");
  EXPECT_EQ(geo->FoundCountryCode(), "");
  host.Advance(6);
  EXPECT_EQ(geo->GetCountryCode(), "vn");
  EXPECT_EQ(Preferences::GetString("geolocation"), answer);

  geo->Initialize();
  host.Step(2);
  // The second Initialize is met from the answer already held, so the server still counts one
  // failed and one good request.
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_FALSE(log.Saw(server.Requests()[0].Query("pass")));
  geo->DebugInfo("Lookup checked");
  EXPECT_TRUE(log.Saw("Lookup checked"));
}

TEST_F(WebServices, TheCountryLookupGivesUpAfterThreeStalls) {
  server.On("/geoip").Silence();
  GeoLocationManager::Instance()->Initialize();
  // Five minutes in steps of a tenth of a second; a fourth attempt in that time would break the
  // count below.
  for (int frame = 0; frame < 3000; ++frame) host.StepBy(0.1f);
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_FALSE(GeoLocationManager::Instance()->IsInitialize());
}

TEST_F(WebServices, AnUnreadableCountryFallsBackOnTheBuiltInOne) {
  // Neither page is JSON: the first leaves the code empty, and the second, which has the word
  // country in it, gives "us".
  server.On("/geoip").Text("<html>Sign in</html>").Text("<html>Choose your country</html>");
  for (const char* code : {"", "us"}) {
    GeoLocationManager::Instance()->Initialize();
    host.Advance(1);
    EXPECT_EQ(GeoLocationManager::Instance()->GetCountryCode(), code);
  }
  EXPECT_FALSE(Preferences::HasKey("geolocation"));
}

// The task is awaited and its result put in the caller's list, which must outlive the routine
// because it is held by reference.
Routine Collect(Task<ResponseData> task, std::vector<ResponseData>& into) { into.push_back(co_await task); }

TEST_F(WebServices, HubRequestsCarryTheirCredentialsAndReadErrorBodies) {
  server.On("/api").Json("{}").Status(403, R"({"message": "Not yours", "statusCode": 403})").Status(500, "<html>");
  server.On("/picture").Text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)");
  std::vector<ResponseData> got;
  const Callback<const ResponseData&> take(&log, [&](const ResponseData& response) { got.push_back(response); });
  const auto run = [&](Routine routine) {
    RunRoutine(&log, std::move(routine));
    host.Step(2);
  };
  run(WebRequestHelper::Get(server.Url("/api"), take));
  run(WebRequestHelper::Post(server.Url("/api"), "[1]", take, "secret"));
  // Put takes the token before the body, while Post takes it last.
  run(Collect(WebRequestHelper::Put(server.Url("/api"), "t", "[2]"), got));
  run(Collect(WebRequestHelper::DownloadImage(server.Url("/picture")), got));

  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].data.As<std::string>(), "{}");
  EXPECT_EQ(got[1].error.value().statusCode, "403");
  EXPECT_TRUE(got[1].data.IsNone());
  EXPECT_EQ(got[2].error.value().message, "");
  EXPECT_EQ(got[3].data.As<std::shared_ptr<Sprite>>()->PixelSize(), Vec2(8, 4));
  EXPECT_EQ(log.TakeErrors("Not yours"), 1);
  EXPECT_EQ(log.TakeErrors(""), 1) << "the empty message of the body that is no error record";

  const std::vector<HttpRequest> sent = server.Requests();
  EXPECT_FALSE(sent[0].headers.Has("Authorization"));
  EXPECT_EQ(sent[1].headers.Get("api-token") + sent[1].body, "secret[1]");
  EXPECT_EQ(sent[2].method + sent[2].headers.Get("Authorization"), "PUTbearer t");
}

struct ScoreRequest : IAPIRequestData {
  std::string ToJson() const override { return R"({"score":5})"; }
  WebForm ToWwwForm() const override { return WebForm().Add("score", "5"); }
};

TEST_F(WebServices, ARecordGoesToTheEndpointOfItsClass) {
  const Ref<APIManager> api = Node::Create("Api")->Add<APIManager>();
  EXPECT_FALSE(Node::Create("Second")->Add<APIManager>());
  std::vector<int> statuses;
  const auto request = [&](APIRequestType type) {
    api->Request(ScoreRequest(), {&log, [&](auto* reply) { statuses.push_back(reply ? reply->status : 0); }}, {}, type);
    host.Advance(0.2f);
  };
  // No address is known for the class yet, so the request ends with an error and its callback is
  // not called: four requests leave three statuses.
  request(APIRequestType::JSON);
  EXPECT_EQ(log.TakeErrors("did not init this type"), 1);

  api->AddUrl("ScoreRequest", test::TestServer::DeadAddress(), "GET");
  request(APIRequestType::JSON);
  EXPECT_TRUE(log.Saw("Request Finished with Error! ")) << "a refused connection is the client's error";
  api->AddUrl("ScoreRequest", server.Url("/score"), "PUT");
  server.On("/score").Json("{}").Status(400);
  request(APIRequestType::JSON);
  request(APIRequestType::WWWFORM);
  EXPECT_EQ(statuses, (std::vector{0, 200, 400}));
  // Only the two PUT requests reached the server, one as JSON and one as a form.
  EXPECT_EQ(server.Requests().at(0).body + server.Requests().at(1).body, R"({"score":5}score=5)");

  // One scripted reply for each result: a body, a refusal, and silence until the time-out.
  server.On("/score").Text("fine").Status(400).Silence();
  for (const WWWResultType expected : {WWWResultType::SUCCESS, WWWResultType::FAILED, WWWResultType::TIME_OUT}) {
    const Answer<WWWResult> result;
    api->RequestWWW(ScoreRequest(), result.Receiver(), {});
    ASSERT_TRUE(host.StepUntil([&] { return result.IsDone(); }, 75));
    EXPECT_EQ(result->type, expected);
  }
  EXPECT_EQ(log.TakeErrors("[RESPONSE] ERROR"), 3);
}

}  // namespace
}  // namespace tessaly::core
