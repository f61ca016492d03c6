// The account server behind every sign-in stand-in. One account serves all providers; docs/servers.md has the routes.
#pragma once

#include "platform/data/json.h"
#include "platform/services/remote_config.h"

namespace tessaly {

struct Account {
  static void Reflect(Type<Account>& type);

  std::string id;
  std::string name;
  std::string email;
  std::string photoUrl;
  std::string token;    ///< A secret: it is kept in the secure store and never logged.
  int64_t expires = 0;  ///< Of the token, in Unix seconds.
  std::string userId;   ///< The user of the authentication service who owns the account.
};

/// How a dialog or a request of a sign-in service ended.
struct AccountResult {
  bool IsCompleted() const { return end == TaskEnd::Completed; }

  TaskEnd end = TaskEnd::Completed;
  std::string error{};
  int status = 0;  ///< Of the server's refusal; 0 when there was none.
  Account account{};
};

namespace AccountServer {

/// Seconds that the sign-in services wait for a server.
float Timeout();

/// Posts to a route such as "login". It takes at least a frame.
Task<AccountResult> Send(std::string route, OrderedMap<std::string, std::string> body, std::string token = {});

/// The end that the setting `signIn.force.<step>` imposes with "cancel" or "fail", for trying out the unhappy paths.
std::optional<AccountResult> ForcedEnd(std::string_view step);

}  // namespace AccountServer

}  // namespace tessaly
