/*
 * Posts JSON to the account server and turns the reply into an `AccountResult`, so that callers
 * test one value whatever went wrong. `Send` does not look at the forced ends; its callers ask
 * `ForcedEnd` themselves before they send.
 */
#include "platform/services/sign_in/account_server.h"

#include "platform/base/error.h"
#include "platform/data/settings.h"
#include "platform/web/web_request.h"

namespace tessaly {

// These names are the keys both of the server's replies and of the accounts that sign-in services
// store, so a renamed field no longer matches what is already stored.
void Account::Reflect(Type<Account>& type) {
  type.Field("id", &Account::id)
      .Field("name", &Account::name)
      .Field("email", &Account::email)
      .Field("photoUrl", &Account::photoUrl)
      .Field("token", &Account::token)
      .Field("expires", &Account::expires)
      .Field("userId", &Account::userId);
}

namespace AccountServer {
namespace {

AccountResult Read(const WebRequest& request) {
  if (request.Failed()) return {TaskEnd::Faulted, request.Error(), request.Status()};
  std::optional<Account> account = TryFromJson<Account>(request.Text());
  // An account without an id counts as unreadable, so a completed result from here has one.
  if (!account || account->id.empty()) return {TaskEnd::Faulted, "The account server's reply cannot be read"};
  return {.account = std::move(*account)};
}

}  // namespace

float Timeout() { return Settings::Get<float>("signIn.timeoutSeconds", 15); }

// The arguments come by value because the coroutine outlives the call that starts it.
Task<AccountResult> Send(std::string route, OrderedMap<std::string, std::string> body, std::string token) {
  HttpHeaders headers;
  if (!token.empty()) headers.Add("Authorization", "Bearer " + token);
  const WebRequest request =
      WebRequest::PostJson(Settings::Text("signIn.accountsUrl") + route, ToJson(body), headers, {.timeout = Timeout()});
  co_await request;
  co_return Read(request);
}

// For the step "apple" this reads `signIn.force.apple`; a text other than the two gives none.
std::optional<AccountResult> ForcedEnd(std::string_view step) {
  const std::string setting = fmt::format("signIn.force.{}", step);
  const std::string end = Settings::Text(setting);
  if (end == "cancel") return AccountResult{TaskEnd::Canceled};
  if (end == "fail") return AccountResult{TaskEnd::Faulted, "Failed by the setting " + setting};
  return std::nullopt;
}

}  // namespace AccountServer
}  // namespace tessaly
