/*
 * Exercises sign-up, sessions, player ids, the social graph and shared results through the same
 * handler that serves requests. Each test starts with an empty data folder, makes its players
 * through the account routes and passes their tokens on in later calls. Some tests go behind the
 * handler to players.db, to damage it, search its bytes or age its sessions. Where the file itself
 * is read or damaged, the handler is dropped first.
 */
#include "backend/kit/database.h"
#include "backend/server_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/storage/files.h"
#include "platform/web/form.h"
#include "support/engine_test.h"

namespace tessaly::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Accounts : public ServerTest {
 protected:
  // Reading with [] gives null for a missing member instead of throwing, which is how the refusal
  // of a forged token shows up. An empty token asks as a device without an account.
  Json PlayerId(const std::string& device, const std::string& token = "", const Json& claimed = "") {
    const Json body = {{"velId", claimed}, {"social", {{"socialToken", token}}}, {"ids", {{"velDeviceId", device}}}};
    return Post("/api/v2/passport/get-vel-id", body).json["data"]["velId"];
  }

  Answered PostForm(const std::string& path, const WebForm& form, HttpHeaders headers = {}) {
    HttpRequest request{"POST", path, std::move(headers)};
    form.WriteTo(request);
    return Send(request);
  }
};

TEST_F(Accounts, ADatabaseDamagedOnTheDiskIsSetAsideWhenItOpens) {
  // Both rounds share one data folder. Ana can sign up again in the second because the first left
  // her out of the fresh database, and that also explains the 401 for her correct password.
  for (const test::Damage damage : {test::Damage::Cut, test::Damage::Flipped}) {
    SignUp("Ana");
    servers = nullptr;
    const std::filesystem::path file = config.dataFolder / "players.db";
    const std::string damaged = test::DamageFile(file, damage);
    Restart();
    // Without the check at the opening, the first request that met a damaged page would fail instead.
    EXPECT_EQ(Post("/accounts/login", {{"name", "Ana"}, {"password", "correct horse"}}).status, 401) << int(damage);
    // The second damaged file gets the suffix "-2" because ".damaged" is already taken; the
    // earlier copy must not be overwritten.
    EXPECT_EQ(ReadTextFile(file.string() + (damage == test::Damage::Cut ? ".damaged" : ".damaged-2")), damaged);
  }
}

TEST_F(Accounts, NamesAndPasswordsAreChecked) {
  const Player ana = SignUp("Ána");
  // " ÁNA " collides with "Ána", so names are compared without outer spaces and without regard to
  // case, beyond ASCII too. A wrong password and an unknown name both answer 401, so the status
  // does not tell which names exist.
  const std::tuple<std::string, std::string, std::string, int> cases[] = {
      {"create", " ÁNA ", "another one", 409},       {"create", "B", "long enough", 400},
      {"create", "Bo\nb", "long enough", 400},       {"create", "Bob", "short", 400},
      {"login", "Ána", "wrong horse", 401},          {"login", "Nobody", "", 401},
      {"login", "' OR 1=1 --", "correct horse", 401}};
  for (const auto& [route, name, password, status] : cases) {
    EXPECT_EQ(Post("/accounts/" + route, {{"name", name}, {"password", password}}).status, status) << name;
  }
  EXPECT_EQ(SignInAgain("ána").id, ana.id);

  // The servers are let go before the raw file is read. Finding the id proves that the account is
  // in these bytes; without it, the absence of the password and the token would prove nothing.
  servers = nullptr;
  const std::string stored = ReadTextFile(config.dataFolder / "players.db").value();
  EXPECT_THAT(stored, HasSubstr(ana.id));
  EXPECT_THAT(stored, Not(HasSubstr("correct horse")));
  EXPECT_THAT(stored, Not(HasSubstr(ana.token)));
}

TEST_F(Accounts, ATokenEndsAtLogoutOrWithItsTime) {
  // Two sign-ins to one account hold separate tokens, so the phone's logout must leave the
  // tablet's working. A refresh keeps the same token.
  const Player phone = SignUp("Ana"), tablet = SignInAgain("Ana");
  EXPECT_EQ(Post("/accounts/logout", {}, As(phone)).status, 200);
  EXPECT_EQ(Get("/graph/me", As(phone)).status, 401);
  EXPECT_EQ(Post("/accounts/refresh", {}, As(tablet)).json["token"], tablet.token);

  Database players(config.dataFolder / "players.db", Database::Survives::Crash, "");
  {
    Transaction db(players);
    // Moving every expiry back by 61 days, 5,270,400 seconds, stands in for waiting. The commit
    // makes the change visible to the servers, which have the same database open.
    db.Run("UPDATE sessions SET expires = expires - 61 * 24 * 3600");
    db.Commit();
  }
  EXPECT_EQ(Post("/accounts/refresh", {}, As(tablet)).status, 401);
}

TEST_F(Accounts, TheFirstUserToLinkAnAccountOwnsIt) {
  const Player ana = SignUp("Ana");
  EXPECT_EQ(Post("/accounts/link", {{"userId", "first"}}, As(ana)).json["name"], "Ana");
  // Linking the same user again succeeds, so a client may repeat the call. A different user gets
  // 409, and the first link stays in force.
  EXPECT_EQ(Post("/accounts/link", {{"userId", "first"}}, As(ana)).status, 200);
  EXPECT_EQ(Post("/accounts/link", {{"userId", "second"}}, As(ana)).status, 409);
  EXPECT_EQ(Post("/accounts/sign-in", {}, As(ana)).json["userId"], "first");
}

TEST_F(Accounts, APlayerIdFollowsTheAccountAndCannotBeClaimed) {
  const Player ana = SignUp("Ana"), bob = SignUp("Bob");
  const Json phone = PlayerId("phone"), tablet = PlayerId("tablet");
  EXPECT_EQ(PlayerId("phone"), phone);
  EXPECT_NE(tablet, phone);

  // The account takes over the phone's id on its first sign-in. From then on Ana's token brings
  // that id to the tablet too, whatever the tablet claims, while Bob's token cannot obtain it by
  // claiming it.
  EXPECT_EQ(PlayerId("phone", ana.token, phone), phone);
  EXPECT_EQ(PlayerId("tablet", ana.token, tablet), phone);
  EXPECT_NE(PlayerId("tablet", bob.token, phone), phone);
  EXPECT_TRUE(PlayerId("phone", "forged").is_null());

  // Logging out gives the device a fresh id, which it keeps on the next request, so a later guest
  // does not continue as Ana.
  const Json afterLogout = Post("/api/v2/passport/logout", {{"ids", {{"velDeviceId", "phone"}}}}).json["data"]["velId"];
  EXPECT_NE(afterLogout, phone);
  EXPECT_EQ(PlayerId("phone"), afterLogout);
}

TEST_F(Accounts, TheGraphKnowsProfilesFriendsAndPictures) {
  const Player ana = SignUp("Ana María de Paz"), bob = SignUp("Bob");
  const Json me = Get("/graph/v8.0/me?access_token=" + ana.token).json;
  // The middle name is all that stands between the first and the last word. The location comes
  // from the country "VN" in the fixture's config.
  EXPECT_EQ(me["middle_name"], "María de");
  EXPECT_EQ(me["location"]["name"], "Vietnam");
  EXPECT_THAT(Column(Get("/graph/me/friends?limit=100", As(ana)).json["data"], "id"), ElementsAre(bob.id));

  const std::string picture = Get("/graph/" + ana.id + "/picture?type=normal").reply.body;
  EXPECT_TRUE(Bitmap::Decode(picture));
  // The account id and the player id lead to the same picture. Comparing inside EXPECT_TRUE keeps
  // the image bytes out of a failure message.
  EXPECT_TRUE(Get("/graph/" + PlayerId("phone", ana.token).get<std::string>() + "/picture").reply.body == picture);
  EXPECT_FALSE(Get("/graph/" + bob.id + "/picture").reply.body == picture);
  EXPECT_EQ(Get("/graph/42/picture").status, 404);

  EXPECT_EQ(PostForm("/graph/me/photos", WebForm().AddFile("image", picture, "a.png"), As(ana)).status, 200);
  EXPECT_EQ(PostForm("/graph/me/feed", WebForm().Add("link", "x")).status, 401);
  PostForm("/graph/me/scores", WebForm().Add("score", "7"), As(ana));
  PostForm("/graph/me/scores", WebForm().Add("score", "9"), As(bob));
  // Bob's 9 was posted last but comes first, as the scores are ordered from high to low.
  EXPECT_THAT(Column(Get("/graph/app/scores", As(ana)).json["data"], "score"), ElementsAre(9, 7));
}

TEST_F(Accounts, ASharedResultBecomesAPictureAndAPage) {
  const auto share = [&](const std::string& song, int score) {
    // The row marked "me" supplies the score in the title; the other row's 1 must not be picked.
    const Json rows = Json::array({{{"score", 1}, {"me", false}}, {{"score", score}, {"me", true}}});
    return PostForm("/shareResult", WebForm().Add("data", Json{{"songName", song}, {"rawDataUser", rows}}.dump())).json;
  };
  // The image link is a full URL, which Send passes on as it is.
  const auto picture = [&](const Json& shared) { return Get(shared.at("image")).reply.body; };
  const Json shared = share("<b>Ode", 1234);
  EXPECT_EQ(shared["title"], "I scored 1234 in <b>Ode");
  // The title in the JSON keeps the raw "<", but the page must escape it, or the song name would
  // be read as markup.
  EXPECT_THAT(Get(shared["link"]).reply.body, HasSubstr("&lt;b>Ode"));
  EXPECT_EQ(Bitmap::Decode(picture(shared)).value().Width(), 1200);
  EXPECT_FALSE(picture(share("<b>Ode", 99)) == picture(shared));
  EXPECT_FALSE(picture(share(std::string(500, 'W'), 1234)) == picture(shared));
  EXPECT_EQ(PostForm("/shareResult", WebForm().Add("data", "nonsense")).status, 400);
}

}  // namespace
}  // namespace tessaly::backend
