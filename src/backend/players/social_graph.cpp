// The social network's graph: profiles, friends, pictures and posts. Every account is a friend of all others.
#include "backend/kit/json.h"
#include "backend/pictures/pictures.h"
#include "backend/places.h"
#include "backend/players/accounts.h"
#include "backend/routes.h"
#include "platform/base/text.h"
#include "platform/web/form.h"

namespace tessaly::backend {
namespace {

constexpr int kMaxFriends = 100;
// 8 MiB, or 8388608 bytes, for the whole body of a photo post.
constexpr std::size_t kMaxPhotoBytes = 8 << 20;

Json Profile(const ServerConfig& config, const Account& me) {
  const std::vector<std::string> names = Words(me.name);
  // The range of middle names below needs at least two words: with one, it would end before it
  // begins. "Ann Bea Cole" is split into Ann, Bea and Cole, while "Ann" has a first name only.
  const bool hasLastName = names.size() > 1;
  return {{"id", me.id},
          {"name", me.name},
          {"email", ""},
          {"first_name", names.at(0)},
          {"middle_name", hasLastName ? Join({names.begin() + 1, names.end() - 1}, " ") : ""},
          {"last_name", hasLastName ? names.back() : ""},
          {"location", {{"name", LocalCountry(config).name}}}};
}

Json Friends(Transaction& db, const Account& me, const Call& call) {
  Json friends = Json::array();
  // Accounts with the latest `seen` come first, and an accepted cloud save sets it, so a short
  // list shows those who played recently.
  Rows rows = db.Query("SELECT id, name FROM accounts WHERE number <> ? ORDER BY seen DESC, number LIMIT ?", me.number,
                       call.QueryInt("limit", kMaxFriends, 1, kMaxFriends));
  while (rows.Next()) friends.push_back({{"id", rows.Text(0)}, {"name", rows.Text(1)}});
  return {{"data", friends}};
}

// Lists everyone who has a score, the caller included. The call is not looked at, so the reply is
// the same whatever id the path names.
Json Scores(Transaction& db, const Account&, const Call&) {
  Json scores = Json::array();
  Rows rows = db.Query(
      "SELECT id, name, social_score FROM accounts WHERE social_score IS NOT NULL ORDER BY social_score DESC LIMIT ?",
      kMaxFriends);
  while (rows.Next())
    scores.push_back({{"score", rows.Int(2)}, {"user", {{"id", rows.Text(0)}, {"name", rows.Text(1)}}}});
  return {{"data", scores}};
}

Json Post(const std::string& kind, Transaction& db, const Account& me, const Call& call) {
  const WebForm form = WebForm::From(call.request);
  if (kind == "scores") {
    const std::optional<int> score = ParseInt(form.Get("score"));
    if (!score) throw Refusal(400, "\"score\" must be a whole number");
    // The new score replaces the old one even if it is lower, unlike a song's score in the
    // rankings, which keeps the best.
    db.Run("UPDATE accounts SET social_score = ? WHERE number = ?", *score, me.number);
  }
  Json fields = Json::object();
  for (const WebForm::Field& field : form.Fields()) {
    // The token stays out of the stored post, just as the sessions table holds only its digest. Of
    // an uploaded file the name is kept and not the bytes, and of two fields with one name the
    // last stays.
    if (field.name != "access_token") fields[field.name] = field.fileName.empty() ? field.value : field.fileName;
  }
  db.Run("INSERT INTO posts VALUES (?, ?, ?)", me.number, kind, Dump(fields));
  // Reads the row number of the INSERT just above, so no other insert may come between. Row 5 of
  // the account with id "77" gives "77_5".
  return {{"id", me.id + "_" + db.Text("SELECT last_insert_rowid()")}};
}

std::string NameOf(Database& players, const std::string& playerId) {
  Transaction db(players);
  const std::string name = db.Text("SELECT name FROM accounts WHERE number = ?", FindAccount(db, playerId));
  if (name.empty()) throw Refusal(404, "There is no account " + playerId);
  return name;
}

// Puts the token check and the answer into one transaction, which is committed only if neither
// throws. The route keeps a reference to the database, so the database must outlive it.
Router::Route SignedIn(Database& players, std::function<Json(Transaction&, const Account&, const Call&)> answer) {
  return [&players, answer = std::move(answer)](const Call& call) {
    Transaction db(players);
    const Json result = answer(db, Authenticate(db, TokenOf(call.request)), call);
    db.Commit();
    return Reply(result);
  };
}

}  // namespace

void AddSocialGraph(Router& router, ServerState& state) {
  Database& players = state.players;
  const auto profile = [&state](Transaction&, const Account& me, const Call&) { return Profile(state.config, me); };
  const auto nobody = [](Transaction&, const Account&, const Call&) { return Json{{"data", Json::array()}}; };
  for (const std::string base : {"/graph/", "/graph/v8.0/"}) {
    router.Get(base + "me", SignedIn(players, profile));
    router.Get(base + "me/friends", SignedIn(players, Friends));
    router.Get(base + "me/invitable_friends", SignedIn(players, nobody));
    router.Get(base + "*/scores", SignedIn(players, Scores));
    // This route does not go through SignedIn, so NameOf opens a transaction of its own.
    router.Get(base + "*/picture", [&players](const Call& call) {
      return HttpReply::Of(DrawAvatar(NameOf(players, call.wildcard)), "image/png");
    });
    for (const std::string kind : {"feed", "apprequests", "photos", "scores"}) {
      // The kind is copied into the route, which outlives the loop variable.
      router.Post(base + "me/" + kind, SignedIn(players, std::bind_front(Post, kind)),
                  {.maxBodyBytes = kind == "photos" ? kMaxPhotoBytes : Router::kMaxBodyBytes,
                   .headCheck = SignedInHead(players)});
    }
  }
}

}  // namespace tessaly::backend
