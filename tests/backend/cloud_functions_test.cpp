/*
 * Checks how the cloud functions store saves, guard them and rank players. The helpers wrap a save
 * or a score as JSON text inside the JSON body and send it as a given caller, so a test can name
 * one player's record while signed in as another. A save carries an index that the server compares
 * with its stored one and raises when it accepts. Most results are confirmed by reading the coins
 * back through a login that is out of step.
 */
#include "backend/server_fixture.h"

namespace tessaly::backend {
namespace {

using testing::ElementsAre;

class CloudFunctions : public ServerTest {
 protected:
  Answered Call(const Player& caller, const std::string& name, const Json& parameters) {
    return Post("/functions/" + name, parameters, As(caller));
  }

  Answered Save(const Player& caller, const std::string& function, const Json& record) {
    return Call(caller, function, {{"user_data_raw", record.dump()}});
  }

  static Json Record(const std::string& id, int index, int coins, const std::string& device = "phone") {
    return {{"facebook_id", id}, {"index_update", index}, {"coin", coins}, {"device_sync_name", device}, {"level", 1}};
  }

  /// An index that was never stored makes a login hand back the cloud's copy.
  Json StoredCoins(const Player& player) {
    // The player needs a save already, since this reads what an earlier call stored. The 0 coins
    // sent here are not kept, so a test may call it between steps without disturbing them.
    return Save(player, "Login", Record(player.id, -5, 0)).json["data"]["coin"];
  }

  // Two songs with values that a wrong sum would expose. Song 2 splits its stars as stars - 1 and
  // 1 and also carries a misleading "star" of 9; song 1 puts its crowns in the fourth place, which
  // must not count as stars. Bob's 1 crown and 2 stars must therefore total 2 stars.
  void Achieve(const Player& player, int level, int crowns, int stars) {
    Json record = Record(player.id, 1, 0);
    record["level"] = level;
    record["song_data"] =
        Json::array({{{"Key", 1}, {"Value", {{"crown", crowns}, {"difficultyStar", {0, 0, 0, crowns}}}}},
                     {{"Key", 2}, {"Value", {{"star", 9}, {"difficultyStar", {stars - 1, 1, 0, 0}}}}}});
    ASSERT_EQ(Save(player, "Login", record).status, 200);
  }

  Answered Score(const Player& caller, const std::string& id, int score) {
    const Json profile = {{"facebook_id", id}, {"score", score}};
    return Call(caller, "SongScoreUpdate", {{"song_id", 7}, {"profile", profile.dump()}});
  }

  // The base class has started the servers by the time this member is initialised, so signing up
  // here works.
  const Player ana = SignUp("Ana");
};

TEST_F(CloudFunctions, LoginStoresOnlyARecordThatIsNewOrInStep) {
  EXPECT_EQ(Save({}, "Login", Record("", 1, 10)).json["result_code"], 0);

  // The first save is stored and its index goes from 1 to 3. Sending index 1 again, as a
  // reinstalled game would, returns the stored copy with result code 2 instead of wiping it. Index
  // 3 is in step and moves to 4.
  const Json first = Save(ana, "Login", Record(ana.id, 1, 10)).json;
  EXPECT_EQ(first["result_code"], 1);
  EXPECT_EQ(first["is_new"], true);
  EXPECT_EQ(first["data"]["index_update"], 3);
  EXPECT_FALSE(TextOf(first["data"], "device_id").empty());

  const Json reinstalled = Save(ana, "Login", Record(ana.id, 1, 0)).json;
  EXPECT_EQ(reinstalled["result_code"], 2);
  EXPECT_EQ(reinstalled["data"], first["data"]);

  const Json inStep = Save(ana, "Login", Record(ana.id, 3, 20)).json;
  EXPECT_EQ(inStep["is_new"], false);
  EXPECT_EQ(inStep["data"]["index_update"], 4);
  EXPECT_EQ(StoredCoins(ana), 20);
}

TEST_F(CloudFunctions, AStaleSaveDoesNotReplaceANewerOne) {
  const Player onTablet = SignInAgain("Ana");
  Save(ana, "Login", Record(ana.id, 1, 10));
  const struct {
    const char* story;
    const Player& caller;
    Json record;
    // Null marks a save that must be refused; the coins then stay at those of the last accepted
    // step.
    Json newIndex;
    int coins;
  } steps[] = {
      {"in step", ana, Record(ana.id, 3, 20), 4, 20},
      {"its reply was lost", ana, Record(ana.id, 3, 30), 5, 30},
      {"two behind", ana, Record(ana.id, 3, 1), nullptr, 30},
      {"ahead", ana, Record(ana.id, 9, 2), nullptr, 30},
      {"one behind, on another device", onTablet, Record(ana.id, 4, 3, "tablet"), nullptr, 30},
      {"the tablet took the cloud's copy, sync name and all", onTablet, Record(ana.id, 5, 40), 6, 40},
      {"now the phone is one behind under the same sync name", ana, Record(ana.id, 5, 4), nullptr, 40},
  };
  // The stored index starts at 3. An accepted save makes it 4, and sending 3 again still passes,
  // as the same phone may have missed the reply, giving 5. After that 3 and 9 are refused, and so
  // is the tablet's 4. In the last step the phone sends 5 against 6 under the matching sync name,
  // yet is refused because the tablet wrote last.
  for (const auto& step : steps) {
    const Json result = Save(step.caller, "UpdateUserData", step.record).json;
    EXPECT_EQ(Member(Member(result, "data"), "index_update"), step.newIndex) << step.story;
    EXPECT_EQ(StoredCoins(ana), step.coins) << step.story;
  }
  // With its own sync name on the copy, the phone would not ask its player.
  EXPECT_NE(Save(ana, "Login", Record(ana.id, 5, 4)).json["data"]["device_sync_name"], "phone");
}

TEST_F(CloudFunctions, NobodyReadsOrWritesAnotherPlayersData) {
  const Player bob = SignUp("Bob");
  Save(ana, "Login", Record(ana.id, 1, 10));
  // A signed-in stranger gets 403, while a missing or invented token gets 401. Reads and writes
  // are held to the same rule.
  for (const auto& [caller, status] : {std::pair{bob, 403}, {Player{}, 401}, {Player{.token = "guess"}, 401}}) {
    EXPECT_EQ(Save(caller, "Login", Record(ana.id, 1, 0)).status, status);
    EXPECT_EQ(Save(caller, "UpdateUserData", Record(ana.id, 3, 0)).status, status);
    EXPECT_EQ(Score(caller, ana.id, 5).status, status);
    EXPECT_EQ(Call(caller, "GetGlobalRanking", {{"user_id", ana.id}}).status, status);
    EXPECT_EQ(Call(caller, "GetEachSongRanking", {{"user_id", ana.id}, {"song_id", 7}}).status, status);
    EXPECT_EQ(Call(caller, "QueryLevelRankFriendsInParse", {{"friends_id", Json::array({ana.id})}}).status, status);
  }
  // A valid token is not enough without the client key. The final coin count shows that none of
  // the refused writes got through.
  const HttpHeaders withoutClientKey = {{"Authorization", "Bearer " + ana.token}};
  EXPECT_EQ(Post("/functions/GetGlobalRanking", {{"user_id", ana.id}}, withoutClientKey).status, 401);
  EXPECT_EQ(StoredCoins(ana), 10);
}

TEST_F(CloudFunctions, ARecordRefusedHalfWayChangesNothing) {
  Save(ana, "Login", Record(ana.id, 1, 10));
  // The coins are valid and the level is not, so a store that wrote member by member could have
  // kept the 99.
  Json broken = Record(ana.id, 3, 99);
  broken["level"] = "high";
  EXPECT_EQ(Save(ana, "UpdateUserData", broken).status, 400);
  EXPECT_EQ(StoredCoins(ana), 10);
}

TEST_F(CloudFunctions, RankingsOrderByCrownsThenLevel) {
  const Player bob = SignUp("Bob"), cy = SignUp("Cy");
  Achieve(ana, 60, 0, 5);
  Achieve(bob, 3, 1, 2);
  Achieve(cy, 60, 0, 6);

  const Json all = Call(ana, "GetGlobalRanking", {{"user_id", ana.id}, {"limit", 100}}).json;
  EXPECT_THAT(Column(all["data"], "user_name"), ElementsAre("Bob", "Cy", "Ana"));
  // A crown is worth 10000 and a level 100: Bob has 10000 + 300, Ana and Cy 6000 each. Cy goes
  // ahead of Ana with 6 stars to her 5.
  EXPECT_THAT(Column(all["data"], "total_ranking"), ElementsAre(10300, 6000, 6000));
  EXPECT_THAT(Column(all["data"], "total_star"), ElementsAre(2, 6, 5));
  const Json page = Call(ana, "GetGlobalRanking", {{"user_id", ana.id}, {"skip_index", 1}, {"limit", 1}}).json;
  EXPECT_THAT(Column(page["data"], "user_name"), ElementsAre("Cy"));
  // The page holds Cy alone, but index_me is Ana's place in the whole ranking.
  EXPECT_EQ(page["index_me"], 3);

  // The best score counts, not the latest: of 50, 80 and 60 the board keeps 80, and Ana has one
  // row.
  for (const int score : {50, 80, 60}) Score(ana, ana.id, score);
  Score(bob, bob.id, 90);
  const Json board = Call(ana, "GetEachSongRanking", {{"user_id", ana.id}, {"song_id", 7}}).json;
  EXPECT_THAT(Column(board["data"], "score"), ElementsAre(90, 80));
  EXPECT_THAT(Column(board["data"], "rank"), ElementsAre(1, 2));
  EXPECT_EQ(board["index_me"], 2);
  EXPECT_EQ(Call(cy, "GetEachSongRanking", {{"user_id", cy.id}, {"song_id", 8}}).json["data"], Json::array());
}

TEST_F(CloudFunctions, FriendsAskedForBySocialIdAreFoundUnderTheirPlayerId) {
  const Player bob = SignUp("Bob");
  const Json login = {{"social", {{"socialToken", bob.token}}}, {"ids", {{"velDeviceId", "tablet"}}}};
  const std::string bobsPlayerId = Post("/api/v2/passport/get-vel-id", login).json["data"]["velId"];
  // Bob's save is written under his player id with the token of his account.
  Achieve({bobsPlayerId, bob.token}, 3, 1, 2);
  Save(ana, "Login", Record(ana.id, 1, 0));

  Json friends = Call(ana, "QueryLevelRankFriendsInParse", {{"friends_id", {ana.id, bob.id, "stranger"}}}).json["data"];
  // The stranger is left out without an error. The size is asserted first because [] on a missing
  // id would add a null member.
  ASSERT_EQ(friends.size(), 2u);
  // Ana's save has no songs, so her rank is an empty object, whereas Bob's is a list. Bob was
  // asked for by account id but is keyed by player id.
  EXPECT_EQ(friends[ana.id]["rank"], Json::object());
  EXPECT_EQ(friends[bobsPlayerId]["totalCrown"], 1);
  EXPECT_THAT(Column(friends[bobsPlayerId]["rank"], "Key"), ElementsAre(1, 2));
  // Under his other id Bob meets the same save, not a second account.
  EXPECT_EQ(Save(bob, "Login", Record(bob.id, 1, 0)).json["data"]["facebook_id"], bob.id);
}

}  // namespace
}  // namespace tessaly::backend
