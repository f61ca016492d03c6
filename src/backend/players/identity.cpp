// The identity server: gives each device a player id, which an account takes over at its first sign-in.
#include "backend/kit/json.h"
#include "backend/players/accounts.h"
#include "backend/routes.h"
#include "platform/crypto/secure_random.h"

namespace tessaly::backend {
namespace {

std::string DeviceOf(const Json& body) { return RequiredText(Member(body, "ids"), "velDeviceId"); }

std::string CurrentId(Transaction& db, const std::string& device) {
  const std::string id = db.Text("SELECT vel_id FROM devices WHERE id = ?", device);
  return id.empty() ? NewGuid() : id;
}

/// The id comes from our table, not from the request's "velId": nobody can claim an id that they only read somewhere.
std::string UnboundId(Transaction& db, const std::string& device) {
  const std::string id = CurrentId(db, device);
  return FindAccount(db, id) ? NewGuid() : id;
}

HttpReply Assign(Transaction& db, const std::string& device, const std::string& id) {
  db.Run("INSERT OR REPLACE INTO devices VALUES (?, ?)", device, id);
  db.Commit();
  return Reply({{"data", {{"velId", id}}}});
}

HttpReply GetId(Database& players, const Call& call) {
  const Json body = BodyOf(call.request);
  const std::string device = DeviceOf(body);
  const std::string token = TextOf(Member(body, "social"), "socialToken");

  Transaction db(players);
  if (token.empty()) return Assign(db, device, CurrentId(db, device));
  Account account = Authenticate(db, token);
  if (account.velId.empty()) {
    account.velId = UnboundId(db, device);
    db.Run("UPDATE accounts SET vel_id = ? WHERE number = ?", account.velId, account.number);
  }
  return Assign(db, device, account.velId);
}

HttpReply LogOut(Database& players, const Call& call) {
  const std::string device = DeviceOf(BodyOf(call.request));
  Transaction db(players);
  return Assign(db, device, UnboundId(db, device));
}

}  // namespace

void AddIdentity(Router& router, ServerState& state) {
  router.Post("/api/v2/passport/get-vel-id", std::bind_front(GetId, std::ref(state.players)));
  router.Post("/api/v2/passport/logout", std::bind_front(LogOut, std::ref(state.players)));
}

}  // namespace tessaly::backend
