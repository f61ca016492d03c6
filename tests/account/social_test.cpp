/*
 * Shares results, sends scores and invitations and logs in to the social network, checking what
 * reaches the server and what the player sees. Tests with a phone talk to the scripted server; the
 * two SocialLogin tests use a bare host whose social login is set to fail. Callbacks write into
 * local lists or counters, so a missing or repeated answer shows as a wrong total.
 */
#include "account/sharing/social_post.h"
#include "account_fixture.h"
#include "platform/graphics/bitmap.h"

namespace tessaly::account {
namespace {

using SocialTest = AccountTest;

// The advance of four seconds outlasts the server's three, so callers can look for the result at
// once. A silent server takes longer and needs a further wait.
void ShareAResult(Phone& phone) {
  SocialPost::Instance()->ShareScreenshot(
      {.typeScene = "normalResultScore", .songName = "Ode to Joy", .rawDataUser = {{.score = 312, .me = true}}});
  // The server gets three seconds to draw the picture.
  phone.host.Advance(4);
}

TEST_F(SocialTest, ASharedResultShowsTheServersPictureAndIsPosted) {
  Phone phone(first, server.Address());
  ShareAResult(phone);
  EXPECT_EQ(WebForm::From(server.Requests("/shareResult").at(0)).Get("data"),
            R"({"appId":"ondrel2","typeScene":"normalResultScore","fbToken":null,"songName":"Ode to Joy",)"
            R"("totalFriends":0,"myRank":0,"indexMe":1,"rawDataUser":[{"rank":0,"fbId":null,"name":null,)"
            R"("totalCrown":0,"level":0,"score":312,"me":true}]})");
  EXPECT_EQ(phone.ui.Find("UIShareFb/Picture")->Get<Image>()->sprite->PixelSize(), Vec2(1200, 630));
  phone.CheckLooks("share");

  // The first Share asks for a sign-in, which is closed again. The share window must survive that,
  // or the second tap would find nothing.
  phone.ui.Tap("Share");
  phone.ui.Tap("SignInDialog/Close");
  phone.ui.Tap("Share");
  phone.AnswerDialog("Create", "Clara");
  phone.CheckLooks("post");
  phone.ui.Tap("Post");
  phone.Wait();
  EXPECT_THAT(WebForm::From(server.Requests("/graph/me/feed").at(0)).Get("link"), HasSubstr("/shares/"));
  EXPECT_TRUE(phone.ui.Sees("Your result has been shared!"));
  phone.CheckLooks("shared");
  phone.ui.Tap("OK");
  phone.Wait();
  EXPECT_FALSE(phone.ui.Sees("UIShareFb/Picture"));

  SocialPost::Instance()->ShareEventSagaResult("Clara", "7", 4);
  phone.host.Advance(4);
  EXPECT_THAT(WebForm::From(server.Requests("/shareResult").at(1)).Get("data"), HasSubstr("Finnished 4 stage!"));
  EXPECT_TRUE(phone.ui.CanTap("Share"));
}

TEST_F(SocialTest, EveryFailedShareEndsInAPopup) {
  Phone phone(first, server.Address());
  // A valid picture that really exists, so that its refusal below is due to the file address and
  // not to a missing file.
  first.Write("private.png", Bitmap(4, 4).EncodePng());
  // One reply for each pass of the loop, in order. The status of 500, the body that isn't JSON and
  // the silence lead to text 8001; the two picture addresses that can't be used lead to 8002.
  server.On("/shareResult")
      .Status(500)
      .Json("nonsense")
      .Silence()
      .Json(fmt::format(R"({{"image":"file://{}/private.png"}})", first.Path().string()))
      .Json(fmt::format(R"({{"image":"{}"}})", server.Url("/missing.png")));
  for (const int text : {8001, 8001, 8001, 8002, 8002}) {
    ShareAResult(phone);
    EXPECT_TRUE(phone.ui.WaitFor(core::LocalizationManager::GetTextByID(text), 11)) << text;
    phone.ui.Tap("OK");
    phone.Wait();
    EXPECT_FALSE(SocialPost::Instance()->isProcessing);
  }
  phone.log.TakeErrors("retry: ");
}

// No frame is stepped between the call and the check, so the failed login has to report its end
// from within LoginFacebook.
TEST(SocialLogin, ALoginAskedForBeforeTheNetworkIsReadyStillEnds) {
  const test::TempFolder folder;
  test::LogWatch log;
  HeadlessHost host({folder.Path(), R"({"signIn":{"force":{"social":"fail"}}})"});
  int ended = 0;
  OnlineService::Instance()->OnLoginEnded.Add(Unowned([&] { ++ended; }));
  OnlineService::Instance()->LoginFacebook();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(log.TakeErrors("Log in facebook failed"), 1);
}

TEST(SocialLogin, EachResultHasItsCode) {
  const test::TempFolder folder;
  test::LogWatch log;
  HeadlessHost host({folder.Path(), R"({"signIn":{"force":{"social":"fail"}}})"});
  FacebookManager& manager = *FacebookManager::Instance();
  std::vector<int> codes;
  manager.FBLogin({&manager, [&](const CallbackFromFacebook& outcome) { codes.push_back(outcome.result_code); }});
  EXPECT_FALSE(manager.IsLogin() || manager.FBInitComplete());
  manager.RequestPublishAction();
  host.Step(3);
  EXPECT_TRUE(manager.FBInitComplete());
  for (const SocialResult& result : std::vector<SocialResult>{{"no"}, {"", true}, {}, {.rawResult = "{}"}}) {
    manager.CallbackFBLogin(result);
  }
  manager.CallbackPublishAction(std::nullopt);
  // One code for each of the seven calls, in their order: the empty result gives -1, the one with
  // raw text 1, and a publish result that is absent altogether -103.
  EXPECT_THAT(codes, ElementsAre(-101, -104, -102, -100, -1, 1, -103));
  EXPECT_EQ(log.TakeErrors("#104"), 1);
}

TEST_F(SocialTest, ScoresPostsAndInvitationsReportWhatTheServerSays) {
  Phone phone(first, server.Address());
  FacebookManager& manager = *FacebookManager::Instance();
  std::vector<bool> answers;
  const Callback<bool> note(&phone, [&](bool sent) { answers.push_back(sent); });
  // Nobody is signed in yet, so these two calls are dropped without an answer, and the list is
  // still empty after the sign-in.
  manager.SubmitScore(1, note);
  manager.Invite({"7"}, note);
  phone.SignIn("Create", "Clara");
  EXPECT_THAT(answers, IsEmpty());

  manager.SubmitScore(312, note);
  manager.Invite({"7", "8"}, note);
  manager.Share({.link = "https://example.org", .toId = "7"}, note);
  manager.ShareScreen(Bitmap(4, 4), "one", note);
  manager.ShareFeedWithScreenShot("two", note, 0.1f);
  manager.SendInviteBeta({&phone, [&](const SocialResult& result) { note(!result.error); }}, {"7"});
  manager.FeedShare({}, {&phone, [&](const SocialResult& result) { note(!result.postId.empty()); }});
  manager.GetInvitatbleFriend("a+b&c=", 5, {&phone, [&](const SocialResult& result) { note(!result.error); }});
  manager.InitInformationFacebook({});
  manager.RefreshToken();
  phone.Wait();
  // Eight of the calls above report to the list; InitInformationFacebook and RefreshToken do not.
  // The exchange also empties it for the second half.
  EXPECT_EQ(std::exchange(answers, {}), std::vector(8, true));
  EXPECT_EQ(phone.log.TakeErrors("Upload Photo Result:"), 1);
  EXPECT_TRUE(phone.log.Saw("New Token Expire is:"));
  EXPECT_EQ(std::pair(manager.UserDisplayName, manager.UserID().size()), std::pair(std::string("Clara"), size_t(15)));
  EXPECT_TRUE(Bitmap::Decode(WebForm::From(server.Requests("/graph/me/photos").at(1)).Get("image")));
  EXPECT_EQ(server.Requests("/graph/me/invitable_friends").at(0).Query("after"), "a+b&c=");

  server.On("/graph/me/*").Status(500);
  manager.SubmitScore(312, note);
  manager.ShareFeedWithScreenShot("three", "bytes", note, 0);
  manager.RequestGetScore();
  phone.Wait();
  // A score counts as sent whatever the server answers; a photo that it refuses does not.
  EXPECT_THAT(answers, ElementsAre(true, false));
  // This request comes from RequestGetScore, which reads under the application's id. The submitted
  // scores go elsewhere, or the count would be higher.
  EXPECT_EQ(server.Requests("/graph/" + SocialSdk::AppId() + "/scores").size(), 1u);
}

}  // namespace
}  // namespace tessaly::account
