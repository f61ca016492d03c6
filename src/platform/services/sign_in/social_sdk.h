// The social network: a login that lasts between starts, the graph of profiles and friends, and posts. Main thread
// only; every answer comes in a later frame.
#pragma once

#include "platform/services/sign_in/account_server.h"
#include "platform/web/form.h"

namespace tessaly {

struct SocialResult {
  bool HasErrorText() const { return error && !error->empty(); }

  std::optional<std::string> error{};  ///< Absent on success.
  bool cancelled = false;
  std::string rawResult{};
  std::string postId{};
};

/// What a feed post or a shared link holds.
struct SocialLink {
  std::string link{};
  std::string title{};
  std::string caption{};
  std::string description{};
  std::string picture{};
  std::string toId{};  ///< Empty for the player's own feed.
};

struct SocialAppRequest {
  std::string message;
  std::vector<std::string> to;
  std::optional<int> maxRecipients;
  std::string data;
  std::string title;
};

class SocialSdk : public System {
 public:
  using Done = Callback<const SocialResult&>;

  static SocialSdk& Instance() { return Engine::Use<SocialSdk>(); }
  static std::string AppId();
  /// The graph's base address, without a closing slash.
  static std::string GraphUrl();

  /// May be repeated, and each call gets its `onInit`. `onGameShown` is told when a dialog covers the game and leaves.
  void Init(Callback<> onInit, Callback<bool> onGameShown = {});
  bool IsInitialized() const { return initialized; }
  void ActivateApp();

  bool IsLoggedIn() const { return account.has_value(); }
  /// The logged-in account, with its token and the token's end.
  const std::optional<Account>& CurrentAccessToken() const { return account; }
  /// Every permission is granted.
  void LogIn(std::vector<std::string> permissions, Done done);
  void LogOut();
  void RefreshCurrentAccessToken(Callback<const AccountResult&> done);
  /// What the last login asked for.
  const std::vector<std::string>& Permissions() const { return granted; }

  /// Graph requests; `path` may have a query.
  void Get(std::string_view path, Done done) const;
  void Post(std::string_view path, const WebForm& form, Done done) const;

  /// Asks before it posts. A player who is not logged in is asked for an account first, for this post alone.
  void ShareLink(SocialLink link, Done done);
  void FeedShare(const SocialLink& link, Done done) const;
  void AppRequest(const SocialAppRequest& request, Done done) const;

 private:
  Routine RunLogin(std::vector<std::string> permissions, Done done);
  Routine RunRefresh(Callback<const AccountResult&> done);
  Routine RunShare(SocialLink link, Done done);
  Task<AccountResult> CoverGame(Task<AccountResult> dialog);
  void SetAccount(std::optional<Account> next);
  std::string Token() const { return account ? account->token : ""; }

  bool initialized = false;
  std::optional<Account> account;
  std::vector<std::string> granted;
  Callback<bool> gameShown;
};

}  // namespace tessaly
