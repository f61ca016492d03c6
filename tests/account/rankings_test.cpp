/*
 * Checks the friend, global and song rankings, from the sorting of rows in memory up to the
 * screens that show them. Most tests start a phone on a loopback server, sign in, and compare the
 * lists on screen with the results that were played. Scripted replies are used up in order, one
 * per request, and PassOn then hands the path back to the server's own handler, so the order of
 * attempts decides which failure is met. Request counts and posted messages show whether a ranking
 * was fetched again or taken from what the phone already had.
 */
#include "account/rankings/leader_board_home_pane.h"
#include "account/rankings/ui_leader_board.h"
#include "account/rankings/ui_song_leader_board_popup.h"
#include "account_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/storage/preferences.h"

namespace tessaly::account {
namespace {

constexpr char kFriends[] = "/functions/QueryLevelRankFriendsInParse";
constexpr char kGlobal[] = "/functions/GetGlobalRanking";

class RankingsTest : public AccountTest {
 protected:
  // The interval is static and outlives a test, so one that shortens it would speed up reloads in
  // the tests after it.
  ~RankingsTest() override { OnlineService::INTERVAL_TIME_RELOAD_FRIEND = 900; }

  /// Leaves Clara on the server, with a crown in song 2.
  void AddRival() {
    // The rival's phone has its own folder and is gone on return, before the test starts its phone
    // on the other one.
    Phone phone(second, server.Address());
    phone.SignIn("Create", "Clara");
    phone.LogInToCloud();
    phone.Play(2, 300, 3, 1);
  }
};

std::vector<std::string> NamesOn(AllSongRanking& boards, int songId) {
  std::vector<std::string> names;
  for (const InfoPlayerInSong& row : boards.GetListPlayerBySongId(songId)) names.push_back(row.player_name);
  return names;
}

/// The pictures in a list that came from the server.
int DownloadedPictures(const Node& list) {
  // A sprite without a name counts as downloaded. Pictures on hidden or disabled nodes are left
  // out.
  return std::ranges::count_if(list.GetAllInChildren<Image>(), [](const Ref<Image>& image) {
    return image->IsActiveAndEnabled() && image->sprite && image->sprite->name.empty();
  });
}

TEST(SongBoards, RowsGoByCrownsStarsScoreAndName) {
  AllSongRanking boards;
  EXPECT_TRUE(boards.AddorUpdateMeScore(1, {"me", "me", 3, 0, 90}));
  InfoInASong& board = boards.dicSong.at(1);
  for (const InfoPlayerInSong& row : std::vector<InfoPlayerInSong>{{"1", "Zoe", 3, 1, 50},
                                                                   {"2", "adam", 3, 1, 50},
                                                                   {"3", "Crowns", 0, 2, 1},
                                                                   {"4", "Score", 3, 1, 51},
                                                                   {"5", "Never", 3, 3, -1}}) {
    board.AddOrUpdatePlayer(row);
  }
  // Two crowns beat three stars, and 51 points beat 50. The tie at 50 goes by name regardless of
  // case, as plain byte order would put Zoe before adam. A score of -1 keeps Never off the board.
  EXPECT_THAT(NamesOn(boards, 1), ElementsAre("Crowns", "Score", "adam", "Zoe", "me"));
  // A friend's row takes the name, crowns and stars; the score stays as the board had it.
  board.AddOrUpdatePlayer({"1", "Zoé", 3, 1, 60});
  // Had the 60 been taken, Zoé would have passed Score with its 51.
  EXPECT_THAT(NamesOn(boards, 1), ElementsAre("Crowns", "Score", "adam", "Zoé", "me"));
  board.AddOrUpdatePlayer({"1", "Zoe", 0, 2, 0});
  // Zoe and Crowns now both have two crowns and no stars, so the kept 50 beats 1. The 0 in the new
  // row would have lost.
  EXPECT_THAT(NamesOn(boards, 1), ElementsAre("Zoe", "Crowns", "Score", "adam", "me"));
  EXPECT_EQ(board.listPlayer.at(0).score, 50);

  // An equal result is no improvement and gives false. In the next call the extra crown is one,
  // although stars and score are lower.
  EXPECT_FALSE(boards.AddorUpdateMeScore(1, {"me", "me", 3, 0, 90}));
  EXPECT_TRUE(boards.AddorUpdateMeScore(1, {"me", "me", 1, 2, 10}));
  const InfoPlayerInSong& me = board.listPlayer.at(board.rankMe);
  // Crowns and stars are replaced together, so the stars fall from 3 to 1, while the score keeps
  // its best, 90. That one star puts the player ahead of Zoe, at index 0.
  EXPECT_EQ(std::tuple(board.rankMe, me.crown, me.star, me.score), std::tuple(0, 2, 1, 90));
  EXPECT_THAT(NamesOn(boards, 9), IsEmpty());

  // Friend b holds the largest 32-bit int, so adding to it in that width would overflow.
  boards.dicFriend = {{"a", {{}, "a", "", 60, 400, 0}}, {"b", {{}, "b", "", 3, 50, INT32_MAX}}};
  EXPECT_EQ(boards.GetFriendInIndexRank(1)->id, "b");
  // Place 3 lies beyond the two friends and gives nothing.
  EXPECT_FALSE(boards.GetFriendInIndexRank(3));
}

TEST_F(RankingsTest, TwoAccountsSeeEachOtherOnEveryBoard) {
  AddRival();
  Phone phone(first, server.Address());
  // The tag in the name must reach the screen as typed and not be read as markup.
  phone.SignIn("Create", "Robert <b>");
  phone.LogInToCloud();
  phone.Play(2, 450, 2, 0);
  phone.Online().InitFriendRanking();
  phone.Wait();
  // MyRank counts from 1, but a song's rank is an index from 0, with -1 for a song without a
  // result. Clara's crown puts her ahead in both, so the player has 2 and 1.
  EXPECT_EQ(std::tuple(phone.Online().MyRank(), phone.Online().GetRankMeBySong(2), phone.Online().GetRankMeBySong(7)),
            std::tuple(2, 1, -1));
  // The figures counted on the phone must agree with those in the friend list's second row.
  EXPECT_EQ(GetPlayerRankingData().GetSum(), phone.Online().ListFriend.at(1).GetSum());

  phone.Open<UILeaderBoard>();
  for (const char* list : {"FriendList", "GlobalList"}) {
    // The last two texts of a row are crowns and stars. Clara's song had three stars but counts as
    // a crown, so she shows 1 and 0, and Robert shows 0 and 2.
    EXPECT_THAT(phone.ui.Texts(phone.ui.Find(list)),
                ElementsAre("1", "Clara", "Level 1", "1", "0", "2", "Robert <b>", "Level 1", "0", "2"));
    EXPECT_EQ(DownloadedPictures(*phone.ui.Find(list)), 2);
    EXPECT_EQ(phone.ui.TextOf("MyRow/Rank"), "2");
    EXPECT_FALSE(phone.ui.Find("MyRow")->Find("Stars"));
    // The tabs take their titles as the board opens.
    phone.CheckLooks(list, [&phone, list] {
      ui::UIHost::Instance()->HideDialog<UILeaderBoard>();
      phone.Wait();
      phone.Open<UILeaderBoard>();
      // A reopened board starts on the friends' tab, so the global list needs another tap. The
      // string_view makes this compare text and not pointers.
      if (list == std::string_view("GlobalList")) phone.ui.Tap("GlobalTab");
      phone.Wait();
    });
    // The first pass moves on to the global tab; in the second that tab is already open, so Back
    // closes the board.
    phone.ui.Tap(phone.ui.CanTap("GlobalTab") ? "GlobalTab" : "Back");
    phone.Wait();
  }

  phone.Open<UISongLeaderBoardPopup>({2, "Minuet in G"});
  // Among friends Clara's crown beats the higher score, 300 before 450. The global list below goes
  // by score and puts Robert first.
  EXPECT_THAT(phone.ui.Texts(phone.ui.Find("FriendList")),
              ElementsAre("1", "Clara", "1", "300", "2", "Robert <b>", "2", "450"));
  phone.CheckLooks("song_friends");
  for (const char* tab : {"GlobalTab", "FriendTab", "GlobalTab"}) phone.ui.Tap(tab);
  phone.Wait();
  EXPECT_THAT(phone.ui.Texts(phone.ui.Find("GlobalList")),
              ElementsAre("1", "Robert <b>", "Level 1", "450", "2", "Clara", "Level 1", "300"));
  EXPECT_EQ(DownloadedPictures(*phone.ui.Find("GlobalList")), 2);
  // Three quick taps opened the global tab twice, yet the board was requested once.
  EXPECT_EQ(server.Requests("/functions/GetEachSongRanking").size(), 1u);
  phone.CheckLooks("song_global");
}

TEST_F(RankingsTest, AFailedFriendLoadKeepsTheRowsAndIsTriedAgain) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Robert");
  phone.LogInToCloud();
  // Reading a count resets it, so the checks below count from here.
  phone.Heard(MessageBusType::UpdateFriendRanking);
  phone.Online().SetIsNewData();
  // The first two attempts fail at the friends request. The next two get past it and meet the 500
  // and then the 7 where rows belong, which leaves the empty object for the clock's attempt. The
  // one row that stays is the player's own.
  server.On("/graph/me/friends").Status(500).Json("nonsense").PassOn();
  server.On(kFriends).Status(500).Json(R"({"data":7})").Json("{}").PassOn();
  for (int attempt = 0; attempt < 4; ++attempt) {
    phone.Online().InitFriendRanking();
    phone.Wait();
    EXPECT_EQ(phone.Online().ListFriend.size(), 1u);
  }
  phone.log.TakeErrors();
  EXPECT_EQ(phone.Heard(MessageBusType::UpdateFriendRanking), 0);

  // The clock tries again, and is answered without rows: those known stay, and the ranking is current.
  OnlineService::INTERVAL_TIME_RELOAD_FRIEND = 3;
  state::Session().IsGamePlaying = true;
  // Four seconds exceed the interval of 3, but nothing reloads while a song is being played.
  phone.host.Advance(4);
  EXPECT_EQ(phone.Heard(MessageBusType::UpdateFriendRanking), 0);
  state::Session().IsGamePlaying = false;
  phone.host.Advance(7);
  // Seven seconds hold two intervals, but the first reload makes the ranking current and the
  // second finds nothing to do.
  EXPECT_EQ(phone.Heard(MessageBusType::UpdateFriendRanking), 1);
  EXPECT_EQ(phone.Online().ListFriend.size(), 1u);
  EXPECT_FALSE(phone.Online().IsNeedLoadFriendData);
}

TEST_F(RankingsTest, ACloudSaveMakesTheFriendsStaleAndTheyReloadOnASwitchOfTabOrByTheClock) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Robert");
  phone.LogInToCloud();
  phone.Online().InitFriendRanking();
  phone.Wait();
  ASSERT_FALSE(phone.Online().IsNeedLoadFriendData);
  const auto asked = [&] { return server.Requests(kFriends).size(); };
  const size_t before = asked();
  const auto saveToTheCloud = [&] {
    player::PlayerDataService::Instance()->SetPlayerCoinPlus(1);
    player::PlayerDataService::Instance()->ForceSave(false, true);
    phone.Wait();
  };

  OnlineService::INTERVAL_TIME_RELOAD_FRIEND = 30;
  phone.host.Advance(40);
  // The interval of 30 has passed, but time alone does not reload a ranking that is up to date.
  EXPECT_EQ(asked(), before) << "a fresh ranking waits for a cloud save";
  saveToTheCloud();
  EXPECT_TRUE(phone.Online().IsNeedLoadFriendData && phone.Online().IsNeedLoadGlobalData);
  phone.Open<UILeaderBoard>();
  EXPECT_EQ(asked(), before) << "opening the board asks for nothing";
  // The board opens on the friends' tab, so it has to be left and entered again to count as a
  // switch.
  phone.ui.Tap("GlobalTab");
  phone.ui.Tap("FriendTab");
  phone.Wait();
  EXPECT_EQ(asked(), before + 1);
  EXPECT_FALSE(phone.Online().IsNeedLoadFriendData);

  saveToTheCloud();
  // About 29.4 seconds have passed since the tab's reload, 0.7 for each of the two waits and 28
  // here, which is just short of 30. The next 3 seconds cross it.
  phone.host.Advance(28);
  EXPECT_EQ(asked(), before + 1);
  phone.host.Advance(3);
  EXPECT_EQ(asked(), before + 2);
}

TEST_F(RankingsTest, AGlobalPageThatDoesNotComeTakesTheIndicatorDown) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Robert");
  // The failed login uses up the first attempt before any page is requested, so the three scripted
  // pages serve the other three.
  server.On("/functions/Login").Status(500).PassOn();
  server.On(kGlobal).Status(500).Json(R"({"result_code":0,"data":[]})").Json(R"({"result_code":1})").PassOn();
  for (int attempt = 0; attempt < 4; ++attempt) {
    ui::UIHost::Loading()->Show();
    EXPECT_TRUE(phone.Online().InitGlobalRanking());
    phone.Wait();
    EXPECT_FALSE(phone.IsCovered() || phone.Online().globalRankingData);
  }
  EXPECT_EQ(phone.log.TakeErrors("Send Login Fail"), 1);
  EXPECT_TRUE(phone.Online().InitGlobalRanking());
  phone.Wait();
  // False means that the page was already there. The message is still posted, which makes two with
  // the load before.
  EXPECT_FALSE(phone.Online().InitGlobalRanking());
  phone.Wait();
  EXPECT_EQ(phone.Heard(MessageBusType::UpdateGlobalRanking), 2);

  const Ref<UILeaderBoard> screen = phone.Open<UILeaderBoard>();
  std::vector<int> places;
  for (int call = 0; call < 2; ++call) {
    screen->GetGlobalRankingData(false, 10, 0,
                                 {&phone, [&](const GlobalRankingData& page) { places.push_back(page.index_me); }});
    phone.Wait();
  }
  EXPECT_THAT(places, ElementsAre(1, 1));
  // Three failed pages, one good load and one request for the two calls above make five, so the
  // second call was answered from the phone.
  EXPECT_EQ(server.Requests(kGlobal).size(), 5u);
  EXPECT_THAT(Preferences::GetString("GlobalRankingData2"), HasSubstr("Robert"));
}

TEST_F(RankingsTest, TheSongPopupSignsInAndIsNeverLeftCovered) {
  AddRival();
  // The two settings take different sign-in paths, as the errors expected below show, and both
  // must end with the board uncovered.
  for (const int uls : {0, 1}) {
    const test::TempFolder folder;
    Phone phone(folder, server.Address(), {uls});
    phone.Open<UISongLeaderBoardPopup>({2, "Minuet in G"});
    EXPECT_TRUE(phone.ui.Sees("SignedOut"));
    phone.CheckLooks("song_signed_out");
    phone.ui.Tap("Login");
    // Cancelling the sign-in must leave the button usable, so the next tap has to open the dialog
    // again.
    phone.ui.Tap("SignInDialog/Close");
    phone.ui.Tap("Login");
    EXPECT_EQ(phone.log.TakeErrors(uls ? "not logged in" : "Log in facebook failed"), 1);
    // The server outlives both passes, so each creates an account under its own name.
    phone.AnswerDialog("Create", fmt::format("Robert {}", uls));
    EXPECT_TRUE(phone.ui.Sees("Clara") && !phone.ui.Sees("Login"));

    // The first tap meets the 500 and shows the empty board, and a second tap on the same tab asks
    // again. Of the two rows that then arrive, -1 is left out, while 0 is a valid score, and the
    // rank is accepted as a string.
    server.On("/functions/GetEachSongRanking")
        .Status(500)
        .Json(R"({"data":[{"facebook_name":"Never","score":-1},{"facebook_id":"../x","rank":"9","score":0}]})");
    phone.ui.Tap("GlobalTab");
    phone.Wait();
    EXPECT_TRUE(phone.ui.Sees("Empty"));
    phone.ui.Tap("GlobalTab");
    phone.Wait();
    EXPECT_EQ(phone.ui.TextOf("GlobalList"), "9");
    // The slash in the id is escaped, so it remains one segment of the path and cannot lead to
    // another.
    EXPECT_THAT(server.Requests().back().url, HasSubstr("/graph/..%2Fx/picture"));
    phone.log.TakeErrors("picture");
  }
}

TEST_F(RankingsTest, ASongsGlobalBoardTakesWhatWasReadBeforeAFieldThatDoesNotFit) {
  Phone phone(first, server.Address(), {.uls = 0});
  phone.SignIn("Create", "Robert");
  phone.LogInToCloud();
  server.On("/functions/GetEachSongRanking")
      .Json(R"({"data":[{"facebook_name":"Ann","level":3,"score":5,"rank":1},{"facebook_name":"Bo","score":"lots"}]})");
  phone.Open<UISongLeaderBoardPopup>({2, "Minuet in G"});
  phone.ui.Tap("GlobalTab");
  phone.Wait();
  // Bo's score is not a number, so reading stops there, but his name and Ann's complete row came
  // earlier and are shown.
  EXPECT_THAT(phone.ui.Texts(phone.ui.Find("GlobalList")), testing::IsSupersetOf({"1", "Ann", "Level 3", "5", "Bo"}));
  phone.log.TakeErrors("picture");
}

TEST_F(RankingsTest, ASongsBoardThatClosesDuringItsLoginLeavesNoSpinnerBehind) {
  Phone phone(first, server.Address(), {.uls = 0});
  phone.Open<UISongLeaderBoardPopup>({2, "Minuet in G"});
  phone.ui.Tap("Login");
  // As Back does when it comes before the provider's window is up.
  ui::UIHost::Instance()->HideDialog<UISongLeaderBoardPopup>();
  phone.ui.Tap("SignInDialog/Close");
  phone.Wait();
  phone.Open<UISongLeaderBoardPopup>({2, "Minuet in G"});
  // The login ended after its popup was gone. A loading cover left up would keep this button from
  // being tapped.
  EXPECT_TRUE(phone.ui.CanTap("Login"));
  phone.log.TakeErrors("Log in facebook failed");
}

TEST_F(RankingsTest, TheHomePaneNeverKeepsWaiting) {
  Phone phone(first, server.Address(), {.uls = 0});
  const Ref<Node> canvas = test::Build("<Node><Canvas depth='101'/></Node>");
  const auto pane = Templates::Instantiate("Rankings/LeaderBoardHomePane", canvas)->Get<LeaderBoardHomePane>();
  phone.ui.Tap("Login");
  EXPECT_TRUE(phone.ui.Sees("WaitingPhase"));
  // Only the next profile request fails. The sign-in itself holds, so the pane has to leave its
  // waiting state and show the board.
  server.On("/graph/me").Status(500).PassOn();
  phone.AnswerDialog("Create", "Robert");
  EXPECT_EQ(phone.log.TakeErrors("Error to save"), 1);
  EXPECT_TRUE(phone.ui.Sees("MiniLeaderboard") && !phone.ui.Sees("WaitingPhase"));

  // A login straight on the social network whose profile cannot be read changes nothing, the panel included.
  core::MessageBus::Annouce({core::MessageBusType::FacebookLoginFailed});
  phone.Wait();
  server.On("/graph/me").Status(500).PassOn();
  const std::string name = Record().facebook_name;
  pane->OnFBLoggedIn({CallbackFromFacebook::kSuccess});
  phone.Wait();
  EXPECT_EQ(phone.log.TakeErrors("Error to save"), 1);
  // The failed-login message had brought the Login button back, and the unread profile leaves it
  // there.
  EXPECT_TRUE(phone.ui.Sees("Login") && !phone.ui.Sees("MiniLeaderboard"));
  EXPECT_EQ(Record().facebook_name, name);
  EXPECT_FALSE(phone.log.Saw("Send Login"));

  // The scripted failure is used up, so the same call now reads the profile and goes on to the
  // cloud login.
  pane->OnFBLoggedIn({CallbackFromFacebook::kSuccess});
  phone.Wait();
  EXPECT_EQ(Record().facebook_name, "Robert");
  EXPECT_EQ(phone.log.TakeErrors("Send Login Success"), 1);

  const Ref<Node> row = Templates::Instantiate("Rankings/LeaderBoardHomeItemPane", canvas);
  // CheckLooks fails on overlapping texts, so the row is moved clear of the pane.
  row->SetLocalPosition({0, -220});
  row->Get<LeaderBoardHomeItemPane>()->Init(GetPlayerRankingData(), "1.");
  phone.Wait();
  EXPECT_EQ(std::pair(DownloadedPictures(*row), row->Get<Image>()->color), std::pair(1, Theme::GetColor("violet")));
  phone.CheckLooks("home_pane");

  // The pane asks for the board as a screen; the manager puts a dialog's class among the dialogs all the same.
  EXPECT_FALSE(phone.log.Saw("ShowScreen: "));
  phone.ui.Tap("MiniLeaderboard");
  phone.Wait();
  EXPECT_TRUE(phone.log.Saw("ShowScreen: "));
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog<UILeaderBoard>());
}

TEST_F(RankingsTest, AReusedRowDropsThePictureOfItsEarlierPlayer) {
  Phone phone(first, server.Address());
  // The two pictures differ in size so that the check can tell them apart. This one is held back
  // until Release, while the other arrives at once.
  server.On("/graph/slow/picture").Silence(HttpReply::Of(Bitmap(2, 2).EncodePng(), "image/png"));
  server.On("/graph/quick/picture").Reply(HttpReply::Of(Bitmap(4, 4).EncodePng(), "image/png"));
  const Ref<Node> row = Templates::Instantiate("Rankings/RankingModel", test::Build("<Node><Canvas/></Node>"));
  for (const char* id : {"slow", "quick"}) {
    row->Get<RankingModule>()->SetDataInstance(RankingModule::convertRankingData(OnePlayerRankingData{{}, id}, 1));
  }
  phone.Wait();
  // The 2 by 2 picture arrives after the row has passed to another player, and must not replace
  // the 4 by 4 one.
  server.Release();
  phone.Wait();
  EXPECT_EQ(phone.ui.Find("Avatar")->Get<Image>()->sprite->PixelSize(), Vec2(4, 4));
}

}  // namespace
}  // namespace tessaly::account
