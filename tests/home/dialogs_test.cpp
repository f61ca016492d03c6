// The rating, sign-in, profile and language dialogs.
#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "home/dialogs/ui_game_play_loading.h"
#include "home/dialogs/ui_user_profile.h"
#include "home/intro_fixture.h"
#include "platform/storage/preferences.h"
#include "player/player_data_service.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using player::Record;
using state::Configs;
using state::RemoteConfigs;
using test::AtHome;
using testing::ElementsAre;
using testing::IsEmpty;

// Opens the home screen's dialogs in a running game, works them by taps and typed text, and checks
// what they leave behind: changes to the player's record and settings, addresses handed to the
// host, and labels and pictures on screen. Settings come in as JSON at the start or are changed in
// the shared configuration before a dialog opens. Expected log errors are taken out of the log
// along the way.
constexpr char kRating[] = "UIRatingPopup";
constexpr char kSignIn[] = "UIRecommendLoginFacebook";
constexpr char kProfile[] = "UIUserProfile";

// A sign-in that ends, fails or is cancelled must lift this cover, or the player could not go on.
bool IsCovered() { return ui::UIHost::Loading()->isLoading; }

// The account form must already be open, so call this after pressing a sign-in button. The wait is
// longer than that of Press because the sign-in has to finish as well as the animation.
void CreateAccount(AtHome& game, std::string_view name) {
  game.ui.Type("NameField", name);
  game.ui.Type("PasswordField", "open sesame");
  game.ui.Tap("Create");
  game.host.Advance(2.5f);
}

/// The social network's replies are logged as errors, good ones included.
void AcceptSocialReplies(AtHome& game) {
  game.log.TakeErrors("Friends:");
  game.log.TakeErrors("CallbackGetInformation:");
}

TEST(Rating, HighGoesToTheStoreAndLowToAnEscapedMail) {
  // The feedback address contains "?" and "=", which would begin the query of a mailto link. They
  // must arrive as %3F and %3D, so that the text stays part of the recipient; the "@" is kept.
  AtHome game(R"({"gameConfig": {"RatingURL": "https://store.example/keys", "emailFeedback": "a?bcc=x@example.org"}})");
  const std::string mail =
      "mailto:a%3Fbcc%3Dx@example.org?subject=Feedback for Tessaly Keys"
      "&body=Give us your feedback to improve our game!";
  game.Open(kRating);
  // Closing the dialog does not count as rating, so the record stays unmarked.
  game.Press("UIRatingPopup/Close");
  EXPECT_FALSE(Record().isRateUs);

  // The empty star stands for a dialog nobody touched, which offers the mail just as three stars
  // do. Four stars is the lowest rating here that leads to the store.
  for (const auto& [star, button] :
       {std::pair("", "Send feedback"), {"Star3", "Send feedback"}, {"Star4", "Rate us"}}) {
    game.Open(kRating);
    if (*star) game.Press(fmt::format("UIRatingPopup/{}", star));
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
    game.Look("rating");
    game.Press(button);
    EXPECT_TRUE(Record().isRateUs);
    EXPECT_FALSE(game.IsOpen(kRating));
  }
  // Addresses are kept in the order of opening: two mails from the first two rounds, then the
  // store.
  EXPECT_THAT(game.host.OpenedAddresses(), ElementsAre(mail, mail, "https://store.example/keys"));
}

TEST(Rating, TheStorePageIsTheOneOfTheShowAndAnEmptyOneIsReadAgainOnTheTap) {
  AtHome game(R"({"gameConfig": {"RatingURL": "https://store.example/a"}})");
  game.Open(kRating);
  game.Press("UIRatingPopup/Star5");
  // The dialog took address "a" when it was shown, so this later change to "b" must not affect the
  // tap.
  Configs().RatingURL = "https://store.example/b";
  game.Press("Rate us");

  // Nothing usable is there when the dialog is shown, so the tap reads the setting again and finds
  // "c".
  Configs().RatingURL = "";
  game.Open(kRating);
  Configs().RatingURL = "https://store.example/c";
  game.Press("UIRatingPopup/Star5");
  game.Press("Rate us");
  EXPECT_THAT(game.host.OpenedAddresses(), ElementsAre("https://store.example/a", "https://store.example/c"));
}

TEST(Rating, WithoutAFeedbackAddressTheMailOpensUnaddressedButAFileNever) {
  AtHome game;
  game.Open(kRating);
  game.Press("Send feedback");
  EXPECT_TRUE(Record().isRateUs);

  // Set before the dialog opens, since that is when the address is read. The tap must open
  // nothing, which is why the final list holds only the mail from the first half.
  Configs().RatingURL = "file:///etc/passwd";
  game.Open(kRating);
  game.Press("UIRatingPopup/Star5");
  game.Press("Rate");
  EXPECT_THAT(game.host.OpenedAddresses(), ElementsAre("mailto:?subject=Feedback for Tessaly Keys"
                                                       "&body=Give us your feedback to improve our game!"));
}

TEST(SignInPrompt, OffersTheButtonsOfTheConfiguredWay) {
  AtHome game;
  // Below 1 the prompt offers the social network's own button, above 0 the account service's. The
  // values -1 and 0 must look alike.
  for (const int uls : {-1, 0, 2}) {
    RemoteConfigs().ULS = uls;
    game.Open(kSignIn);
    EXPECT_EQ(game.ui.Sees("SocialLogin"), uls < 1);
    EXPECT_EQ(game.ui.Sees("Google"), uls > 0);
    EXPECT_FALSE(game.ui.Sees("Apple"));
    EXPECT_TRUE(game.ui.Sees("+20"));
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
    game.Look("sign_in");
    game.Press("UIRecommendLoginFacebook/Close");
  }
}

TEST(SignInPrompt, StaysUsableAfterACancelAndPaysForANewAccount) {
  AtHome game;
  // The reward is checked as a difference from this starting amount, so the test does not depend
  // on what a new player owns.
  const int diamonds = Record().ruby;
  game.Open(kSignIn);
  game.Press("Facebook");
  // Back cancels the sign-in, not the prompt: the cover has to go and the same button must work
  // again below.
  game.host.PressKey(Key::Back);
  game.host.Advance(0.8f);
  EXPECT_FALSE(IsCovered());
  game.log.TakeErrors("User has not logged in yet.");

  game.Press("Facebook");
  CreateAccount(game, "Clara");
  EXPECT_FALSE(game.IsOpen(kSignIn) || IsCovered());
  // The sign-in leaves the cloud alone; the first ranking asked for logs in there and pays.
  EXPECT_FALSE(account::OnlineService::Instance()->IsLoginParseSucessed);
  EXPECT_EQ(Record().ruby, diamonds);
  // Asking for the friend ranking triggers the cloud login, and only that login adds the 20
  // diamonds the prompt promised.
  account::OnlineService::Instance()->InitFriendRanking();
  game.host.Advance(1);
  EXPECT_EQ(Record().ruby, diamonds + 20);

  game.Open(kSignIn);
  // With an account in place the button just closes the prompt, without a form or a lasting cover.
  game.Press("Google");
  EXPECT_FALSE(game.IsOpen(kSignIn) || IsCovered() || game.ui.Sees("NameField")) << "signed in already";
  AcceptSocialReplies(game);
}

TEST(Profile, SignsInAndOutByEitherWay) {
  // The social network's own sign-in logs in to the cloud and so brings the friends; the account service's does not,
  // and nothing has asked for them yet, so the player is in no ranking.
  for (const auto& [uls, button, rank] : {std::tuple(0, "SocialLogin", "1"), {1, "Facebook", "0"}}) {
    // Both ways must begin as a guest. A process of its own keeps the account and the singletons
    // of one round out of the next.
    test::InOwnProcess([&] {
      // After fmt has halved the doubled braces, the first round reads {"servers":
      // {"remoteConfig": {"ULS": 0}}}.
      AtHome game(fmt::format(R"({{"servers": {{"remoteConfig": {{"ULS": {}}}}}}})", uls));
      game.Press("Profile");
      EXPECT_EQ(game.ui.TextOf("UIUserProfile/PlayerName"), "Guest");
      EXPECT_EQ(game.ui.TextOf("UIUserProfile/Rank"), "...") << "a guest has no friend rank";
      const Ref<Image> avatar = game.ui.Find("UIUserProfile/Avatar")->Get<Image>();
      // Kept for comparison: the picture must differ from it after the sign-in and be the very
      // same sprite again after the logout.
      const auto guestPicture = avatar->sprite;
      const Ref<Image> topBar = game.ui.Find("TopBar/Avatar")->Get<Image>();
      const auto topBarGuest = topBar->sprite;

      game.Press("Login");
      game.Press(button);
      CreateAccount(game, "Clara");
      game.Press("Profile");
      EXPECT_EQ(game.ui.TextOf("UIUserProfile/PlayerName"), "Clara");
      EXPECT_EQ(game.ui.TextOf("UIUserProfile/Rank"), rank);
      game.log.TakeErrors("Error to find Your Rank");
      EXPECT_NE(avatar->sprite, guestPicture);
      EXPECT_NE(topBar->sprite, topBarGuest);
      game.Look("profile_signed_in");

      // A plain Tap, without the pause of Press: the dialog must show the guest at once, whereas
      // the top bar is given another second.
      game.ui.Tap("Logout");
      EXPECT_EQ(game.ui.TextOf("UIUserProfile/PlayerName"), "Guest");
      EXPECT_EQ(avatar->sprite, guestPicture);
      game.host.Advance(1);
      EXPECT_EQ(topBar->sprite, topBarGuest);
      EXPECT_FALSE(IsCovered());
      AcceptSocialReplies(game);
    });
  }
}

TEST(Profile, HidesWhatIsSwitchedOff) {
  AtHome game(R"({"links": {"privacy": "https://example.org/privacy"}})");
  RemoteConfigs().ULS = 0;
  // This switch removes the Login row although ULS still names a way to sign in. It is set before
  // the profile opens.
  RemoteConfigs().show_facebook_login = false;
  game.Press("Profile");
  EXPECT_FALSE(game.ui.Sees("Login"));
  EXPECT_TRUE(game.ui.Sees("Terms")) << "though it has no address";
  game.Press("Privacy");
  EXPECT_THAT(game.host.OpenedAddresses(), ElementsAre("https://example.org/privacy"));
}

TEST(Profile, ItsRowsDoWhatTheySay) {
  AtHome game(R"({"links": {"terms": "https://example.org/terms", "privacy": "https://example.org/privacy"}})");
  const auto service = player::PlayerDataService::Instance();
  service->SetPlayerSong({.id = 2, .star = 3, .crown = 1, .difficultyStar = {3, 0, 0, 0}});
  service->SetPlayerSong({.id = 3, .star = 2, .difficultyStar = {2, 0, 0, 0}});
  game.Press("Profile");
  // The two songs have 3 and 2 stars, yet the count reads 2 and not their sum of 5.
  EXPECT_EQ(game.ui.TextOf("StarCount"), "2");
  EXPECT_EQ(game.ui.TextOf("CrownCount"), "1");
  EXPECT_TRUE(game.ui.Sees("Game Version: " + state::GameManager::build_version));
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Look("profile");

  // The order of this list is the order in which taps must step through the settings, ending at
  // OFF.
  for (const auto state :
       {state::HapticState::ON, state::HapticState::ALWAYS, state::HapticState::PERFECT, state::HapticState::OFF}) {
    game.ui.Tap("Vibration");
    EXPECT_EQ(Configs().hapticState, state);
  }

  int taps = 0;
  // The event belongs to the class and not to the open dialog, so the test can listen without
  // looking up the screen.
  UIUserProfile::GMButtonTapped().Add(&game.log, [&] { ++taps; });
  game.ui.Tap("GMButton");
  EXPECT_EQ(taps, 1);

  game.Press("Upload");
  EXPECT_TRUE(game.ui.Sees("Your own songs"));
  game.Press("OK");
  game.Press("UIUserProfile/DailyReward");
  EXPECT_TRUE(game.IsOpen("UIDailyReward"));
}

TEST(Profile, ALanguageChangeRelabelsWhatIsOpen) {
  AtHome game;
  game.Press("Profile");
  game.Press("UIUserProfile/Language");
  game.Press("Languages/Spanish");
  // Picking a language closes its dialog but leaves the profile open beneath, whose title must
  // change without being reopened.
  EXPECT_FALSE(game.IsOpen("UIPopupChangeLanguage"));
  EXPECT_TRUE(game.IsOpen(kProfile) && game.ui.Sees("Perfil") && game.ui.Sees("Guest"));

  game.Press("UIUserProfile/Language");
  game.Look("language");
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  EXPECT_EQ(game.ui.Find("Languages")->ChildCount(), 3);
  EXPECT_TRUE(game.ui.Sees("Spanish/Mark"));
  EXPECT_FALSE(game.ui.Sees("English/Mark"));
  // Text() gives the raw string with its bold tag for the chosen language, while the list of texts
  // below has the plain name.
  EXPECT_EQ(game.ui.Find("Spanish/Name")->Get<Label>()->Text(), "<b>Spanish</b>");
  EXPECT_THAT(game.ui.Texts(game.ui.Find("Languages")), ElementsAre("English", "Vietnamese", "Spanish"))
      << "each language under the name of its column in the table";
  game.Press("Languages/Vietnamese");
  game.Press("UIUserProfile/Language");
  EXPECT_TRUE(game.ui.Sees("Vietnamese/Mark"));
}

TEST(GamePlayLoading, ShowsItsProgress) {
  AtHome game;
  ui::UIHost::Instance()->ShowScreen<UIGamePlayLoading>();
  game.Settle();
  // The progress is a fraction from 0 to 1, not a percentage. The screen must be shown first,
  // because the call goes to its handler.
  ui::UIHost::Instance()->GetHandler<UIGamePlayLoading>()->SetPercent(0.6f);
  game.host.Advance(1);
  EXPECT_FLOAT_EQ(game.ui.Find("UIGamePlayLoading/Fill")->Get<Image>()->fillAmount, 0.6f);
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Look("loading");
}

}  // namespace
}  // namespace tessaly::home
