/*
 * Starts the telemetry services as a game launch would, on a headless host with a local web
 * server, and checks what leaves them. Events have two outlets that the tests compare: requests to
 * the back end, collected in `posts`, and the analytics files in the data folder. Tests about
 * restarts create one `Services` after another over the same temporary folder, so stored state
 * carries over while the engine does not. The notification cache and impression tests need only a
 * plain engine.
 */
#include <mutex>

#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/data/settings.h"
#include "platform/services/event_client.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/engine_test.h"
#include "telemetry/gateway/event_gateway.h"
#include "telemetry/kit/service_adapters.h"
#include "telemetry/notifications/notification_console.h"
#include "telemetry/services/apps_flyer_service.h"
#include "telemetry/services/firebase_manager.h"
#include "telemetry/song_impression_tracking.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::telemetry {
namespace {

using state::GameManager;
using testing::HasSubstr;

// A passport with constant values that counts as initialized from the start, so no login is needed
// before events can carry an identity.
class FixedPassport : public Component, public IVelPassport, public core::IVelSDKService {
 public:
  FixedPassport() {
    VEL_ID = "player-1";
    // The line break must never reach a request, where it would begin a second header; the header
    // tests expect this value to be left out.
    VEL_DEVICE_ID = "device\r\nx-evil: 1";
  }
  std::string LANGUAGE() const override { return "en"; }
  std::string DEVICE_UNIQUE_ID() const override { return ""; }
  void Init(std::string, std::string) override {}
  void LoginWithFacebook(const std::string&) override {}
  void LoginWithGoogle(const std::string&) override {}
  void LoginWithApple(const std::string&) override {}
  void LogOut() override {}
  bool IsInitialized() const override { return true; }
};
// Registration lets the template below create the component by its class name.
REGISTER_CLASS(FixedPassport);

/// One start of the telemetry services against a server that answers the remote configuration and takes events.
class Services {
 public:
  // The order matters: the server and the templates must exist before the hub starts and asks for
  // them. `beforeTheHub` is the last chance to replace a template or begin a client first. The
  // closing 1.5 seconds let the start-up finish, and they count towards the play times that later
  // tests check.
  explicit Services(const test::TempFolder& folder, std::string remote = kGoodRemote, bool eventsWork = true,
                    std::string settings = "", const std::function<void()>& beforeTheHub = {})
      : host({folder.Path(), settings}) {
    Web::SetLocalServer([=, this](const HttpRequest& request) {
      if (!Contains(request.url, "/events")) return HttpReply{.status = 200, .body = remote};
      // A refused event is answered with 503 and not recorded, so `posts` holds only what the back
      // end accepted.
      if (eventsWork) posts.push_back(request);
      return HttpReply{.status = eventsWork ? 200 : 503};
    });
    RegisterServiceAdapters();
    Templates::Define("VelPassportService", "<Node><FixedPassport/></Node>");
    Templates::Instantiate("Services/Telemetry");
    if (beforeTheHub) beforeTheHub();
    core::VelSDK::AutoStart();
    FirebaseManager::Instance()->StartRoutine(FirebaseManager::Instance()->Init());
    host.Advance(1.5f);
  }

  // Values are texts that are decoded once more, so "3" becomes the number 3 and a string needs
  // escaped quotes of its own.
  static constexpr char kGoodRemote[] =
      R"({"countly_off_on":"true","firebase_off_on":"true","levelbot":"3","ULS":"","GMPassword":"\"open sesame\""})";

  // Members are destroyed in reverse order, so the host goes first, and the list that its server
  // fills and the log watch outlast it.
  std::vector<HttpRequest> posts;
  test::LogWatch log;
  HeadlessHost host;
};

// The 12 comes back in the tests below as `ep_song_order`.
const SongBlock kSong{"id", "Ode", "NORMAL", 12, "Default", "not_replay"};

TEST(Gateway, EventsRaisedWhileTheBackEndIsAwayArriveAfterARestart) {
  const test::TempFolder folder;
  {
    // The scope ends this run before the next one opens the same folder.
    Services away(folder, Services::kGoodRemote, false);
    Gateway()->LogSongClick(kSong, {"song_list", 3});
    Gateway()->LogSongImpression(kSong, {"song_list", 3});
    Gateway()->LogVideoAdsShow({.occasion = {"home", 1}, .reward = "Diamond"});
    away.host.Advance(61);
    // The analytics copy is written even while the back end refuses events. It holds numbers as
    // text and leaves out parameters without a value.
    EXPECT_THAT(test::EventParameters("song_click"), HasSubstr(R"("ep_song_order":"12")"));
    EXPECT_THAT(test::EventParameters("videoads_show"), Not(HasSubstr("ep_song_name")));
  }
  Services back(folder);
  // One request brings everything the first run could not deliver.
  ASSERT_EQ(back.posts.size(), 1u);
  // The back end gets other types than the analytics copy: a click sends its order as the number
  // 12, an impression sends the text "12", and a missing song name is sent as null.
  EXPECT_THAT(back.posts[0].body, testing::ContainsRegex(R"("song_click".*"ep_song_order":12,.*"song_impression".*)"
                                                         R"("ep_song_order":"12".*"ep_song_name":null)"));

  Gateway()->LogBannerClick();
  back.host.Advance(61);
  ASSERT_EQ(back.posts.size(), 2u);
  // Events that were delivered must not be sent a second time.
  EXPECT_THAT(back.posts[1].body, Not(HasSubstr("song_click")));
  EXPECT_EQ(back.posts[1].headers.Get("vel-id"), "player-1");
  EXPECT_EQ(back.posts[1].headers.Get("install-source"), "Organic");
  // An absent header reads as empty, which shows that the id with the line break was dropped.
  EXPECT_EQ(back.posts[1].headers.Get("vel-device-id"), "");
}

TEST(Gateway, TheAnalyticsCopyIsWrittenToItsOwnFileAndNeverThroughALink) {
  namespace fs = std::filesystem;
  const test::TempFolder folder, elsewhere;
  const fs::path other = elsewhere.Path() / "other.txt", events = folder.Path() / "analytics/events.jsonl";
  ReplaceFile(other, std::string_view("someone else's\n"));
  fs::create_directories(events.parent_path());
  // The link stands where the analytics file belongs. Writing through it would change the other
  // file, so the service has to put a regular file in its place.
  fs::create_symlink(other, events);

  Services services(folder);
  Gateway()->LogSongClick(kSong, {"song_list", 3});
  services.host.Advance(1);
  EXPECT_EQ(ReadTextFile(other), "someone else's\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(events)));
  EXPECT_THAT(test::EventParameters("song_click"), HasSubstr(R"("ep_song_order":"12")"));
}

TEST(Gateway, TheBuildersPutTheirOwnParametersFirstAndExtrasAfterTheCommonOnes) {
  const test::TempFolder folder;
  Services services(folder);
  // The `nullopt` is the song's id. It tells the two outlets apart: left out of the analytics
  // copy, but sent to the back end as null.
  AdsEvents::LogFullAdsShow("offline", "home", 2, std::nullopt, "Ode", "Default", {{"ep_extra", 7}});
  std::vector<std::string> keys;
  for (const ValueMap& line : test::AnalyticsLines()) {
    if (line.at("event") != Value(AdsEvents::EVENT_FULLADS_SHOW)) continue;
    // The parameters keep the order in which they were put in, so the list of keys shows how the
    // event was built up.
    for (const auto& [key, value] : line.at("parameters").As<ValueMap>()) keys.push_back(key);
  }
  // The song's id has no value, so the analytics copy leaves it out.
  EXPECT_EQ(keys, (std::vector<std::string>{"ep_connection", "ep_location", "ep_accumulated_count", "ep_song_name",
                                            "ep_song_unlock_type", "event_name", "event_date", "event_timestamp",
                                            "ep_vel_device_id", "ep_vel_id", "ep_event_id", "ep_extra"}));
  services.host.Advance(61);
  ASSERT_EQ(services.posts.size(), 1u);
  // The count is still the number 2 here, and the extra parameter comes last, after the event id.
  EXPECT_THAT(services.posts[0].body, testing::ContainsRegex(R"("ep_connection":"offline","ep_location":"home",)"
                                                             R"("ep_accumulated_count":2,"ep_song_lumo_id":null,)"
                                                             R"(.*"ep_event_id":"[-0-9a-f]{36}","ep_extra":7)"));

  // The event client sends the gateway's own collection, in its order; the device id with a line break is left out.
  const HttpHeaders& headers = EventGateway::Instance()->customHeaders;
  ASSERT_EQ(headers.size(), 14u);
  EXPECT_EQ(headers.begin()->first, "mobile-model-name");
  EXPECT_EQ(std::prev(headers.end())->first, "device-platform");
  // Each header of the gateway must arrive unchanged; the name in the message tells which one did
  // not.
  for (const auto& [name, value] : headers) EXPECT_EQ(services.posts[0].headers.Get(name), value) << name;
}

TEST(Gateway, AnEventMadeBeforeItIsDueIsSentAsItsCallWouldSendItThen) {
  const test::TempFolder folder;
  Services services(folder);
  // Prepared online and two seconds early. Connection and time must come from the moment of
  // sending, not from here.
  PreparedEvent meStart = Gateway()->PrepareMeStart(kSong, {"song_list", 0});
  services.host.Advance(2);
  Web::SetOffline(true);
  for (const int count : {4, 5}) {
    // Replaces the 0 it was prepared with. The same prepared event is sent twice, so the second
    // round also shows that sending does not use it up.
    meStart.Set("ep_accumulated_count", count);
    Gateway()->Log(meStart);
    Gateway()->LogMeStart(kSong, {"song_list", count});
  }
  const std::vector<ValueMap> sent = test::AnalyticsLines();
  std::vector<ValueMap> events;
  for (const ValueMap& line : sent) {
    if (line.at("event") != Value("me_start")) continue;
    ValueMap parameters = line.at("parameters").As<ValueMap>();
    EXPECT_EQ(parameters.at("ep_connection"), Value("offline"));
    // No frame runs after the events are logged, so the host's clock still shows the moment they
    // were sent.
    EXPECT_EQ(parameters.at("event_timestamp"), Value(std::to_string(DateTime::UtcNow().UnixMicroseconds())));
    // Each has its own.
    EXPECT_EQ(parameters.at("ep_event_id").As<std::string>().size(), 36u);
    // The id differs for each event, so it is taken out before the rest is compared as a whole.
    parameters.erase("ep_event_id");
    events.push_back(std::move(parameters));
  }
  ASSERT_EQ(events.size(), 4u);
  // The events alternate between prepared and direct: 0 and 1 carry the count 4, 2 and 3 carry 5.
  EXPECT_EQ(events[0], events[1]);
  EXPECT_EQ(events[2], events[3]);
  EXPECT_EQ(events[2].at("ep_accumulated_count"), Value("5"));
}

TEST(Gateway, TheDateHasNoSeparatorsAndTheAnalyticsCopyTakesItsNames) {
  EXPECT_EQ(Utility::ChangeDateFormat(DateTime(2027, 3, 9, 23, 59, 0, DateTime::Zone::Utc)), "20270309");
  // A year below 1000 is not padded, while month and day are: 987, 03 and 09 give seven digits.
  EXPECT_EQ(Utility::ChangeDateFormat(DateTime(987, 3, 9, 23, 59, 0, DateTime::Zone::Utc)), "9870309");
  // Spaces and dashes in names become underscores, and an entry without a value is dropped.
  const ValueMap copy = Utility::ConvertDictoList({{"play time-left", 3}, {"gone", Value()}});
  EXPECT_EQ(ToJson(copy), R"({"play_time_left":3})");
}

TEST(Gateway, TheClientTakesEveryOptionOfTheConfiguration) {
  const test::TempFolder folder;
  // The options differ from one another where their types allow, so that a mix-up between two of
  // them would show. The back end refuses events here, which the end of the test needs.
  Services services(folder, Services::kGoodRemote, false, R"({"EventGatewayConfig":{
      "Salt":"pepper","EnablePost":true,"EnableTestMode":true,"EnableConsoleErrorLogging":true,
      "IgnoreSessionCooldown":true,"NotificationMode":"iOSTestToken","SessionDuration":45,
      "EnableManualSessionHandling":true,"EventQueueThreshold":2,"StoredRequestLimit":9,"TotalBreadcrumbsAllowed":7,
      "EnableAutomaticCrashReporting":true}})");
  const auto& config = EventClient::Instance().Configuration();
  ASSERT_TRUE(config);
  const EventClient::Config::Options& options = config->options;
  EXPECT_EQ(std::tuple(config->appKey, config->serverUrl),
            std::tuple("tessaly-events", Settings::Server() + "/events"));
  EXPECT_EQ(std::tuple(options.salt, options.enablePost, options.enableTestMode, options.enableConsoleErrorLogging,
                       options.ignoreSessionCooldown, options.enableManualSessionHandling, options.sessionDuration),
            std::tuple("pepper", true, true, true, true, true, 45));
  EXPECT_EQ(std::tuple(options.eventQueueThreshold, options.storedRequestLimit, options.totalBreadcrumbsAllowed,
                       options.notificationMode, options.enableAutomaticCrashReporting),
            std::tuple(2, 9, 7, NotificationMode::iOSTestToken, true));

  // Two waiting events are a batch; the back end refuses it, and the client says so.
  Gateway()->LogSongRevive(kSong);
  // This event reaches the threshold of 2 set above, so a single second is enough for the batch to
  // go out and be refused.
  Gateway()->LogSongRevive(kSong);
  services.host.Advance(1);
  EXPECT_TRUE(services.log.Saw("The event back end took no events"));
}

TEST(Gateway, AClientBegunBeforeItStartsKeepsItUnbegunAndItsEventsFromTheBackEnd) {
  const test::TempFolder folder;
  Services services(folder, Services::kGoodRemote, true, "", [] {
    // Runs before the hub starts, so the gateway finds the client already configured. It must
    // leave that configuration alone and stay uninitialized.
    EventClient::Instance().Init({.appKey = "elsewhere", .serverUrl = Settings::Server() + "/events"});
  });
  EXPECT_FALSE(EventGateway::Instance()->IsInitialized());
  EXPECT_EQ(EventClient::Instance().Configuration()->appKey, "elsewhere");
  Gateway()->LogSongRevive(kSong);
  services.host.Advance(61);
  EXPECT_TRUE(services.posts.empty());
  // Only the way to the back end is closed; the analytics copy is still written.
  EXPECT_NE(test::EventParameters("song_revive"), "");
  EXPECT_TRUE(services.log.Saw("begun elsewhere"));
}

TEST(Gateway, ARemoteDocumentWithoutTheSwitchesSilencesIt) {
  const test::TempFolder folder;
  // The document is readable but has neither of the two on/off switches, and then both outlets
  // stay silent, not just the back end.
  Services services(folder, R"({"ULS":"1"})");
  Gateway()->LogSongRevive(kSong);
  services.host.Advance(61);
  EXPECT_TRUE(services.posts.empty());
  EXPECT_EQ(test::EventParameters("song_revive"), "");
}

TEST(Attribution, ConversionDataWithoutAStatusNamesNoSource) {
  // A null status gives an empty source. That differs from having no conversion data at all, which
  // the restart test above sees as "Organic".
  for (const auto& [data, source] :
       {std::pair{R"({"af_status":"Paid"})", "Paid"}, {R"({"af_status":null,"x":1})", ""}}) {
    const test::TempFolder folder;
    const Services services(folder, Services::kGoodRemote, true,
                            fmt::format(R"({{"services":{{"conversionData":{}}}}})", data));
    EXPECT_EQ(core::VelSDK::GetService<IAppsFlyer>()->InstallSource(), source);
  }
}

TEST(Gateway, AnInstallSourceThatBreaksTheLineIsLeftOutOfTheHeaders) {
  const test::TempFolder folder;
  Services services(folder, Services::kGoodRemote, true,
                    R"({"services":{"conversionData":{"af_status":"Paid\r\nX-Forged: 1"}}})");
  Gateway()->LogBannerClick();
  services.host.Advance(61);
  ASSERT_FALSE(services.posts.empty());
  // Only the offending header is missing; the request and its other headers still go out.
  EXPECT_EQ(services.posts.back().headers.Get("install-source"), "");
  EXPECT_EQ(services.posts.back().headers.Get("vel-id"), "player-1");
  EXPECT_TRUE(services.log.Saw("Leaving out the header install-source"));
}

TEST(RemoteDocument, ABadOneLeavesTheLastGoodCopyAndThePassPhraseStaysSecret) {
  const test::TempFolder folder;
  {
    // The first run stores the good copy that the later ones have to fall back on.
    const Services first(folder);
    EXPECT_TRUE(FirebaseManager::Instance()->remoteConfigOk);
    EXPECT_EQ(state::RemoteConfigs().GMPassword, "open sesame");
  }
  // In the first document the name is a bare text without quotes of its own, so it does not
  // decode. It also carries the pass phrase, which must not reach the disk by way of a rejected
  // document either.
  for (const char* bad : {R"({"firebaseName":"bare word","GMPassword":"\"open sesame\""})", R"({"ULS":""})"}) {
    Services later(folder, bad);
    EXPECT_FALSE(FirebaseManager::Instance()->remoteConfigOk);
    EXPECT_EQ(later.log.TakeErrors("DecodeJsonfailed"), 1);
    // The 3 can only come from the copy of the first run, since neither bad document has that
    // value.
    FirebaseManager::Instance()->LoadLocalFirebaseConfig();
    EXPECT_EQ(state::RemoteConfigs().levelbot, 3);
  }
  // By now all runs have ended, so files written while shutting down are searched too. Looking for
  // part of the phrase also finds it when it is stored with quotes or inside other text.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (entry.is_regular_file()) {
      EXPECT_THAT(*ReadTextFile(entry.path()), Not(HasSubstr("sesame"))) << entry.path();
    }
  }
}

/// The hub's remote configuration, counting the fetches that activate.
class CountingRemoteConfig : public Component, public IFirebaseRemoteConfig, public core::IVelSDKService {
 public:
  void FetchAsync(TimeSpan maxAge, Callback<TaskEnd> done) override { Sdk().Fetch(maxAge, std::move(done)); }
  void SetDefaultsAsync(RemoteConfig::Texts defaults) override { Sdk().SetDefaults(std::move(defaults)); }
  void ActivateAsync(Callback<TaskEnd> done) override { Sdk().Activate(std::move(done)); }
  void FetchAndActivateAsync(Callback<TaskEnd> done) override {
    // Counts calls, whether or not the fetch behind them succeeds; the other methods hand straight
    // on to the shared configuration.
    ++fetches;
    Sdk().FetchAndActivate(std::move(done));
  }
  std::vector<std::string> Keys() const override { return Sdk().Keys(); }
  bool IsInitialized() const override { return true; }

  static RemoteConfig& Sdk() { return RemoteConfig::Instance(); }
  // Static because the component is created from a template and the test never holds it. The count
  // therefore outlasts a run and has to be reset before the next.
  static inline int fetches = 0;
};
REGISTER_CLASS(CountingRemoteConfig);

TEST(RemoteDocument, OnlyAFetchThatCameBackAsksTheHubToFetchAndActivate) {
  // The second answer arrives with status 200 but is no JSON, so an answer alone is not enough to
  // make the hub fetch.
  for (const auto& [remote, fetches] : {std::pair{Services::kGoodRemote, 1}, {"no values", 0}}) {
    CountingRemoteConfig::fetches = 0;
    const test::TempFolder folder;
    const Services services(folder, remote, true, "", [] {
      // Defined before the hub starts, so that the hub builds the counting component in place of
      // its usual service.
      Templates::Define("FirebaseRemoteConfigService", "<Node><CountingRemoteConfig/></Node>");
    });
    EXPECT_EQ(CountingRemoteConfig::fetches, fetches) << remote;
    // The expected count also tells the two cases apart: one fetch goes with a good document, none
    // with a bad one.
    EXPECT_EQ(FirebaseManager::Instance()->remoteConfigOk, fetches == 1);
  }
}

TEST(RemoteDocument, WithoutTheServicesTheStartGoesOn) {
  const test::TempFolder folder;
  // Makes the simulated services report themselves as missing, with a reason that the log has to
  // repeat.
  Services services(folder, Services::kGoodRemote, true,
                    R"({"services":{"unavailable":true,"unavailableReason":"UnavailableMissing"}})");
  EXPECT_TRUE(FirebaseManager::Instance()->remoteConfigOk);
  EXPECT_EQ(state::RemoteConfigs().firebaseName, "local default");
  // Whoever asked names the answer; the hub's service that waited for another's check knows no reason of its own.
  EXPECT_EQ(services.log.TakeErrors("Could not resolve all Firebase dependencies: UnavailableMissing"), 3);
  EXPECT_EQ(services.log.TakeErrors("Could not resolve all Firebase dependencies: UnavailableOther"), 1);
}

TEST(UserProperties, CountsCatchUpAndTimeInTheBackgroundIsLeftOut) {
  const test::TempFolder folder;
  Services services(folder);
  // With the flag down the first count is kept but not sent. The next call sends the total, which
  // is why a single property with the value 2 is expected.
  FirebaseManager::isFirebaseAnalyticInitSuccess = false;
  UserPropertiesTracker::AddInterstitialShowNotReadyCount();
  FirebaseManager::isFirebaseAnalyticInitSuccess = true;
  UserPropertiesTracker::AddInterstitialShowNotReadyCount();
  // Asking for an instance that does not exist yet logs an error, which the next line takes out of
  // the log.
  EXPECT_FALSE(AppsFlyerService::Instance());
  EXPECT_EQ(services.log.TakeErrors("InterstitialManager instance is null, is this an error?"), 1);
  // The service is added by hand here, and its `Init` sends the second property, the id.
  Node::Create("Attribution")->Add<AppsFlyerService>();
  AppsFlyerService::Instance()->Init();
  const std::vector<ValueMap> sent = test::AnalyticsLines("events", "property");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].at("property").ToText() + "=" + sent[0].at("value").ToText(), "fullads_show_not_ready=2");
  EXPECT_EQ(sent[1].at("property"), "appsflyer_id");

  UserPropertiesTracker::AddSongStart();
  services.host.Advance(2);
  UserPropertiesTracker::AddSongEnd();
  Engine::Current().SetPaused(true);
  // These ten seconds pass while the engine is paused. Playing takes 2 seconds, and the total is
  // the 1.5 of the start-up plus those 2, so 3.5.
  services.host.Advance(10);
  // The times are read only after the engine has quit, when the tracker has had its last chance to
  // store them.
  Engine::Current().Quit();
  EXPECT_NEAR(Preferences::GetFloat("play_time"), 2, 0.05f);
  EXPECT_NEAR(Preferences::GetFloat("total_time"), 3.5f, 0.05f);
}

TEST(UserProperties, AClockThatIsSetBackTakesNoTimeAway) {
  const test::TempFolder folder;
  Services services(folder);
  UserPropertiesTracker::AddSongStart();
  // One hour back, in microseconds. Both differences would come out negative, and they must be
  // stored as 0 instead.
  services.host.SetUtcMicroseconds(services.host.UtcMicroseconds() - 3'600'000'000);
  UserPropertiesTracker::AddSongEnd();
  Engine::Current().Quit();
  // The default of -1 tells a stored 0 from a value that was never written.
  for (const char* key : {"play_time", "total_time"}) EXPECT_EQ(Preferences::GetFloat(key, -1), 0) << key;
}

TEST(Notifications, ALaunchIsRoutedByItsId) {
  const test::TempFolder folder;
  Services services(folder, Services::kGoodRemote, true,
                    R"({"services":{"launchNotification":{"notification_id":11,"type":1}}})");
  // Reads the three flags and clears them in one go, so that each case starts from none set. The
  // digits stand for saga access, saga click and off-game click, in that order.
  const auto takeFlags = [] {
    return fmt::format("{:d}{:d}{:d}", std::exchange(GameManager::IsAccessingSaga, false),
                       std::exchange(GameManager::IsSagaGameClick, false),
                       std::exchange(GameManager::IsOffGameClick, false));
  };
  // The launch notification from the settings, id 11 with type 1, was already routed while the
  // services started.
  EXPECT_EQ(takeFlags(), "110");
  // Id 11 comes again with type 0 and now sets nothing, so the type counts as well as the id. Id 1
  // has the right type but no route.
  for (const auto& [id, type, flags] : {std::tuple{6, 1, "100"}, {8, 1, "001"}, {11, 0, "000"}, {1, 1, "000"}}) {
    VelmoraPushAction::Instance()->OnOpenFromNotification(
        fmt::format(R"({{"notification_id":{},"type":{}}})", id, type));
    EXPECT_EQ(takeFlags(), flags) << id;
  }
  // Text that cannot be parsed is logged as one error and must not throw into the caller.
  VelmoraPushAction::Instance()->OnOpenFromNotification("no JSON at all");
  EXPECT_EQ(services.log.TakeErrors("OpenFromPushCallBack Exception"), 1);
}

using StoredTest = test::EngineTest;

TEST_F(StoredTest, NotificationsComeBackFromTheCacheUnlessOverdueOrDamaged) {
  const Ref<NotificationConsole> console = NotificationConsole::Instance();
  // Taken once and used throughout. No frame runs in this test, so the exact comparison of times
  // at the end holds.
  const DateTime now = DateTime::Now();
  console->PushDefaultNotification(10, now.AddDays(1), "", "tomorrow", "None", 0);
  // Overdue by a day, but with 90 seconds to put it off: it comes back due 90 seconds from now,
  // not 90 seconds after its old time.
  console->PushDefaultNotification(11, now.AddDays(-1), "", "put off", "None", 90);
  // Equally overdue, but with 0 there is no putting off, so it is dropped.
  console->PushDefaultNotification(12, now.AddDays(-1), "", "dropped", "None", 0);
  console->PushDefaultNotification(7, now.AddDays(1), "", "damaged", "None", 0);
  console->SendAndCacheNotification();
  // Overwrites the cached entry of id 7 with a date that cannot be read. The entry must be skipped
  // without harm to the others.
  Preferences::SetString("PREF_NOTIFICATION_7", "someday|||0|||");
  console->Init();
  ASSERT_EQ(console->PendingNotify.size(), 2u);
  EXPECT_EQ(console->PendingNotify.at(10).notification.content, "tomorrow");
  EXPECT_EQ(console->PendingNotify.at(11).notification.time_push, now.AddSeconds(90));
}

TEST_F(StoredTest, ImpressionsKeepTheirFileFormat) {
  SongImpressionTracking& tracking = *SongImpressionTracking::Instance();
  for (const int id : {1021, 1021, 77}) tracking.AddImpression(id);
  tracking.SetClicked(77);
  tracking.Save();
  // The exact text matters, because files already stored have to stay readable. Id 1021 was
  // counted twice and is written as 2; id 77 was counted once, then clicked, and is written as 69.
  EXPECT_EQ(core::FileUtilities::LoadText("impression"),
            R"({"impression":[{"Key":1021,"Value":2},{"Key":77,"Value":69}]})");
  // Reads the file back, so the 2 below comes from the disk.
  tracking.Init();
  EXPECT_EQ(tracking.CheckImpression(1021), 2);
  // Broken JSON and a valid null fail in different ways and log different errors. Both must clear
  // the counts loaded before, so 1021 falls from 2 to 0.
  for (const auto& [file, error] : {std::pair("{", "Cannot Deserialize SongImpression with error: "),
                                    {"null", "Deserialize SongImpression failed, using default"}}) {
    folder.Write("impression", file);
    tracking.Init();
    EXPECT_EQ(tracking.CheckImpression(1021), 0) << file;
    EXPECT_EQ(log.TakeErrors(error), 1) << file;
  }
}

}  // namespace
}  // namespace tessaly::telemetry
