// The game's one way to the social network: its login, the player's profile and friends, scores, posts and invitations.
// Main thread only.
#pragma once

#include "account/social/facebook_records.h"
#include "core/base/singleton.h"

namespace tessaly {
class Bitmap;
}

namespace tessaly::account {

class FacebookManager : public core::SingletonMono<FacebookManager> {
 public:
  using LoginCallback = Callback<const CallbackFromFacebook&>;
  using ResultCallback = SocialSdk::Done;

  /// Runs `onSuccedInitFB` when the network is ready: at once if it is already.
  void Init();
  void Init(Callback<> onCompleteAction);
  bool FBInitComplete() const { return SocialSdk::Instance().IsInitialized(); }

  /// Starts the initialisation when it is missing, and is false until that has ended.
  bool IsLogin();
  /// The same answer, without starting anything.
  bool IsCheckLogin() const { return FBInitComplete() && SocialSdk::Instance().IsLoggedIn(); }
  /// Empty until the profile query has found something.
  std::string UserID() const;

  /// The outcome goes to whichever callback was given last, to this or to `RequestPublishAction`.
  void FBLogin(LoginCallback callback = {});
  void RequestPublishAction(LoginCallback publishActionCallback = {});
  void CallbackFBLogin(const std::optional<SocialResult>& result);
  void CallbackPublishAction(const std::optional<SocialResult>& result);
  void FBLogout() { SocialSdk::Instance().LogOut(); }
  void RefreshToken();

  /// Fills the profile below, and hands the result on whatever it is.
  void InitInformationFacebook(ResultCallback callback);
  /// The first hundred friends. Exactly one of the callbacks runs.
  void InitFriendFBList(Callback<const FBFriendQuery&> callback, Callback<> onFail = {});
  /// Nothing reads the reply.
  void RequestGetScore();

  // These three do nothing, and give no answer, without a login.
  void GetInvitatbleFriend(const std::string& afterToken, int limit, ResultCallback callback);
  void SubmitScore(int score, Callback<bool> callback);
  void Invite(const std::vector<std::string>& idList, Callback<bool> callback);

  void SendInviteBeta(ResultCallback callback, const std::vector<std::string>& friends);
  void Share(const SocialLink& link, Callback<bool> callback);
  /// To the player's own feed.
  void FeedShare(SocialLink link, ResultCallback callback);

  // Photo uploads. `time` is the seconds to wait first.
  void ShareScreen(const Bitmap& texture, std::string message, Callback<bool> callback);
  void ShareFeedWithScreenShot(std::string message, Callback<bool> callback, float time);
  void ShareFeedWithScreenShot(std::string message, std::string screenshot, Callback<bool> callback, float time);

  /// It stays set, and runs at the end of every initialisation.
  Callback<> onSuccedInitFB;

  // The profile, which a logout leaves as it is.
  bool IsUserInfoAvailable = false;
  std::string UserDisplayName, UserEmail, AvatarURL, CoverURL;

 private:
  struct Photo {
    std::optional<std::string> png;  ///< None takes the screen.
    std::string message;
    std::optional<LogType> logResultAs;
  };

  void OnInitComplete();
  void CacheProfile(const SocialProfile& profile);
  Routine UploadPhoto(Photo photo, float delay, Callback<bool> callback);

  LoginCallback callbackLogin;
};

}  // namespace tessaly::account
