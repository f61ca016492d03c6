/*
 * Takes a phone through getting its player id, signing in, linking, switching accounts and signing
 * out, against a scripted server. A Phone built on a folder is one run of the game, and what it
 * leaves for the next run passes through that folder: a second Phone on the same folder is a
 * restart, one on another folder another device. Replies must be scripted before the call that
 * asks for them, and phone.Wait comes before the checks that depend on an answer.
 */
#include "account/identity/vel_passport_service.h"
#include "account/sign_in/providers.h"
#include "account_fixture.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "support/analytics_files.h"

namespace tessaly::account {
namespace {

constexpr char kGetId[] = "/api/v2/passport/get-vel-id";

using IdentityTest = AccountTest;
using SignInTest = AccountTest;

// Matches on any part of the name, so first_time_open passes along with app_open and app_close,
// and the tests need not list a run's other events.
std::vector<std::string> SessionEvents() {
  std::vector<std::string> names = test::EventNames();
  std::erase_if(names, [](const std::string& name) { return !Contains(name, "open") && !Contains(name, "close"); });
  return names;
}

// Both runs share the folder and the server. The second must find the id and the user on the disk,
// so the request count stays at one across the two.
TEST_F(IdentityTest, TheIdIsAskedForOnceAndEachRunReportsTheOneBefore) {
  std::string id, user;
  {
    Phone phone(first, server.Address());
    id = VelPassportService::Instance()->VEL_ID;
    user = AuthSdk::Instance().CurrentUser()->userId;
    // Compares the body just up to the value of appsflyerId. Doubled braces are literal ones for
    // fmt::format, and {0} puts the same advertising id into velDeviceId and gaid.
    EXPECT_THAT(
        server.Requests(kGetId).at(0).body,
        testing::StartsWith(fmt::format(R"({{"velId":"","social":{{"socialToken":"","socialPlatform":""}},"ids":)"
                                        R"({{"velDeviceId":"{0}","idfa":"","gaid":"{0}","idfv":"",)"
                                        R"("firebaseUserPseudoId":"","appsflyerId":)",
                                        Device::AdvertisingId())));
    // A player who has not signed in is nobody to the record.
    EXPECT_EQ(Record().facebook_id, "");
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(phone.Online().IsULSInitialized && !phone.Online().IsLogined());
    EXPECT_THAT(SessionEvents(), ElementsAre("app_open", "first_time_open"));
    // The marker 17 is written after the pause, so that whatever the pause stores can't replace
    // it. Finding it in app_close below shows that the event takes its session from the
    // preferences.
    Engine::Current().SetPaused(true);
    // The headless clock starts every run in the same second.
    Preferences::SetString("vel_last_session_id", "17");
  }
  Phone phone(first, server.Address());
  EXPECT_EQ(server.Requests(kGetId).size(), 1u);
  EXPECT_EQ(std::pair(VelPassportService::Instance()->VEL_ID, AuthSdk::Instance().CurrentUser()->userId),
            std::pair(id, user));
  EXPECT_THAT(SessionEvents(), ElementsAre("app_open", "first_time_open", "app_close", "app_open"));
  EXPECT_THAT(test::EventParameters("app_close"), HasSubstr(R"("session_id":"17","timestamp_micros":17417808)"));
}

// A failure must not cost the player his id. After a body that isn't JSON and after a status of
// 500, the service and the record still hold the old id, while the stored mapping is gone.
TEST_F(IdentityTest, AFailedRequestKeepsTheKnownIdAndDropsTheCache) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Clara");
  const std::string id = Record().facebook_id;
  for (const HttpReply& reply : {HttpReply::Json("<html>"), HttpReply::Json("", 500)}) {
    // Put back on each pass, so that its absence afterwards is the work of this failure and not of
    // the one before.
    Preferences::SetString("VEL_ID_GENERATE_MAPPING", id);
    server.On(kGetId).Reply(reply);
    VelPassportService::Instance()->LoginWithGoogle("token");
    phone.Wait();
    EXPECT_EQ(phone.log.TakeErrors("Get VelId Fail"), 1);
    EXPECT_EQ(std::pair(VelPassportService::Instance()->VEL_ID, Record().facebook_id), std::pair(id, id));
    EXPECT_FALSE(Preferences::HasKey("VEL_ID_GENERATE_MAPPING"));
  }
  phone.log.TakeErrors("");  // The error body of the failed request has an empty message.
}

// A well-formed reply with an empty id is no failure: it replaces the id in the service, which the
// failed requests of the test above leave alone.
TEST_F(IdentityTest, AReplyWithoutAnIdEmptiesTheIdAndTheNextIdIsAnnounced) {
  Phone phone(first, server.Address());
  VelPassportService& passport = *VelPassportService::Instance();
  std::vector<std::pair<std::string, std::string>> announced;
  passport.OnChanged.Add(
      Unowned([&](const std::string& id, const std::string& error) { announced.emplace_back(id, error); }));

  server.On(kGetId).Reply(HttpReply::Json(R"({"data":{"velId":""}})"));
  passport.LoginWithGoogle("token");
  phone.Wait();
  EXPECT_EQ(passport.VEL_ID, "");
  // Nothing is announced for the empty id. The listeners hear of that reply once there is an id to
  // give, so two announcements follow the second one.
  EXPECT_THAT(announced, IsEmpty());

  server.On(kGetId).Reply(HttpReply::Json(R"({"data":{"velId":"later"}})"));
  passport.LoginWithGoogle("token");
  phone.Wait();
  EXPECT_EQ(passport.VEL_ID, "later");
  // The routines of both replies were waiting for it.
  EXPECT_THAT(announced, ElementsAre(std::pair("later", ""), std::pair("later", "")));
  EXPECT_EQ(Preferences::GetString("VEL_ID_GENERATE_MAPPING"), "later");
}

TEST(Identity, LanguagesAndNonces) {
  using LanguageHelper::Get2LetterISOCodeFromSystemLanguage;
  EXPECT_EQ(Get2LetterISOCodeFromSystemLanguage(SystemLanguage::Belarusian), "BY");
  EXPECT_EQ(Get2LetterISOCodeFromSystemLanguage(SystemLanguage::Vietnamese), "VI");
  EXPECT_EQ(Get2LetterISOCodeFromSystemLanguage(SystemLanguage::Unknown), "EN");
  EXPECT_EQ(Get2LetterISOCodeFromSystemLanguage(SystemLanguage(-1)), "EN");
  // The pattern below admits 64 characters and leaves out the capital W. If W were drawn as often
  // as the others, the chance that 2000 characters miss it would be (64/65)^2000, practically
  // nothing.
  const std::string nonce = AppleProvider::GenerateRandomString(2000);
  EXPECT_EQ(nonce.size(), 2000u);
  EXPECT_THAT(nonce, testing::MatchesRegex("[0-9A-VX-Za-z._-]+"));
  EXPECT_THROW(AppleProvider::GenerateRandomString(0), Error);
}

// Create on the first device links the social account to the player already there; Enter on the
// second replaces that device's own player with the linked one. Apple's pass runs as iOS, because
// the provider refuses the default platform.
TEST_F(SignInTest, EveryProviderLinksOnOneDeviceAndSwitchesOnAnother) {
  for (const Provider provider : {Provider::Facebook, Provider::Google, Provider::Apple}) {
    const std::string name = "Clara " + EnumName(provider);
    const account::Setup setup{.settings = provider == Provider::Apple ? R"("app":{"platform":"iOS"})" : ""};
    const test::TempFolder one, other;
    std::string id, user;
    {
      Phone phone(one, server.Address(), setup);
      // A link keeps the player id that the device had before.
      id = VelPassportService::Instance()->VEL_ID;
      user = AuthSdk::Instance().CurrentUser()->userId;
      phone.SignIn("Create", name, provider);
      EXPECT_EQ(phone.Heard(MessageBusType::FacebookLoginSuccessed), 1);
      EXPECT_EQ(std::pair(Record().facebook_id, AuthSdk::Instance().CurrentUser()->userId), std::pair(id, user));
    }
    Phone phone(other, server.Address(), setup);
    phone.SignIn("Enter", name, provider);
    EXPECT_TRUE(phone.Online().IsLogined());
    EXPECT_EQ(std::tuple(Record().facebook_id, Record().facebook_name, AuthSdk::Instance().CurrentUser()->userId),
              std::tuple(id, name, user));
    EXPECT_THAT(Record().photoUrl, HasSubstr("/picture"));
    EXPECT_EQ(phone.Heard(MessageBusType::FacebookLoginFailed), 0);
  }
}

// The id of the account switched to has to reach the disk during the sign-in itself. The folder is
// copied while the game still runs, and a third phone starts from the copy.
TEST_F(SignInTest, AnAccountSwitchedToKeepsItsPlayerIdThroughACrash) {
  std::string id;
  {
    Phone phone(first, server.Address());
    phone.SignIn("Create", "Clara");
    id = Record().facebook_id;
  }
  const test::TempFolder crashed;
  {
    Phone phone(second, server.Address());
    // A pause writes the device's own player id to the disk.
    Engine::Current().SetPaused(true);
    // Resumed before the sign-in, so the disk holds the device's old id when the switch begins and
    // no later pause writes the new one.
    Engine::Current().SetPaused(false);
    phone.SignIn("Enter", "Clara");
    ASSERT_EQ(Record().facebook_id, id);
    // What the disk holds if the game dies now, before any pause or quit.
    for (const auto& entry : std::filesystem::directory_iterator(second.Path())) {
      if (entry.path().filename() == "logs") continue;
      std::filesystem::copy(entry.path(), crashed.Path() / entry.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
  }
  Phone phone(crashed, server.Address());
  EXPECT_EQ(std::pair(VelPassportService::Instance()->VEL_ID, Record().facebook_id), std::pair(id, id));
  EXPECT_EQ(*phone.LogInToCloud(), "success");
}

TEST_F(SignInTest, TheLoginLastsUntilTheSignOutAndNoSecretIsLeftInTheClear) {
  std::string id, token;
  {
    Phone phone(first, server.Address());
    // The text is split at the comma and the empty piece after it is kept, hence the two
    // permissions expected below.
    state::RemoteConfigs().user_permission = "email,";
    phone.SignIn("Create", "Clara");
    EXPECT_THAT(SocialSdk::Instance().Permissions(), ElementsAre("email", ""));
    id = Record().facebook_id;
    token = SocialSdk::Instance().CurrentAccessToken()->token;
    EXPECT_THAT(FacebookProvider::GetAvatarString(), testing::EndsWith("/picture?width=400&access_token=" + token));
    phone.LogInToCloud();
  }
  // The first phone is gone by now, so the search includes what was written on the way out. It
  // looks through all subfolders for the plain bytes of the access token and of the password.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(first.Path())) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes(AsText(ReadFile(entry.path()).value()));
    EXPECT_FALSE(Contains(bytes, token) || Contains(bytes, "open sesame")) << entry.path();
  }
  Phone phone(first, server.Address());
  EXPECT_TRUE(phone.Online().IsLogined() && IsLoginedFacebook());

  FirebaseAuthService::Instance()->SignOut();
  phone.Wait();
  phone.CheckLooks("sign_out");
  phone.ui.Tap("No, I'll be back");
  EXPECT_FALSE(phone.Online().IsLogined() || IsLoginedFacebook());
  EXPECT_EQ(Record().facebook_name + Record().facebook_id, "");
}

// The sign-in is refused several times and then dismissed with Back. A popup and the loading
// indicator are put up first, so that a Back that reaches too far, or an indicator left behind,
// shows in the last checks.
TEST_F(SignInTest, TheDialogExplainsRefusalsAndLeavesTheGameUsable) {
  Phone phone(first, server.Address());
  const std::string record = ToJson(Record());
  ui::UIHost::Instance()->ShowPopup("Beneath", "", "OK");
  ui::UIHost::Loading()->Show();
  phone.Online().LoginProvider(Provider::Facebook, "test");

  phone.AnswerDialog("Enter", "Nobody");
  EXPECT_EQ(phone.ui.TextOf("Problem"), "The name or the password is wrong.");
  phone.AnswerDialog("Create", "Clara", "abc");
  EXPECT_THAT(phone.ui.TextOf("Problem"), HasSubstr("at least 6"));
  phone.CheckLooks("sign_in", [&] { phone.AnswerDialog("Create", "Clara", "abc"); });
  // Two answers for the two passes below: valid JSON that is not an object, then none at all. The
  // first is judged with no time added, the second after 16 seconds, by which the request has
  // given up. The player reads the same message for both.
  server.On("/accounts/login").Json("[1]").Silence();
  for (const float seconds : {0, 16}) {
    phone.AnswerDialog("Enter", "Clara");
    phone.host.Advance(seconds);
    EXPECT_THAT(phone.ui.TextOf("Problem"), HasSubstr("isn't answering"));
  }
  // The game stands still under the dialog. Once Back has closed it, the scale must be 1 again.
  EXPECT_EQ(Time::Scale(), 0);

  phone.host.PressKey(Key::Back);
  phone.Wait();
  EXPECT_EQ(phone.log.TakeErrors("User has not logged in yet."), 1);
  EXPECT_EQ(phone.Heard(MessageBusType::FacebookLoginFailed), 1);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(phone.ui.CanTap("OK")) << "Back belongs to the sign-in dialog alone, and the indicator must go";
  EXPECT_EQ(ToJson(Record()), record);
}

// The rows make a login fail in different ways, before or after the dialog, and all must end
// alike: one failure message, no indicator left and nobody signed in.
TEST_F(SignInTest, EveryFailedAttemptIsReportedOnce) {
  const struct {
    Provider provider;
    const char* settings;
    bool reachesDialog;
    const char* error;
  } cases[] = {
      {Provider::Firebase, "", false, nullptr},
      {Provider::Facebook, R"("services":{"unavailable":true})", false, "FirbaseAuthService cannot start"},
      {Provider::Apple, "", false, "Unsupported platform."},
      {Provider::Apple, R"("app":{"platform":"iOS"},"signIn":{"force":{"apple":"fail"}})", false, "Apple failed."},
      {Provider::Google, R"("signIn":{"force":{"google":"cancel"}})", false, "Cancel to link with Google"},
      {Provider::Google, R"("signIn":{"force":{"link":"cancel","credential":"cancel"}})", true, "Login was canceled"},
      {Provider::Facebook, R"("signIn":{"force":{"link":"fail","credential":"fail"}})", true, "already exists"},
  };
  // Counted up just by the rows that reach the dialog, which therefore create Player 1 and Player
  // 2. With one name for both, the second could fail because the first has taken it.
  int accounts = 0;
  for (const auto& attempt : cases) {
    SCOPED_TRACE(attempt.settings);
    const test::TempFolder folder;
    Phone phone(folder, server.Address(), {.settings = attempt.settings});
    ui::UIHost::Loading()->Show();
    phone.Online().LoginProvider(attempt.provider, "test");
    attempt.reachesDialog ? phone.AnswerDialog("Create", fmt::format("Player {}", ++accounts)) : phone.Wait();
    EXPECT_EQ(phone.Heard(MessageBusType::FacebookLoginFailed), 1);
    EXPECT_FALSE(phone.IsCovered() || phone.Online().IsLogined());
    EXPECT_TRUE(!attempt.error || phone.log.Saw(attempt.error));
    phone.log.TakeErrors();
  }
}

TEST_F(SignInTest, TheHubsOtherWaysOutTakeTheIndicatorDownAndAnAmazonLoginSendsNothing) {
  Phone phone(first, server.Address());
  FirebaseAuthService& hub = *FirebaseAuthService::Instance();
  ui::UIHost::Loading()->Show();
  hub.DoesNotWorkOnEditor();
  phone.Wait();
  EXPECT_EQ(phone.Heard(MessageBusType::FacebookLoginFailed), 1);
  EXPECT_TRUE(phone.log.Saw("Does not work on editor"));
  EXPECT_FALSE(phone.IsCovered());

  ui::UIHost::Loading()->Show();
  hub.OnLinkNoButtonClick();
  EXPECT_FALSE(phone.IsCovered());

  // Start-up has already asked for an id, so the later count is compared with this one and not
  // with zero.
  const size_t asked = server.Requests(kGetId).size();
  VelPassportService::Instance()->LoginWithAmazon("token");
  phone.Wait();
  EXPECT_EQ(phone.log.TakeErrors("Not implemented yet"), 1);
  EXPECT_EQ(server.Requests(kGetId).size(), asked);
}

// The link is answered with a 502, as when the work is done but the reply is lost. The sign-in
// then finds an account that belongs to this same user, and the player ends up signed in under its
// name with one logged error.
TEST_F(SignInTest, ALinkWhoseReplyIsLostStillEndsSignedIn) {
  Phone phone(first, server.Address());
  const std::string user = AuthSdk::Instance().CurrentUser()->userId;
  server.On("/accounts/link").Status(502);
  server.On("/accounts/sign-in").Json(fmt::format(R"({{"id":"7","name":"Clara","userId":"{}"}})", user));
  phone.SignIn("Create", "Clara");
  EXPECT_EQ(phone.log.TakeErrors("LinkWithFB encountered an error"), 1);
  EXPECT_EQ(Record().facebook_name, "Clara");
}

TEST_F(SignInTest, TheSocialNetworksOwnLoginSurvivesTheNextAnonymousSignIn) {
  for (const int uls : {0, 1}) {
    const test::TempFolder folder;
    // The number keeps the two accounts apart on the shared server, and the space is where the
    // first name ends: "Clara Wieck0" yields "Clara".
    const std::string name = fmt::format("Clara Wieck{}", uls);
    std::string id;
    {
      Phone phone(folder, server.Address(), {uls});
      int calls = 0;
      phone.Online().LoginFacebook({&phone, [&] { ++calls; }});
      phone.AnswerDialog("Create", name);
      id = SocialSdk::Instance().CurrentAccessToken()->id;
      EXPECT_EQ(std::tuple(calls, Record().ruby, Record().facebook_firstName), std::tuple(1, 30, "Clara"));
    }
    Phone phone(folder, server.Address(), {uls});
    EXPECT_EQ(std::pair(Record().facebook_id, Record().facebook_name), std::pair(id, name));
    EXPECT_EQ(*phone.LogInToCloud(), "success");
  }
}

TEST_F(SignInTest, AnAppleUserIsForgottenOnceRevokedOrUnknown) {
  Phone phone(first, server.Address(), {.settings = R"("app":{"platform":"iOS"})"});
  phone.SignIn("Create", "Clara", Provider::Apple);
  const std::string user = Preferences::GetString(AppleProvider::AppleUserIdKey);
  // Stores the id, lets a fresh provider update once and tells whether the id is still there. It
  // has to be written on each call, because a rejected id is deleted: after the stranger, the real
  // one must be put back before it can be tested again.
  const auto isKept = [](const std::string& stored) {
    Preferences::SetString(AppleProvider::AppleUserIdKey, stored);
    AppleProvider().Update();
    return Preferences::HasKey(AppleProvider::AppleUserIdKey);
  };
  EXPECT_EQ(Preferences::GetString("appleName"), "Clara");
  EXPECT_TRUE(isKept(user));
  EXPECT_FALSE(isKept("a stranger"));
  // The user kept a moment ago is dropped once the clock stands in 2999, so the verdict depends on
  // the time and not on the id alone.
  phone.host.SetUtcMicroseconds(DateTime(2999, 1, 1, 0, 0, 0, DateTime::Zone::Utc).UnixMicroseconds());
  EXPECT_FALSE(isKept(user));
  EXPECT_TRUE(phone.log.Saw("Received revoked callback"));
}

TEST_F(SignInTest, TheFullAppleSignInLinksWhicheverOperationAskedForIt) {
  Phone phone(first, server.Address(), {.settings = R"("app":{"platform":"iOS"})"});
  AppleProvider apple;
  std::vector<std::string> outcomes;
  for (IAuthProvider::Outcome* event : {&apple.OnLinkSuccess, &apple.OnSignInSuccess, &apple.OnSignInFail}) {
    // The other two events share a label, since either would be wrong here and break the
    // comparison with the single "linked".
    const std::string name = event == &apple.OnLinkSuccess ? "linked" : "signed in or failed";
    event->Add(Unowned([&outcomes, name](IAuthProvider&, const std::string&) { outcomes.push_back(name); }));
  }
  // The hub drives its own provider's answers; this one is driven here.
  const auto step = [&] {
    // The comma puts both calls into the loop: a frame of the host, then the provider's update, 60
    // times over.
    for (int frame = 0; frame < 60; ++frame) phone.host.Step(), apple.Update();
  };
  // No Apple account is known yet, so the quick login fails and the full one asks.
  apple.SignInAndReplaceData();
  step();
  phone.ui.Type("NameField", "Clara");
  phone.ui.Type("PasswordField", "open sesame");
  phone.ui.Tap("Create");
  step();
  EXPECT_THAT(outcomes, ElementsAre("linked"));
  EXPECT_TRUE(phone.log.Saw("LinkWithApple completed."));
}

}  // namespace
}  // namespace tessaly::account
