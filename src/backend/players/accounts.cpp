/*
 * Creates accounts, signs players in and out, and ties an account to a user of the identity
 * server. `Create` and `LogIn` check a password and make a new token, `Refresh` keeps the caller's
 * token, and all three end in `Grant`, which stores the session and commits. The other routes
 * start from `TokenOf` and `Authenticate`. The sessions table holds only a digest of each token,
 * so the token itself can be handed out only while a request carries or creates it.
 */
#include "backend/players/accounts.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/kit/json.h"
#include "backend/kit/words.h"
#include "backend/routes.h"
#include "platform/base/text.h"
#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace tessaly::backend {
namespace {

// Sixty days, counted anew at each `Grant`.
constexpr int kSessionSeconds = 60 * 24 * 3600;
// Names are measured in UTF-16 units but passwords in bytes, so a password of three two-byte
// letters already reaches the minimum of 6.
constexpr int kMinName = 2, kMaxName = 24;
constexpr std::size_t kMinPassword = 6, kMaxPassword = 128;

/// Slow on purpose, so it is never called inside a transaction.
std::string HashPassword(std::string_view password, std::string_view salt) {
  // The salt goes in as the bytes of its hex text, not decoded. Changing that or the hashing here
  // would make every stored password fail.
  return ToHex(Scrypt(AsBytes(password), AsBytes(salt), 32));
}

/// Digits only, and within 64 bits: some readers of the social graph take an id as a number.
std::string NewAccountId() {
  std::uint64_t random = 0;
  for (const std::uint8_t byte : SecureRandomBytes(8)) random = random << 8 | byte;
  // The leading 1 keeps the length at 15 digits: a remainder of 42 gives "100000000000042". Such
  // ids also stay below 2^53, so a reader that holds numbers as doubles keeps them exact.
  return fmt::format("1{:014}", random % 100'000'000'000'000);
}

Json ProfileOf(const Account& account, const Call& call) {
  return {{"id", account.id},
          {"name", account.name},
          {"email", ""},
          {"photoUrl", fmt::format("{}/graph/{}/picture?type=normal", call.Origin(), account.id)}};
}

/// Makes the token good from now on, commits, and answers with it.
HttpReply Grant(Transaction& db, std::int64_t account, const std::string& token, const Call& call) {
  const std::int64_t now = UnixSeconds();
  // A session that ends exactly now counts as expired, both here and in `Authenticate`.
  db.Run("DELETE FROM sessions WHERE expires <= ?", now);
  // `Refresh` comes here with a token that already has a row, which is why this may replace one.
  db.Run("INSERT OR REPLACE INTO sessions VALUES (?, ?, ?)", Sha256Hex(token), account, now + kSessionSeconds);
  db.Run("UPDATE accounts SET seen = ? WHERE number = ?", now, account);
  // Reads the account back through the session just written, so this must follow the insert and
  // share its transaction.
  Json grant = ProfileOf(Authenticate(db, token), call);
  grant["token"] = token;
  grant["expires"] = now + kSessionSeconds;
  db.Commit();
  return Reply(grant);
}

HttpReply Create(Database& players, const Call& call) {
  const Json body = BodyOf(call.request);
  const std::string name(Trim(TextOf(body, "name")));
  const std::string password = TextOf(body, "password");
  // The bytes are taken as unsigned, as letters outside ASCII could otherwise be negative and pass
  // for control characters.
  const bool hasControls = std::ranges::any_of(name, [](unsigned char c) { return c < ' '; });
  // The minimum is taken on the folded name, because folding drops invisible characters and could
  // leave next to nothing. The maximum is taken on the name as it will be shown.
  if (Utf16Length(Folded(name)) < kMinName || Utf16Length(name) > kMaxName || hasControls) {
    throw Refusal(400, fmt::format("A name has {} to {} characters", kMinName, kMaxName));
  }
  if (password.size() < kMinPassword || password.size() > kMaxPassword) {
    throw Refusal(400, fmt::format("A password has {} to {} characters", kMinPassword, kMaxPassword));
  }
  const std::string salt = RandomHex(32);
  const std::string hash = HashPassword(password, salt);

  Transaction db(players);
  // Asked in the same transaction as the insert, and only after the slow hash. Comparing folded
  // names makes "Ana" and "ANA" the same name.
  if (db.Int("SELECT 1 FROM accounts WHERE folded_name = ?", Folded(name))) throw Refusal(409, "That name is taken");
  db.Run("INSERT INTO accounts (id, name, folded_name, salt, password_hash, seen) VALUES (?, ?, ?, ?, ?, 0)",
         NewAccountId(), name, Folded(name), salt, hash);
  // The row id is read before `Grant` runs, since its insert into the sessions would change what
  // `last_insert_rowid` gives.
  return Grant(db, db.Int("SELECT last_insert_rowid()"), RandomHex(64), call);
}

HttpReply LogIn(Database& players, const Call& call) {
  const Json body = BodyOf(call.request);
  const std::string name = Folded(Trim(TextOf(body, "name")));
  // This transaction is a temporary that ends with the statement, so none is open while the
  // password is hashed.
  const std::string salt = Transaction(players).Text("SELECT salt FROM accounts WHERE folded_name = ?", name);
  const std::string hash = HashPassword(TextOf(body, "password"), salt);

  Transaction db(players);
  // The hash is read in a second transaction, together with the account number below. The refusal
  // does not say whether the name or the password was wrong.
  if (!SecretsEqual(hash, db.Text("SELECT password_hash FROM accounts WHERE folded_name = ?", name))) {
    throw Refusal(401, "The name or the password is wrong");
  }
  return Grant(db, db.Int("SELECT number FROM accounts WHERE folded_name = ?", name), RandomHex(64), call);
}

HttpReply Refresh(Database& players, const Call& call) {
  Transaction db(players);
  const std::string token = TokenOf(call.request);
  return Grant(db, Authenticate(db, token).number, token, call);
}

HttpReply LogOut(Database& players, const Call& call) {
  Transaction db(players);
  // Removes just the session of this token; the account's other sign-ins stay good.
  db.Run("DELETE FROM sessions WHERE digest = ?", Authenticate(db, TokenOf(call.request)).session);
  db.Commit();
  return Reply(Json::object());
}

/// Gives the account to `claimant` unless it has an owner, and answers with the profile and the owner.
Json Claim(Database& players, const Call& call, const std::string& claimant) {
  Transaction db(players);
  const Account account = Authenticate(db, TokenOf(call.request));
  // The first claimant wins: once `auth_user` is set, the update changes nothing, and the read
  // below returns the earlier owner.
  db.Run("UPDATE accounts SET auth_user = ? WHERE number = ? AND auth_user IS NULL", claimant, account.number);
  Json profile = ProfileOf(account, call);
  profile["userId"] = db.Text("SELECT auth_user FROM accounts WHERE number = ?", account.number);
  db.Commit();
  return profile;
}

HttpReply Link(Database& players, const Call& call) {
  const std::string user = RequiredText(BodyOf(call.request), "userId");
  const Json profile = Claim(players, call, user);
  // Linking again with the same user succeeds, because the stored owner equals the one asked for.
  if (TextOf(profile, "userId") != user) throw Refusal(409, "This account is linked to another user");
  return Reply(profile);
}

// The random id is kept only if the account has no owner yet; later calls answer with the stored
// one.
HttpReply SignIn(Database& players, const Call& call) { return Reply(Claim(players, call, RandomHex(28))); }

}  // namespace

void Account::RequireCalled(std::string_view playerId) const {
  if (!IsCalled(playerId)) throw Refusal(403, "The token does not belong to the player that the call names");
}

std::string TokenOf(const HttpRequest& request) {
  const std::vector<std::string> words = Words(request.headers.Get("Authorization"));
  // A header of any other form, such as one with a different scheme, is ignored and the query key
  // is used instead.
  return words.size() == 2 && EqualsIgnoreCase(words[0], "Bearer") ? words[1] : request.Query("access_token");
}

Account Authenticate(Transaction& db, const std::string& token) {
  const std::string digest = Sha256Hex(token);
  Rows row = db.Query(
      "SELECT number, id, name, vel_id FROM sessions JOIN accounts ON number = account "
      "WHERE digest = ? AND expires > ?",
      digest, UnixSeconds());
  if (!row.Next()) throw Refusal(401, "The sign-in token is missing, unknown or expired");
  // The columns are read by position, so this must follow the order of the SELECT. The digest
  // becomes `session`, which is what `LogOut` deletes by.
  return {row.Int(0), row.Text(1), row.Text(2), row.Text(3), digest};
}

Router::HeadCheck SignedInHead(Database& players) {
  // Keeps a reference to `players`, which must outlive the check. The account found is thrown
  // away: the route authenticates again, since the session may end while the body arrives.
  return [&players](const HttpRequest& head) {
    Transaction db(players);
    Authenticate(db, TokenOf(head));
  };
}

std::int64_t FindAccount(Transaction& db, std::string_view playerId) {
  return db.Int("SELECT number FROM accounts WHERE id = ?1 OR vel_id = ?1", playerId);
}

void AddAccounts(Router& router, ServerState& state) {
  // Kept so that a few clients cannot take the server's every worker with the slow hashing of passwords, or its
  // memory with bodies that a request without a valid token was never going to use (a server that stops serving).
  const Router::PostOptions heavy{.cost = Router::Cost::Heavy}, signedIn{.headCheck = SignedInHead(state.players)};
  // "create" and "login" have no head check, as their callers have no token yet.
  const std::map<std::string, std::pair<HttpReply (*)(Database&, const Call&), Router::PostOptions>> routes = {
      {"create", {Create, heavy}},    {"login", {LogIn, heavy}},  {"refresh", {Refresh, signedIn}},
      {"logout", {LogOut, signedIn}}, {"link", {Link, signedIn}}, {"sign-in", {SignIn, signedIn}}};
  for (const auto& [name, route] : routes) {
    // `std::ref` is needed because `bind_front` would otherwise try to store a copy of the
    // database.
    router.Post("/accounts/" + name, std::bind_front(route.first, std::ref(state.players)), route.second);
  }
}

}  // namespace tessaly::backend
