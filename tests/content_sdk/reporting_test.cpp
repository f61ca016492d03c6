// What the SDK tells the analytics and tracing services.
#include "content_sdk/analytics/log_service.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/service/operation.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/base/text.h"
#include "sdk_fixture.h"
#include "support/sound.h"

namespace tessaly::content_sdk {
namespace {

using Reporting = SdkTest;
using testing::ElementsAre;

TEST_F(Reporting, AnEventHasItsOwnFieldsThenTheEnvironmentsAndNoEmptyOrLongTexts) {
  // Texts of more than 100 characters are left out, and the count is of characters, not bytes: the
  // 101 letters leave no field, while the 100 "é", 200 bytes in UTF-8, stay.
  sdk->SendEventSongResult(std::string(101, 'x'), 4, Replace(std::string(100, 'e'), "e", "é"), 93);
  const ValueMap event = Events("lumo_song_result").at(0);
  std::string keys;
  for (const auto& [key, value] : event) keys += key + " ";
  EXPECT_THAT(keys, testing::StartsWith("device_ts content_id event_name level playtime unlock lumo_version "
                                        "honeycomb_lib_name honeycomb_lib_version device_"));
  EXPECT_EQ(event.at("content_id"), Value("[]"));
  EXPECT_EQ(event.at("playtime"), Value(93));
  EXPECT_EQ(event.at("is_editor"), Value("False"));

  // 2048 bytes in 1000 ms make 2.00KB/s. A download that took 0 ms gives a speed of 0 instead of a
  // division by zero.
  for (const auto& [milliseconds, speed] : {std::pair{1000, "2.00KB/s"}, {0, "0.00KB/s"}}) {
    sdk->LogService().SendEvent_DownloadContent_Success("mp3", "s", "", "", milliseconds, 0, 2048);
    EXPECT_EQ(At(Events("lumo_download_content_success").back(), "download_speed"), speed);
  }
  EXPECT_EQ(BytesPerSecond(2048, 0), 0);

  sdk->SendEventSongStart("s", 1, "");
  sdk->SetEnableFirebaseAnalytics(false);
  sdk->SendEventSongStart("s", 2, "");
  sdk->SetUserVelId("7");
  EXPECT_EQ(Events("lumo_song_start").size(), 1u);
  EXPECT_TRUE(log.Saw("Please Enable Firebase Analytics"));
}

TEST(EventRecords, EachSongAndSessionRecordNamesItsOwnEvent) {
  EXPECT_EQ(DataSongStartRequest().event_name, "lumo_song_start");
  EXPECT_EQ(DataSongEndRequest().event_name, "lumo_song_end");
  EXPECT_EQ(DataSongFailRequest().event_name, "lumo_song_fail");
  EXPECT_THAT(ToJson(DataSongFailRequest()), testing::HasSubstr(R"("content_id":[],"event_name":"lumo_song_fail")"));
  EXPECT_EQ(Data_SessionStart().event_name, "content_playback_session_start");
  EXPECT_EQ(Data_SessionEnd().event_name, "content_playback_session_end");
  EXPECT_EQ(Data_SessionPause().event_name, "content_playback_session_pause");
  EXPECT_EQ(Data_SessionResume().event_name, "content_playback_session_resume");
  EXPECT_EQ(Data_SessionThresholdHit().event_name, "content_playback_session_threshold_hit");
  EXPECT_EQ(Data_SessionBase("named").event_name, "named");
}

// A player of a 90-second clip that says it is playing whatever happens; the test sets its
// position by hand. As an Object it can be destroyed under a session that still refers to it.
struct Player : Object, INativePlayer {
  float ClipLength() const override { return 90; }
  bool IsPlaying() const override { return true; }
  float Position() const override { return position; }
  float position = 0;
};

TEST_F(Reporting, ASessionReportsOneThresholdASecondAndTheFurthestPosition) {
  auto player = std::make_unique<Player>();
  const auto session = sdk->SessionManager()->NewSession("s", "", "Tune", *player, 10);
  session->StartSession("start_game");
  // Thresholds count what was played since the offset of 10: 24 gives 14 and no hit, 25 gives 15
  // and the first. At 70 both 30 and 50 are passed, but one hit is sent; 70.5 is less than a
  // second further on, so the next waits for 71. The step back to 20 must not lower the furthest
  // position, 80.
  for (const float position : {24.f, 25.f, 70.f, 70.5f, 71.f, 80.f, 20.f}) {
    player->position = position;
    host->Step(3);
  }
  // The player is gone before the session ends, so the end event must draw on the position the
  // session remembered.
  player.reset();
  host->Step();
  session->EndSession("stop_game");

  std::vector<std::string> hits;
  for (const ValueMap& hit : Events("content_playback_session_threshold_hit")) {
    hits.push_back(At(hit, "threshold_level") + " at " + At(hit, "playback_position"));
  }
  EXPECT_THAT(hits, ElementsAre("15000 at 25000", "30000 at 70000", "50000 at 71000"));
  const ValueMap end = Events("content_playback_session_end").at(0);
  EXPECT_EQ(At(end, "playback_position") + " " + At(end, "playback_start_offset"), "80000 10000");
  EXPECT_EQ(At(end, "end_reason"), "stop_game");
  EXPECT_EQ(At(end, "playback_session_GUID"),
            At(Events("content_playback_session_start").at(0), "playback_session_GUID"));
}

TEST_F(Reporting, AThresholdMadeAtTheStartIsSentAsItWouldBeWhenDue) {
  Player player;
  // Too long a value is left out, with a warning as the event is sent.
  const auto session = sdk->SessionManager()->NewSession("s", "file:///" + std::string(100, 'u'), "Tune", player, 0);
  session->StartSession("start_game");
  host->Advance(5);
  player.position = 16;
  // With an offset of 0, position 16 is past the 15-second threshold, so the session sends its hit
  // itself. The same threshold is then sent by hand, and the two records must agree in every
  // field.
  host->Step();
  ASSERT_EQ(Events("content_playback_session_threshold_hit").size(), 1u);
  sdk->LogService().SendEvent_Session_ThresholdHit(*session, 15000);
  const std::vector<ValueMap> hits = Events("content_playback_session_threshold_hit");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], hits[1]);
  EXPECT_EQ(At(hits[0], "playback_position"), "16000");
  EXPECT_FALSE(hits[0].contains("content_URL"));
}

TEST_F(Reporting, ASessionFollowsAnAudioSource) {
  const Ref<AudioSource> source = Node::Create("Music")->Add<AudioSource>();
  source->SetClip(test::Tone(440, 3));
  source->Play();
  const auto session = sdk->SessionManager()->NewSession("s", "", "Tune", source, 0);
  host->Advance(2);
  // The source stops before the pause is reported, and the pause must still carry the two seconds
  // played, give or take 100 ms.
  source->Stop();
  session->PauseSession("pause_game");
  session->ResumeSession("resume_game");
  EXPECT_NEAR(Events("content_playback_session_pause").at(0).at("playback_position").As<int>(), 2000, 100);
  EXPECT_EQ(At(Events("content_playback_session_resume").at(0), "resume_reason"), "resume_game");
}

TEST(Sampling, KeepsAnIdWhoseHashIsWithinItsShare) {
  // The hashes are 371857150 and 1099313834: just under an eleventh and a third of the range.
  for (const auto& [id, largest] : {std::pair{"", 11}, {"abc", 3}}) {
    // A value of n keeps about one id in n, those whose hash lies within an nth of the 32-bit
    // range. An eleventh is about 390 million, above 371857150, and a twelfth about 358 million,
    // below it; the same holds for "abc" with a third and a quarter. A value of 0 keeps nothing.
    EXPECT_TRUE(Activity::PreSampling(largest, id));
    EXPECT_FALSE(Activity::PreSampling(largest + 1, id));
    EXPECT_FALSE(Activity::PreSampling(0, id));
  }
}

TEST_F(Reporting, ACallsSpansFormOneTraceThatTheServiceJoins) {
  LogIn();
  Search({.keyword = "no such song"});
  const ValueMap root = Spans("lumo_get_search_song").at(0);
  // The login has sent a lumo_call_api span of its own, so the last one belongs to the search. For
  // the same reason two network spans are expected below.
  const ValueMap call = Spans("lumo_call_api").back();
  EXPECT_EQ(server.Requests("/v3/search").at(0).headers.Get("x-honeycomb-trace"),
            "1;trace_id=" + At(root, "trace.trace_id") + ",parent_id=" + At(call, "trace.span_id"));
  EXPECT_EQ(At(call, "trace.parent_id"), At(root, "trace.span_id"));
  EXPECT_EQ(Spans("lumo_network_time").size(), 2u);
  for (const auto& [key, value] : {std::pair{"trace.parent_id", "(absent)"},
                                   {"result.message", "Success"},
                                   {"search.result.count", "null"},
                                   {"error", "False"},
                                   {"download.retry_time", "0"},
                                   {"sampling_value", "1"},
                                   {"app.is_editor", "False"},
                                   {"app.target_frame_rate", "60"},
                                   {"app.absolute_url", "(absent)"},
                                   {"app.identifier", "com.velmora.tessalykeys"},
                                   {"device.device_type", "Desktop"}}) {
    EXPECT_EQ(At(root, key), value) << key;
  }
  const HttpRequest delivery = server.Requests("/spans/tessaly-content").at(0);
  EXPECT_EQ(servers(delivery).status, 200);
}

TEST_F(Reporting, ASpanIsSentOnceAndOnlyWhenSampledAndAlive) {
  LogIn();
  // The root starts unsampled and is sampled just before it finishes, which must take in children
  // made earlier. Finishing it also finishes the open child with the same message; a second
  // finish, or a child made afterwards, sends nothing.
  Activity root("root", 0);
  root.CreateChild("killed")->KillEvent();
  root.CreateChild("child")->SetCDNName("flex");
  root.PresamplingWithValue(1).FinishSpan("broken");
  root.FinishWith(ResultCode::Success);
  root.CreateChild("late")->FinishSpan();
  Activity("unsampled", 0).FinishSpan();
  host->Step();

  ASSERT_EQ(Spans("root").size(), 1u);
  EXPECT_EQ(At(Spans("root")[0], "download.cdn_name"), "flex");
  // The stack trace is built from the place of the call, so renaming this source file or the
  // Reporting tests breaks the pattern. It stays with the root; the child gets the message alone.
  EXPECT_THAT(At(Spans("root")[0], "error.stacktrace"),
              testing::MatchesRegex("reporting_test.cpp:Reporting_.*:TestBody:[0-9]+"));
  EXPECT_EQ(At(Spans("child").at(0), "error.message "), "broken");
  EXPECT_EQ(At(Spans("child").at(0), "error.stacktrace"), "(absent)");
  for (const char* name : {"killed", "late", "unsampled"}) EXPECT_THAT(Spans(name), ElementsAre()) << name;
}

TEST_F(Reporting, ANameForTheWholeTraceClimbsFiftyStepsAtMost) {
  LogIn();
  Activity root("root", 0);
  std::vector<Span> chain{root.CreateChild("step 1")};
  for (int step = 2; step <= 51; ++step) chain.push_back(chain.back()->CreateChild(fmt::format("step {}", step)));
  // A name climbs from child to parent, 50 steps at most: from step 51 it reaches step 1, and the
  // root would be one step too far.
  chain.back()->SetCDNName("flex");
  root.PresamplingWithValue(1).FinishSpan();
  host->Step();
  EXPECT_EQ(At(Spans("root").at(0), "download.cdn_name"), "(absent)");
  EXPECT_EQ(At(Spans("step 1").at(0), "download.cdn_name"), "flex");
}

TEST_F(Reporting, ATraceSentByHandLeavesAtOnceWhenItIsSampled) {
  LogIn();
  TraceData trace("by hand");
  for (const bool sampled : {false, true}) {
    trace.samplingStatus = sampled;
    trace.samplingValue = 1;
    sdk->LogService().SendEventHoneycomb(trace);
    host->Step();
    EXPECT_EQ(Spans("by hand").size(), size_t(sampled));
  }
}

TEST_F(Reporting, QueuedSpansLeaveTogetherEveryFiveSecondsAndAtTheEnd) {
  sdk->SetUseQueuedTracing(true);
  LogIn();
  host->Advance(4);
  EXPECT_EQ(server.Requests("/spans/*").size(), 0u);
  // 4 + 1.1 passes the five-second mark, and one request then carries both spans of the login.
  host->Advance(1.1f);
  EXPECT_EQ(server.Requests("/spans/*").size(), 1u);
  EXPECT_EQ(Spans("lumo_init").size() + Spans("lumo_call_api").size(), 2u);
  Search({});
  // Ending the host sends what is still queued, so the search's span arrives without another five
  // seconds.
  host.reset();
  EXPECT_EQ(Spans("lumo_get_search_song").size(), 1u);
}

TEST_F(Reporting, AQueuedClientThatIsReplacedSendsWhatItHolds) {
  sdk->SetUseQueuedTracing(true);
  LogIn();
  // A second Initialize replaces the client while the login's spans are still queued; the old
  // client has to send them before it goes.
  sdk->HoneycombManager()->Initialize(sdk->GameService().Endpoint());
  host->Step(3);
  EXPECT_EQ(Spans("lumo_init").size(), 1u);
}

}  // namespace
}  // namespace tessaly::content_sdk
