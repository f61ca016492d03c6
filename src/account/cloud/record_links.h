// Where the player record meets the account: its way to the cloud, its social profile, and its row in a ranking.
#pragma once

#include "account/rankings/ranking_data.h"
#include "account/social/facebook_records.h"
#include "player/player_data_service.h"

namespace tessaly::account {

class AccountCloudSave : public player::CloudSave {
 public:
  bool IsSignedIn() const override;
  void UpdateUserData(const ValueMap& parameters, Callback<const ValueMap&> onReply) override;
};

/// The social network has a login, and the record has an id.
bool IsLoginedFacebook();
/// The player's own row, without the results of single songs.
OnePlayerRankingData GetPlayerRankingData();

/// Copies into the record what the reply to the profile query holds. False, after an error line, for a failed query.
bool WriteSocialProfile(const SocialResult& reply);

/// The parameters of "GetGlobalRanking".
ValueMap GlobalPageParameters(int limit, int skipIndex);

}  // namespace tessaly::account
