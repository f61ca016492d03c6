// The social network's replies, as the game reads them.
#pragma once

#include "platform/services/sign_in/social_sdk.h"

namespace tessaly::account {

/// The outcome of a login.
struct CallbackFromFacebook {
  /// Only `kSuccess` is one.
  enum Code {
    kSuccess = 1,
    kEmpty = -1,
    kCancelled = -100,
    kNoResult = -101,
    kError = -102,
    kPublishNoResult = -103,
    kPublishError = -104,
  };

  int result_code = 0;
  std::optional<SocialResult> result{};
};

struct FBFriend {
  static void Reflect(Type<FBFriend>& type);

  std::string id;
  std::string name;
};

struct FBFriendQuery {
  static void Reflect(Type<FBFriendQuery>& type);

  std::vector<FBFriend> data;
};

struct UserScoreInfo {
  static void Reflect(Type<UserScoreInfo>& type);

  std::string name;
  int64_t id = 0;
};

struct UserScoreElement {
  static void Reflect(Type<UserScoreElement>& type);

  UserScoreInfo user;
  int score = 0;
};

struct AllUserScore {
  static void Reflect(Type<AllUserScore>& type);

  std::vector<UserScoreElement> data;
};

/// Sorts the best score first.
inline bool CustomSortScore(const UserScoreElement& a, const UserScoreElement& b) { return a.score > b.score; }

/// The reply to the profile query, in which any key may be missing.
class SocialProfile {
 public:
  /// None unless the text is a JSON object.
  static std::optional<SocialProfile> Parse(std::string_view json);

  /// The text under a path of keys, such as "location.name".
  std::optional<std::string> Find(std::string_view path) const;

 private:
  ValueMap values;
};

/// The public picture of a player, by an id that may have come from a server. Empty for an empty id.
std::string ProfilePictureUrl(std::string_view playerId);

}  // namespace tessaly::account
