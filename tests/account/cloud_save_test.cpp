/*
 * Runs simulated phones against a loopback server to pin down how a cloud login settles the record
 * on the phone with the copy on the server. A phone signs in to an account, logs in to the cloud,
 * and the test then reads the outcome text, the messages heard, the errors logged and the record
 * itself. The server's own handlers answer unless a test scripts a reply for a path. A phone keeps
 * its state in its folder, so a new phone on a used folder acts as a restart of the game.
 */
#include "account/cloud/ui_sync_data_popup.h"
#include "account_fixture.h"

namespace tessaly::account {
namespace {

constexpr char kLogin[] = "/functions/Login";

class CloudSaveTest : public AccountTest {
 protected:
  void PlayOnTheFirstDevice() {
    Phone phone(first, server.Address());
    phone.SignIn("Create", "Clara");
    EXPECT_EQ(*phone.LogInToCloud(), "success");
    // Set by hand ahead of Play, whose save carries level 3 to the server.
    Record().level = 3;
    phone.Play(2, 500, 3, 1);
  }
};

TEST_F(CloudSaveTest, ASecondDeviceCanTakeTheCloudsCopy) {
  PlayOnTheFirstDevice();
  Phone phone(second, server.Address());
  phone.SignIn("Enter", "Clara");
  phone.Play(1, 40, 1, 0);
  ui::UIHost::Loading()->Show();
  const auto outcome = phone.LogInToCloud();
  // Empty means that neither callback has run: the login waits for the player's choice.
  EXPECT_EQ(*outcome, "");
  EXPECT_THAT(phone.ui.Texts(phone.ui.Find("CloudCopy")), ElementsAre("Clara", "Level 3", "1", "500", "30"));
  phone.CheckLooks("conflict");
  EXPECT_EQ(*phone.LogInToCloud(), "failure") << "A second conflict must not wait for ever";

  phone.ui.Tap("UseCloud");
  // The choice is already made, so Back must not answer again. Outcomes are appended, and a
  // repeated callback would read "successsuccess".
  phone.host.PressKey(Key::Back);
  phone.Wait();
  EXPECT_EQ(*outcome, "success");
  EXPECT_EQ(phone.Heard(MessageBusType::LoginParseConflictCallback), 1);
  EXPECT_EQ(std::tuple(Record().level, Record().coin, Record().GetTotalCrowns()), std::tuple(3, 500, 1));
  EXPECT_EQ(*phone.LogInToCloud(), "success");

  // The dialog keeps the answered handle, and a later conflict is still asked.
  server.On(kLogin).Json(fmt::format(R"({{"result_code":2,"data":{{"index_update":{},"facebook_id":"{}"}}}})",
                                     Record().index_update + 2, Record().facebook_id));
  // The scripted index is 2 ahead of the record under the same player id, which is enough to ask
  // again.
  const auto later = phone.LogInToCloud();
  EXPECT_EQ(*later, "");
  phone.host.PressKey(Key::Back);
  phone.Wait();
  EXPECT_EQ(*later, "success");
  EXPECT_EQ(phone.Heard(MessageBusType::LoginParseConflictCallback), 1);
}

TEST_F(CloudSaveTest, ASecondDeviceCanKeepItsOwnWhichThenReachesTheFirst) {
  PlayOnTheFirstDevice();
  {
    Phone phone(second, server.Address());
    phone.SignIn("Enter", "Clara");
    const auto outcome = phone.LogInToCloud();
    // Back keeps this phone's level 1 and 0 coins instead of the cloud's 3 and 500.
    phone.host.PressKey(Key::Back);
    phone.Wait();
    EXPECT_EQ(std::tuple(*outcome, Record().level, Record().coin), std::tuple("success", 1, 0));
    phone.Play(1, 40, 1, 0);
  }
  Phone phone(first, server.Address());
  phone.LogInToCloud();
  // The second phone's 40 coins are on offer, while the record holds 500 until the dialog is
  // answered.
  EXPECT_EQ(phone.ui.TextOf("CloudCopy/Coins"), "40");
  EXPECT_EQ(Record().coin, 500);
}

TEST_F(CloudSaveTest, LoginsThatOverlapFindNoConflict) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Clara");
  // No wait separates the two calls, so the second starts while the first is still under way.
  phone.Online().InitFriendRanking();
  phone.Online().InitGlobalRanking();
  phone.Wait();
  EXPECT_EQ(phone.Heard(MessageBusType::LoginParseConflictData), 0);
  EXPECT_EQ(std::pair(Record().ruby, phone.Online().MyRank()), std::pair(30, 1));
}

TEST_F(CloudSaveTest, ALoginRightAfterALinkWaitsForThePlayerIdButNotForEver) {
  Phone phone(first, server.Address());
  server.On("/api/v2/passport/get-vel-id").Silence();
  // Added before the sign-in, because the event fires during it and must find the player id still
  // unanswered.
  phone.Online().OnLoginEnded.Add([] { Phone::Online().InitFriendRanking(); });
  phone.SignIn("Create", "Clara");
  EXPECT_THAT(server.Requests(kLogin), IsEmpty());
  phone.host.Advance(10);
  EXPECT_EQ(server.Requests(kLogin).size(), 1u);
  EXPECT_EQ(phone.log.TakeErrors("Send Login Fail"), 1);
}

TEST_F(CloudSaveTest, TheFirstLoginPaysItsDiamondsEvenAfterASave) {
  Phone phone(first, server.Address());
  phone.SignIn("Create", "Clara");
  phone.Play(1, 40, 1, 0);
  phone.LogInToCloud();
  phone.LogInToCloud();
  EXPECT_EQ(Record().ruby, 30);
}

TEST_F(CloudSaveTest, ABadReplyLeavesTheRecordAlone) {
  Phone phone(first, server.Address());
  // Comparing the whole record as text at the end also catches a field written before a reply was
  // given up.
  const std::string record = ToJson(Record());
  const struct {
    const char* body;
    const char* error;  // Of a call that failed; the others are rejected with a message.
  } cases[] = {{R"({"result_code":"0","data":{}})", nullptr},
               {R"({"result_code":"abc","data":{}})", nullptr},
               {R"({"result_code":1})", nullptr},
               {R"({"result_code":100,"data":{"level":[]}})", nullptr},
               {"null", "Send Login FailLogin :: ParseCloudFuntion Resul is null"},
               {"<html>", "Resul is failed"}};
  for (const auto& [body, error] : cases) {
    SCOPED_TRACE(body);
    server.On(kLogin).Json(body);
    EXPECT_EQ(*phone.LogInToCloud(), "failure");
    EXPECT_EQ(phone.Heard(MessageBusType::LoginParseFailed), error ? 0 : 1);
    EXPECT_EQ(phone.log.TakeErrors(error ? error : ""), error ? 1 : 0);
  }
  // With the 0.7 seconds inside LogInToCloud, silence has 20.7 seconds to end in a failure.
  server.On(kLogin).Silence();
  const auto outcome = phone.LogInToCloud();
  phone.host.Advance(20);
  EXPECT_EQ(*outcome, "failure");
  EXPECT_EQ(phone.log.TakeErrors("Send Login Fail"), 1);
  EXPECT_FALSE(phone.Online().IsLoginParseSucessed);
  EXPECT_EQ(ToJson(Record()), record);
}

TEST_F(CloudSaveTest, WhatAReplyChangesDependsOnItsCodeAndItsVersion) {
  Phone phone(first, server.Address());
  const auto after = [&](const std::string& reply) {
    server.On(kLogin).Json(reply);
    EXPECT_EQ(*phone.LogInToCloud(), "success") << reply;
    return std::tuple(Record().index_update, Record().level, Record().ruby, Record().coin);
  };
  const auto outOfStep = [](int index, const std::string& syncName, const std::string& player = "") {
    return fmt::format(
        R"({{"result_code":2,"data":{{"index_update":{},"device_id":"x","device_sync_name":"{}","facebook_id":"{}"}}}})",
        index, syncName, player);
  };
  // Without a device_id the reply's index 9 is not taken. The next reply has one: its index 4 is
  // read from a string, and the diamonds go from 10 to 30.
  EXPECT_EQ(after(R"({"is_new":true,"data":{"index_update":9}})"), std::tuple(1, 1, 10, 0));
  EXPECT_EQ(after(R"({"is_new":true,"data":{"index_update":"4","device_id":"x"}})"), std::tuple(4, 1, 30, 0));
  // The copy was last synced under this device's own name, so index 5 is taken without asking.
  EXPECT_EQ(after(outOfStep(5, Record().device_sync_name)), std::tuple(5, 1, 30, 0));
  // These two are another player's.
  EXPECT_EQ(after(outOfStep(7, Record().device_sync_name, "another")), std::tuple(5, 1, 30, 0));
  EXPECT_EQ(after(outOfStep(6, "elsewhere", "another")), std::tuple(5, 1, 30, 0));
  // Code 100 replaces the record's values, within limits: level 0 ends as 1 and -5 diamonds as 0,
  // while -5 coins stay.
  EXPECT_EQ(after(R"({"result_code":100,"data":{"index_update":8,"level":0,"ruby":-5,"coin":-5}})"),
            std::tuple(8, 1, 0, -5));
  EXPECT_EQ(phone.log.TakeErrors("Reset Data"), 1);
}

TEST_F(CloudSaveTest, KnowingAPlayersIdIsNotEnoughToReadTheSave) {
  std::string victim;
  {
    Phone phone(first, server.Address());
    phone.SignIn("Create", "Clara");
    phone.LogInToCloud();
    victim = Record().facebook_id;
  }
  Phone phone(second, server.Address());
  phone.SignIn("Create", "Mallory");
  // The sign-in remains Mallory's and just the id in the record changes, so the login has to fail
  // on the mismatch.
  Record().facebook_id = victim;
  EXPECT_EQ(*phone.LogInToCloud(), "failure");
  EXPECT_EQ(phone.log.TakeErrors("Send Login Fail"), 1);
}

TEST_F(CloudSaveTest, TheGameStartsWithoutItsServerAndABadIndexTakesTheFirstBackEnd) {
  Phone phone(first, test::TestServer::DeadAddress());
  EXPECT_TRUE(phone.Online().IsULSInitialized);
  EXPECT_EQ(*phone.LogInToCloud(), "failure");
  phone.log.TakeErrors();

  state::Configs().parseConfig[0].serverURL = server.Address();
  state::Configs().parseServerIndex = 2;
  // Init chooses the back end, so the address and the index must be set before it runs.
  Node::Create("Parser")->Add<LocalParserInitialize>()->Init();
  EXPECT_EQ(state::Configs().parseServerIndex, 0);
  phone.LogInToCloud();
  // The earlier login went to the dead address, so request 0 is the one sent after the switch.
  EXPECT_THAT(server.Requests(kLogin).at(0).body,
              testing::EndsWith(R"("log_action_2_raw":"{}","quest":"{}","achivement":"{}","inbox":"{}"})"));
}

}  // namespace
}  // namespace tessaly::account
