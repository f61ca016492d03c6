/*
 * Carries the player record outwards, into the cloud save, ranking rows and ranking queries, and
 * brings the social profile back into it. Rows and parameters are built from `Record()` at the
 * moment of the call, so ask for new ones after the record has changed.
 */
#include "account/cloud/record_links.h"

#include "account/cloud/parse_cloud_ctrl.h"
#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "state/constants/cloud_api.h"

namespace tessaly::account {

using player::PlayerDataModel;
using player::Record;

bool AccountCloudSave::IsSignedIn() const { return FacebookManager::Instance()->IsLogin(); }

// `onReply` runs for a successful call alone, since no error callback is handed on. The rankings
// become stale as soon as the call is made, without waiting for the reply.
void AccountCloudSave::UpdateUserData(const ValueMap& parameters, Callback<const ValueMap&> onReply) {
  ParseCloudCtrl::Instance()->ParseCloudFuntion(state::CloudAPI::UpdateUserData, parameters, std::move(onReply));
  OnlineService::Instance()->IsNewData(true);
}

bool IsLoginedFacebook() { return SocialSdk::Instance().IsLoggedIn() && !Record().facebook_id.empty(); }

OnePlayerRankingData GetPlayerRankingData() {
  const PlayerDataModel& record = Record();
  OnePlayerRankingData row;
  row.id = record.facebook_id;
  row.name = record.facebook_name;
  row.level = record.level;
  row.totalStar = record.GetTotalStars();
  row.totalCrown = record.GetTotalCrowns();
  row.totalRanking = record.GetTotalRanking();
  row.country = record.facebook_location;
  return row;
}

bool WriteSocialProfile(const SocialResult& reply) {
  // Pairs a key of the profile with the record's member that takes its text; a further field needs
  // just a further row.
  constexpr std::pair<const char*, std::string PlayerDataModel::*> kFields[] = {
      {"name", &PlayerDataModel::facebook_name},
      {"first_name", &PlayerDataModel::facebook_firstName},
      {"middle_name", &PlayerDataModel::facebook_middleName},
      {"last_name", &PlayerDataModel::facebook_lastName},
      {"location.name", &PlayerDataModel::facebook_location},
      {"id", &PlayerDataModel::facebook_id},
      {"email", &PlayerDataModel::email}};

  const auto profile = reply.cancelled || reply.HasErrorText() ? std::nullopt : SocialProfile::Parse(reply.rawResult);
  if (!profile) {
    Log::Error("Error to save");
    return false;
  }
  PlayerDataModel& record = Record();
  for (const auto& [key, field] : kFields) {
    // A key that the profile lacks leaves the old value: a reply without "email" keeps the address
    // already in the record.
    if (const std::optional<std::string> text = profile->Find(key)) record.Set(record.*field, *text);
  }
  return true;
}

// With limit 20 and skipIndex 40, the query asks for 20 rows after the first 40.
ValueMap GlobalPageParameters(int limit, int skipIndex) {
  using namespace state::KeyCloudAPI;
  return {{KeySkipIndex, skipIndex},
          {KeyLimit, limit},
          {KeyUserID, Record().facebook_id},
          {KeyTotalRanking, Record().GetTotalRanking()}};
}

}  // namespace tessaly::account
