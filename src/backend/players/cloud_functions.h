// The cloud functions: saves and rankings. Each runs inside one transaction, for a caller whose token is good.
#pragma once

#include "backend/kit/json.h"
#include "backend/players/accounts.h"
#include "backend/server_config.h"

namespace tessaly::backend {

/// The "result_code" of a reply.
enum ResultCode { kNoPlayer = 0, kAccepted = 1, kOutOfStep = 2 };

struct CloudCall {
  const ServerConfig& config;
  Transaction& db;
  const Account& caller;
  const Json& parameters;
};

Json Login(const CloudCall& call);
Json UpdateUserData(const CloudCall& call);

Json GetGlobalRanking(const CloudCall& call);
Json QueryLevelRankFriendsInParse(const CloudCall& call);
Json SongScoreUpdate(const CloudCall& call);
Json GetEachSongRanking(const CloudCall& call);

/// Works out the caller's place in the rankings from the record that is being saved.
void UpdateStanding(const CloudCall& call, const Json& record);

}  // namespace tessaly::backend
