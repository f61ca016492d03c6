// The cloud save. A record's "index_update" counts the saves, and only a record that is in step replaces the stored
// one.
#include "backend/players/cloud_functions.h"
#include "platform/crypto/secure_random.h"

namespace tessaly::backend {
namespace {

/// A fresh installation sends 1. At 2 it would look like a device that only missed a reply, and overwrite the save.
constexpr std::int64_t kFirstIndex = 3;

struct StoredSave {
  Json record;
  bool writtenByCaller;  ///< Under this very sign-in, so on this device.
};

std::int64_t IndexOf(const Json& record) { return IntOf(record, "index_update"); }

bool ShareSyncName(const Json& a, const Json& b) {
  return TextOf(a, "device_sync_name") == TextOf(b, "device_sync_name");
}

Json SentRecord(const CloudCall& call) {
  Json record = ParseObject(TextOf(call.parameters, "user_data_raw"), "\"user_data_raw\"");
  call.caller.RequireCalled(TextOf(record, "facebook_id"));
  return record;
}

std::optional<StoredSave> Load(const CloudCall& call) {
  Rows row = call.db.Query("SELECT record, writer FROM saves WHERE account = ?", call.caller.number);
  if (!row.Next()) return {};
  return StoredSave{Json::parse(row.Text(0)), row.Text(1) == call.caller.session};
}

/// Stores the record as the successor of `stored`, and brings it up to date.
void Store(const CloudCall& call, Json& record, const std::optional<StoredSave>& stored) {
  const std::int64_t index = stored ? IndexOf(stored->record) + 1 : std::max(kFirstIndex, IndexOf(record) + 1);
  if (index > INT32_MAX) throw Refusal(400, "\"index_update\" is too large");
  record["index_update"] = index;
  // A client ignores a reply whose record has no device id.
  if (TextOf(record, "device_id").empty()) record["device_id"] = RandomHex(32);
  if (TextOf(record, "device_sync_name").empty()) record["device_sync_name"] = record["device_id"];

  call.db.Run("INSERT OR REPLACE INTO saves VALUES (?, ?, ?)", call.caller.number, call.caller.session, Dump(record));
  call.db.Run("UPDATE accounts SET seen = ? WHERE number = ?", UnixSeconds(), call.caller.number);
  UpdateStanding(call, record);
}

/// True for the account's first accepted login. A save may have come before it, and must not cost the player its gift.
bool WelcomeOnce(const CloudCall& call) {
  if (call.db.Int("SELECT count(*) FROM welcomed WHERE account = ?", call.caller.number) > 0) return false;
  call.db.Run("INSERT INTO welcomed VALUES (?)", call.caller.number);
  return true;
}

}  // namespace

Json Login(const CloudCall& call) {
  Json sent = SentRecord(call);
  std::optional<StoredSave> stored = Load(call);
  if (!stored || IndexOf(sent) == IndexOf(stored->record)) {
    Store(call, sent, stored);
    return {{"result_code", kAccepted}, {"is_new", WelcomeOnce(call)}, {"data", sent}};
  }
  Json& copy = stored->record;
  // The client offers a choice only between two records of the same id, and an account has two ids.
  copy["facebook_id"] = sent["facebook_id"];
  // A device that took the cloud's copy took its sync name too. Shown its own name on another device's save, the
  // client would pass over that save without asking.
  if (!stored->writtenByCaller && ShareSyncName(sent, copy)) copy["device_sync_name"] = RandomHex(32);
  return {{"result_code", kOutOfStep}, {"is_new", false}, {"data", copy}};
}

Json UpdateUserData(const CloudCall& call) {
  Json sent = SentRecord(call);
  const std::optional<StoredSave> stored = Load(call);
  if (stored) {
    const std::int64_t behind = IndexOf(stored->record) - IndexOf(sent);
    const bool missedAReply = behind == 1 && stored->writtenByCaller && ShareSyncName(sent, stored->record);
    if (behind != 0 && !missedAReply) return {{"result_code", kOutOfStep}};
  }
  Store(call, sent, stored);
  return {{"result_code", kAccepted}, {"data", {{"index_update", IndexOf(sent)}}}};
}

}  // namespace tessaly::backend
