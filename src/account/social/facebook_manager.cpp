/*
 * Puts the social network's SDK to use for the game: start-up, logins, the player's profile,
 * friends, scores, invitations and posts. Requests go through the one shared SDK object, and many
 * replies are reduced to a result code, parsed data or a yes or no before the caller hears of
 * them. Start-up must have finished before `FBLogin` can open a login. Both kinds of login report
 * through `callbackLogin`, which holds one callback, so a second login's callback replaces the
 * first.
 */
#include "account/social/facebook_manager.h"

#include "account/texts.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/renderer.h"
#include "platform/web/url.h"

namespace tessaly::account {
namespace {

using Outcome = CallbackFromFacebook;

SocialSdk& Sdk() { return SocialSdk::Instance(); }

SocialSdk::Done ReportSuccess(Callback<bool> callback) {
  return Unowned([callback = std::move(callback)](const SocialResult& result) { callback(!result.HasErrorText()); });
}

// `expires` counts seconds from the start of 1970, so 86400 reads as 2 January 1970.
std::string ExpiryOf(const Account& login) {
  return DateTime::UnixEpoch().AddSeconds(double(login.expires)).ToString();
}

// The first match wins, so the order is part of the meaning: a reply with both an error text and
// `cancelled` counts as an error. An absent result is what `FBLogin` passes when the network is
// not ready.
int LoginCode(const std::optional<SocialResult>& result) {
  if (!result) {
    Log::Info("#101 Null Response");
    return Outcome::kNoResult;
  }
  if (result->HasErrorText()) {
    Log::Info("#102 Error Response: {}", *result->error);
    return Outcome::kError;
  }
  if (result->cancelled) {
    Log::Info("#100 Cancelled Response: {}", result->rawResult);
    return Outcome::kCancelled;
  }
  if (result->rawResult.empty()) return Outcome::kEmpty;
  Log::Info("Success Response");
  return Outcome::kSuccess;
}

// A missing result and an error have codes of their own here, so a caller can tell them from those
// of the plain login, while cancelled, empty and success share its codes.
int PublishCode(const std::optional<SocialResult>& result) {
  if (!result) {
    Log::Info("#103 Null Response");
    return Outcome::kPublishNoResult;
  }
  if (result->HasErrorText()) {
    Log::Error("#104 Error Response: {}", *result->error);
    return Outcome::kPublishError;
  }
  if (result->cancelled) {
    Log::Info("Cancelled Response: {}", result->rawResult);
    return Outcome::kCancelled;
  }
  if (!result->rawResult.empty()) return Outcome::kSuccess;
  Log::Info("Empty Response");
  return Outcome::kEmpty;
}

std::optional<FBFriendQuery> ReadFriends(const SocialResult& result) {
  Log::Error("Friends:{}", result.rawResult);
  if (result.cancelled || result.HasErrorText()) {
    Log::Warning("Get friend list is NULL or EMPTY");
    return std::nullopt;
  }
  // A reply that cannot be parsed ends like a failed request: `InitFriendFBList` then calls
  // `onFail`.
  try {
    return FromJson<FBFriendQuery>(result.rawResult);
  } catch (const std::exception& failure) {
    Log::Error("{}", failure.what());
    return std::nullopt;
  }
}

}  // namespace

REGISTER_CLASS(FacebookManager);

void FacebookManager::Init() {
  FBInitComplete() ? OnInitComplete() : Sdk().Init({this, &FacebookManager::OnInitComplete});
}

void FacebookManager::Init(Callback<> onCompleteAction) {
  // Stored before `Init`, which calls it at once when the SDK is already up. It stays stored, so a
  // later `Init` without an argument calls it again.
  onSuccedInitFB = std::move(onCompleteAction);
  Init();
}

void FacebookManager::OnInitComplete() {
  Sdk().ActivateApp();
  onSuccedInitFB();
}

bool FacebookManager::IsLogin() {
  if (!FBInitComplete()) Init();
  return IsCheckLogin();
}

// Being logged in is not enough: the id stays empty until `IsUserInfoAvailable` is set, as
// `CacheProfile` does. The login check comes before the token is read, which may be absent.
std::string FacebookManager::UserID() const {
  return IsUserInfoAvailable && IsCheckLogin() ? Sdk().CurrentAccessToken()->id : "";
}

void FacebookManager::FBLogin(LoginCallback callback) {
  callbackLogin = std::move(callback);
  // Kept against a stuck screen: a login asked for before the network is ready still ends, so that whoever waits for
  // the attempt to end (the song leaderboard, the home panel) stops waiting.
  if (!FBInitComplete()) return CallbackFBLogin(std::nullopt);
  Sdk().LogIn({"email", "public_profile", "user_friends"}, {this, &FacebookManager::CallbackFBLogin});
}

void FacebookManager::RequestPublishAction(LoginCallback publishActionCallback) {
  // An empty callback keeps the earlier one: after `FBLogin(a)`, a request without a callback
  // reports to `a`.
  if (publishActionCallback) callbackLogin = std::move(publishActionCallback);
  Sdk().LogIn({"publish_actions"}, {this, &FacebookManager::CallbackPublishAction});
}

void FacebookManager::CallbackFBLogin(const std::optional<SocialResult>& result) {
  callbackLogin({LoginCode(result), result});
}

void FacebookManager::CallbackPublishAction(const std::optional<SocialResult>& result) {
  callbackLogin({PublishCode(result), result});
}

void FacebookManager::RefreshToken() {
  if (!IsLogin()) return;
  Log::Warning("before refresh:{}", ExpiryOf(*Sdk().CurrentAccessToken()));
  Sdk().RefreshCurrentAccessToken([](const AccountResult& result) {
    // The player can log out while the refresh is under way, and the last line here reads the
    // current token without a check of its own.
    if (!Sdk().IsLoggedIn()) return;
    if (result.IsCompleted()) Log::Warning("New Token Expire is:{}", ExpiryOf(result.account));
    Log::Warning("after refresh:{}", ExpiryOf(*Sdk().CurrentAccessToken()));
  });
}

void FacebookManager::InitInformationFacebook(ResultCallback callback) {
  const auto onReply = [this, callback](const SocialResult& result) {
    Log::Error("CallbackGetInformation:{}", result.rawResult);
    if (const auto profile = SocialProfile::Parse(result.rawResult)) CacheProfile(*profile);
    callback(result);
  };
  Sdk().Get("/me?fields=id,name,email,first_name,middle_name,last_name,location", {this, onReply});
}

void FacebookManager::CacheProfile(const SocialProfile& profile) {
  for (const auto& [path, field] : {std::pair{"name", &UserDisplayName},
                                    {"email", &UserEmail},
                                    {"picture.data.url", &AvatarURL},
                                    {"cover.source", &CoverURL}}) {
    // A field missing from the reply keeps its old value, and a single one found marks the
    // information as available. With just a name in the reply, `UserDisplayName` changes and
    // `UserEmail` stays.
    if (const std::optional<std::string> text = profile.Find(path)) {
      *field = *text;
      IsUserInfoAvailable = true;
    }
  }
}

void FacebookManager::InitFriendFBList(Callback<const FBFriendQuery&> callback, Callback<> onFail) {
  Sdk().Get("me/friends?fields=id,name&limit=100", Unowned([callback, onFail](const SocialResult& result) {
              const std::optional<FBFriendQuery> friends = ReadFriends(result);
              // One of the two runs for a reply, never both. The query asks for at most 100
              // friends, and no further page is fetched.
              friends ? callback(*friends) : onFail();
            }));
}

void FacebookManager::RequestGetScore() {
  Sdk().Get("/" + SocialSdk::AppId() + "/scores?fields=score,user.limit(50)", {});
}

void FacebookManager::GetInvitatbleFriend(const std::string& afterToken, int limit, ResultCallback callback) {
  if (!IsCheckLogin()) return;
  // Kept against a plainly wrong result: a cursor with "+", "&" or "=" in it would ask for another page.
  Sdk().Get(
      fmt::format("me/invitable_friends?fields=id,name,picture&limit={}&after={}", limit, PercentEncode(afterToken)),
      std::move(callback));
}

void FacebookManager::SubmitScore(int score, Callback<bool> callback) {
  if (!IsCheckLogin()) return;
  Sdk().Post("/me/scores", WebForm().Add("score", std::to_string(score)),
             Unowned([callback](const SocialResult&) { callback(true); }));
}

void FacebookManager::Invite(const std::vector<std::string>& idList, Callback<bool> callback) {
  // An empty list or a missing login sends nothing and leaves the callback uncalled.
  if (idList.empty() || !IsCheckLogin()) return;
  Sdk().AppRequest({TextOf(TextId::InviteMessage), idList, std::nullopt, "INVITE", TextOf(TextId::InviteTitle)},
                   Unowned([callback](const SocialResult& result) { callback(!result.error); }));
}

void FacebookManager::SendInviteBeta(ResultCallback callback, const std::vector<std::string>& friends) {
  Sdk().AppRequest({"Send Invite Beta", friends, int(friends.size()), "invite Data", "invite friend"},
                   Unowned([callback](const SocialResult& result) {
                     Log::Info("SendInviteBeta{}", result.rawResult);
                     callback(result);
                   }));
}

void FacebookManager::Share(const SocialLink& link, Callback<bool> callback) {
  Sdk().FeedShare(link, ReportSuccess(callback));
}

void FacebookManager::FeedShare(SocialLink link, ResultCallback callback) {
  link.toId.clear();
  Sdk().FeedShare(link, std::move(callback));
}

void FacebookManager::ShareScreen(const Bitmap& texture, std::string message, Callback<bool> callback) {
  // The picture is encoded now, before the wait, so later changes to the bitmap do not reach the
  // upload.
  StartRoutine(UploadPhoto({texture.EncodePng(), std::move(message), LogType::Error}, 0.05f, callback));
}

void FacebookManager::ShareFeedWithScreenShot(std::string message, Callback<bool> callback, float time) {
  // There is no picture yet: `UploadPhoto` takes the screen itself, after `time` seconds.
  StartRoutine(UploadPhoto({std::nullopt, std::move(message), LogType::Log}, time, callback));
}

void FacebookManager::ShareFeedWithScreenShot(std::string message, std::string screenshot, Callback<bool> callback,
                                              float time) {
  StartRoutine(UploadPhoto({std::move(screenshot), std::move(message), std::nullopt}, time, callback));
}

Routine FacebookManager::UploadPhoto(Photo photo, float delay, Callback<bool> callback) {
  co_await Seconds(delay);
  if (!photo.png) {
    // The capture waits for the frame to be drawn to its end, or it could take a half-drawn
    // screen.
    co_await EndOfFrame();
    photo.png = CaptureScreen().EncodePng();
  }
  WebForm form;
  form.AddFile("image", std::move(*photo.png), "velmora.png", "image/png").Add("message", photo.message);
  const Answer<SocialResult> result;
  Sdk().Post("me/photos", form, result.Receiver());
  // The routine sleeps here until the reply has come in through `Receiver`. `result` lives in the
  // routine, so it is still there then, and must not be read earlier.
  co_await result;
  if (photo.logResultAs) Log::Write(*photo.logResultAs, "Upload Photo Result:" + result->rawResult);
  callback(!result->error);
}

}  // namespace tessaly::account
