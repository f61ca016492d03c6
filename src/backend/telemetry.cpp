// The event back end and the tracing service: both keep what they are sent, for a developer to query.
#include <fmt/format.h>

#include "backend/kit/json.h"
#include "backend/kit/words.h"
#include "backend/routes.h"

namespace tessaly::backend {
namespace {

/// In-process, the tables lie in the player's data folder, which must not grow without end.
constexpr int kKeptRows = 20'000;

/// The headers that describe the sender; those that could hold a secret are not among them.
Json SenderHeaders(const HttpRequest& request) {
  constexpr std::string_view kKept =
      "mobile-model-name,mobile-os-hardware-model,operating-system,operating-system-version,advertising-id,language,"
      "is-limited-ad-tracking,time-zone-offset-seconds,bundle-id,firebase-app-id,install-source,app-version,vel-id,"
      "vel-device-id,device-platform";
  Json headers = Json::object();
  for (const auto& [name, value] : request.headers) {
    if (const std::string folded = Folded(name); IsListed(folded, kKept)) headers[folded] = value;
  }
  return headers;
}

HttpReply Record(Database& database, const char* table, const std::string& source, const Call& call,
                 const Json& items) {
  if (!items.is_array()) throw Refusal(400, fmt::format("The {} must be a list", table));
  const std::string insert = fmt::format("INSERT INTO {} VALUES (?, ?, ?)", table);
  const std::string trim = fmt::format("DELETE FROM {} WHERE rowid <= last_insert_rowid() - ?", table);
  const std::string headers = Dump(SenderHeaders(call.request));

  Transaction db(database);
  for (const Json& item : items) {
    if (!item.is_object()) throw Refusal(400, fmt::format("Each of the {} must be an object", table));
    db.Run(insert.c_str(), source, headers, Dump(item));
  }
  if (!items.empty()) db.Run(trim.c_str(), kKeptRows);
  db.Commit();
  return Reply({{"accepted", items.size()}});
}

}  // namespace

void AddTelemetry(Router& router, ServerState& state) {
  router.Post("/events", [&state](const Call& call) {
    const Json body = BodyOf(call.request);
    RequireKey(TextOf(body, "app_key"), state.config.eventKey, "app key");
    return Record(state.service, "events", TextOf(body, "device_id"), call, Member(body, "events"));
  });
  router.Post("/spans/*", [&state](const Call& call) {
    RequireKey(call.request.headers.Get("x-write-key"), state.config.tracingKey, "write key");
    const Json body = ParseJson(call.request.body, "The body");
    return Record(state.service, "spans", call.wildcard, call, body.is_object() ? Json::array({body}) : body);
  });
}

}  // namespace tessaly::backend
