// Who is calling: the account behind a request's token.
#pragma once

#include "backend/kit/database.h"
#include "backend/kit/router.h"

namespace tessaly::backend {

struct Account {
  std::int64_t number = 0;  ///< The key in every table; never leaves the server.
  std::string id;           ///< On the social graph.
  std::string name;
  std::string velId;    ///< The player id that the identity server bound to it; empty before.
  std::string session;  ///< Tells this sign-in from the account's others.

  /// Clients name a player by either id, depending on their sign-in mode.
  bool IsCalled(std::string_view playerId) const { return !playerId.empty() && (playerId == id || playerId == velId); }
  /// Refuses with 403 unless that is this account.
  void RequireCalled(std::string_view playerId) const;
};

/// From "Authorization: Bearer ...", else from the query key "access_token".
std::string TokenOf(const HttpRequest& request);

/// Refuses with 401 a token that is unknown or has expired.
Account Authenticate(Transaction& db, const std::string& token);

/// Refuses, from its head, a request whose token is unknown or has expired, so that its body is never read.
Router::HeadCheck SignedInHead(Database& players);

/// The number of the account that goes by either id; 0 when none does.
std::int64_t FindAccount(Transaction& db, std::string_view playerId);

}  // namespace tessaly::backend
