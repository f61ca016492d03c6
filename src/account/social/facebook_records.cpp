/*
 * Reads the social network's JSON replies into the game's records. The Reflect methods tie JSON
 * keys to fields, while SocialProfile keeps the whole reply as a map, so a missing key shows up
 * only when Find looks for it.
 */
#include "account/social/facebook_records.h"

#include "platform/base/text.h"
#include "platform/web/url.h"
#include "state/constants/game_constant.h"

namespace tessaly::account {

void FBFriend::Reflect(Type<FBFriend>& type) { type.Field("id", &FBFriend::id).Field("name", &FBFriend::name); }

void FBFriendQuery::Reflect(Type<FBFriendQuery>& type) { type.Field("data", &FBFriendQuery::data); }

void UserScoreInfo::Reflect(Type<UserScoreInfo>& type) {
  type.Field("name", &UserScoreInfo::name).Field("id", &UserScoreInfo::id);
}

void UserScoreElement::Reflect(Type<UserScoreElement>& type) {
  type.Field("user", &UserScoreElement::user).Field("score", &UserScoreElement::score);
}

void AllUserScore::Reflect(Type<AllUserScore>& type) { type.Field("data", &AllUserScore::data); }

std::optional<SocialProfile> SocialProfile::Parse(std::string_view json) {
  const std::optional<Value> document = TryFromJson<Value>(json);
  if (!document || !document->Peek<ValueMap>()) return std::nullopt;
  SocialProfile profile;
  profile.values = *document->Peek<ValueMap>();
  return profile;
}

// Goes one level down for each key: with "location.name" the first pass finds the location object
// and the second looks up name in it. If location were plain text, object would be null and the
// second pass would return none.
std::optional<std::string> SocialProfile::Find(std::string_view path) const {
  const ValueMap* object = &values;
  const Value* found = nullptr;
  for (const std::string& key : Split(path, '.')) {
    if (!object || !object->contains(key)) return std::nullopt;
    found = &object->at(key);
    object = found->Peek<ValueMap>();
  }
  return found->ToText();
}

// The id is percent-encoded so that a character such as / or & in it cannot alter the rest of the
// address.
std::string ProfilePictureUrl(std::string_view playerId) {
  return playerId.empty() ? "" : Replace(state::GameConstant::avatarUrlFormat(), "{0}", PercentEncode(playerId));
}

}  // namespace tessaly::account
