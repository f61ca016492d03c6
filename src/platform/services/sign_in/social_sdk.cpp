/*
 * Keeps one social account with its permissions, and sends posts and requests in its name. Logins
 * and shares open their dialogs through `CoverGame`, which tells the game when it is covered and
 * uncovered. Calls to the graph address meet in `SendToGraph`, and `Read` makes a `SocialResult`
 * of each reply. `Init` belongs before the rest, since it sets the game's listener and loads the
 * stored account.
 */
#include "platform/services/sign_in/social_sdk.h"

#include "platform/base/text.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/services/sign_in/provider_dialog.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web_request.h"

namespace tessaly {
namespace {

constexpr char kAccountKey[] = "social_account";

struct Posted {
  static void Reflect(Type<Posted>& type) { type.Field("id", &Posted::id); }

  std::string id;
};

// Closing the dialog is no error: `cancelled` is set and `error` stays empty. A failure does the
// reverse.
SocialResult Unfinished(const AccountResult& dialog) {
  if (dialog.end == TaskEnd::Canceled) return {.cancelled = true, .rawResult = R"({"cancelled":true})"};
  return {.error = dialog.error};
}

// The raw text is kept for failures as well, so the caller can see what the server said.
SocialResult Read(const WebRequest& request, bool isPost) {
  SocialResult result{.rawResult = request.Text()};
  if (request.Failed()) {
    result.error = request.Error();
  } else if (isPost) {
    // A post has to come back with an id: `{"id":"7"}` gives "7", while a reply without one
    // becomes an error. Other replies are handed on unparsed.
    result.postId = TryFromJson<Posted>(result.rawResult).value_or(Posted{}).id;
    if (result.postId.empty()) result.error = "The social network's reply cannot be read";
  }
  return result;
}

/// A POST when there is a form.
void SendToGraph(std::string_view path, const WebForm* form, const std::string& token, SocialSdk::Done done) {
  // The slash is added just when the path lacks one, so "me/feed" and "/me/feed" reach the same
  // address.
  HttpRequest request{form ? "POST" : "GET", SocialSdk::GraphUrl() + (path.starts_with('/') ? "" : "/")};
  request.url += path;
  request.headers.Add("Authorization", "Bearer " + token);
  if (form) form->WriteTo(request);
  WebRequest::Send(std::move(request), {.timeout = AccountServer::Timeout()})
      .Then(Unowned([done = std::move(done), isPost = form != nullptr](const WebRequest& answered) {
        done(Read(answered, isPost));
      }));
}

// Both ways of sharing a link build their form here, so they send the same fields.
WebForm FormOf(const SocialLink& link) {
  WebForm form;
  form.Add("to", link.toId).Add("link", link.link).Add("name", link.title).Add("caption", link.caption);
  return form.Add("description", link.description).Add("picture", link.picture);
}

}  // namespace

std::string SocialSdk::AppId() { return Settings::Text("signIn.socialAppId"); }
std::string SocialSdk::GraphUrl() { return Settings::Text("signIn.graphUrl"); }

void SocialSdk::Init(Callback<> onInit, Callback<bool> onGameShown) {
  gameShown = std::move(onGameShown);
  Background::Post({this, [this, onInit] {
                      // The stored account is loaded once. A later `Init` replaces the listener
                      // and gets its `onInit`, but leaves a login made since then alone.
                      if (!std::exchange(initialized, true)) {
                        account = TryFromJson<Account>(SecureStore::GetString(kAccountKey));
                        // An account that ran out between runs is removed from the store too, so
                        // the game starts logged out.
                        if (account && account->expires <= DateTime::UtcNow().UnixSeconds()) SetAccount(std::nullopt);
                      }
                      onInit();
                    }});
}

void SocialSdk::ActivateApp() { Log::Info("[Social] App {} is active", AppId()); }

void SocialSdk::LogIn(std::vector<std::string> permissions, Done done) {
  RunRoutine(this, RunLogin(std::move(permissions), std::move(done)));
}

Routine SocialSdk::RunLogin(std::vector<std::string> permissions, Done done) {
  const AccountResult dialog = co_await CoverGame(ProviderDialog::AskForAccount("social"));
  if (!dialog.IsCompleted()) co_return done(Unfinished(dialog));
  // Comes before the answer, which reads `account->id` and would otherwise find no account or the
  // previous one.
  SetAccount(dialog.account);
  granted = std::move(permissions);
  // Permissions "a" and "b" are reported as "a,b". They are the ones asked for, as the dialog is
  // not told of them.
  done({.rawResult = ToJson(ValueMap{{"user_id", account->id}, {"permissions", Join(granted, ",")}})});
}

void SocialSdk::LogOut() {
  if (!account) return;
  const HttpHeaders headers{{"Authorization", "Bearer " + Token()}};
  // Nobody waits for the reply: the account is dropped here whether or not the server hears of it.
  WebRequest::PostJson(Settings::Text("signIn.accountsUrl") + "logout", "{}", headers,
                       {.timeout = AccountServer::Timeout()})
      .Detach();
  SetAccount(std::nullopt);
}

void SocialSdk::RefreshCurrentAccessToken(Callback<const AccountResult&> done) {
  RunRoutine(this, RunRefresh(std::move(done)));
}

Routine SocialSdk::RunRefresh(Callback<const AccountResult&> done) {
  const std::string token = Token();
  Task<AccountResult> request = AccountServer::Send("refresh", {}, token);
  const AccountResult result = co_await request;
  // The login may have changed while the request was under way. A reply for the old token must not
  // bring back an account that was logged out or replace a newer one, though `done` still gets the
  // result.
  if (result.IsCompleted() && Token() == token) SetAccount(result.account);
  done(result);
}

void SocialSdk::Get(std::string_view path, Done done) const { SendToGraph(path, nullptr, Token(), std::move(done)); }

void SocialSdk::Post(std::string_view path, const WebForm& form, Done done) const {
  SendToGraph(path, &form, Token(), std::move(done));
}

void SocialSdk::ShareLink(SocialLink link, Done done) { RunRoutine(this, RunShare(std::move(link), std::move(done))); }

// Without a token it asks for a login first, and uses that login's token for this share alone:
// neither `account` nor the store changes. Then the player must agree to the post before it is
// sent. Both dialogs go by the step "share", so one setting can end either.
Routine SocialSdk::RunShare(SocialLink link, Done done) {
  std::string token = Token();
  if (token.empty()) {
    const AccountResult login = co_await CoverGame(ProviderDialog::AskForAccount("share"));
    if (!login.IsCompleted()) co_return done(Unfinished(login));
    token = login.account.token;
  }
  const AccountResult consent = co_await CoverGame(ProviderDialog::AskToPost(link.title, link.description));
  if (!consent.IsCompleted()) co_return done(Unfinished(consent));
  const WebForm form = FormOf(link);
  SendToGraph("me/feed", &form, token, done);
}

// Posts at once with the current token, without the login and consent dialogs of `ShareLink`.
void SocialSdk::FeedShare(const SocialLink& link, Done done) const { Post("me/feed", FormOf(link), std::move(done)); }

void SocialSdk::AppRequest(const SocialAppRequest& request, Done done) const {
  WebForm form;
  form.Add("message", request.message).Add("to", Join(request.to, ","));
  form.Add("data", request.data).Add("title", request.title);
  // The limit is left out of the form when the caller set none, rather than sent as 0.
  if (request.maxRecipients) form.Add("max_recipients", std::to_string(*request.maxRecipients));
  Post("me/apprequests", form, std::move(done));
}

Task<AccountResult> SocialSdk::CoverGame(Task<AccountResult> dialog) {
  // Whoever hears of the covering must hear of its end, even if another `Init` comes between.
  const Callback<bool> listener = gameShown;
  listener(false);
  // A cancelled or failed dialog comes back as a result too, so the listener hears `true` after
  // those as well.
  const AccountResult result = co_await dialog;
  listener(true);
  co_return result;
}

// Memory and store change together, so that the next start finds the same account, or none after a
// logout.
void SocialSdk::SetAccount(std::optional<Account> next) {
  account = std::move(next);
  account ? SecureStore::SetString(kAccountKey, ToJson(*account)) : SecureStore::DeleteKey(kAccountKey);
}

}  // namespace tessaly
