/*
 * Serves six functions as POST routes under /functions/ and takes each request through the same
 * steps: client key, body, token, transaction. The function gets the caller and the parameters in
 * a CloudCall and returns a JSON object, which the route stamps with the server's time before it
 * goes out.
 */
#include "backend/players/cloud_functions.h"

#include "backend/routes.h"

namespace tessaly::backend {
namespace {

using Function = Json (*)(const CloudCall&);

/// A login without a player is no trespass: it gets its result code, whoever asks.
bool IsLoginOfNobody(Function function, const Json& parameters) {
  if (function != Login) return false;
  return TextOf(ParseObject(TextOf(parameters, "user_data_raw"), "\"user_data_raw\""), "facebook_id").empty();
}

Json Run(ServerState& state, Function function, const HttpRequest& request) {
  RequireKey(request.headers.Get("x-client-key"), state.config.clientKey, "client key");
  const Json parameters = BodyOf(request);
  // Answered ahead of the token check, so a login that names no player needs no valid token,
  // though it does need the client key.
  if (IsLoginOfNobody(function, parameters)) return {{"result_code", kNoPlayer}};

  Transaction db(state.players);
  const Account caller = Authenticate(db, TokenOf(request));
  Json result = function({state.config, db, caller, parameters});
  // A Refusal thrown by the function skips this line, so nothing it wrote by then is committed.
  db.Commit();
  return result;
}

}  // namespace

void AddCloudFunctions(Router& router, ServerState& state) {
  const std::map<std::string, Function> functions = {{"Login", Login},
                                                     {"UpdateUserData", UpdateUserData},
                                                     {"GetGlobalRanking", GetGlobalRanking},
                                                     {"QueryLevelRankFriendsInParse", QueryLevelRankFriendsInParse},
                                                     {"SongScoreUpdate", SongScoreUpdate},
                                                     {"GetEachSongRanking", GetEachSongRanking}};
  for (const auto& entry : functions) {
    router.Post("/functions/" + entry.first,
                [&state, function = entry.second](const Call& call) {
                  Json result = Run(state, function, call.request);
                  result["server_time"] = UnixMilliseconds();
                  return Reply(result);
                },
                {.headCheck = [&state](const HttpRequest& head) {
                  // The same key check as in Run, made from the headers alone.
                  RequireKey(head.headers.Get("x-client-key"), state.config.clientKey, "client key");
                }});
  }
}

}  // namespace tessaly::backend
