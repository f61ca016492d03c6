/*
 * Binds the remote configuration to its fields and picks the A/B tests that this build can read.
 * The Reflect functions only name the fields; GetListAllAbtest chooses one of the versioned lists
 * in ABtest on its first call and hands the same shared list to each caller. AbtestController
 * removes tests from that list, so it is working state, not a plain copy of the data.
 */
#include "state/config/game_config_firebase.h"

#include <algorithm>

#include "state/constants/game_constant.h"

namespace tessaly::state {

void HighValueUserConfig::Reflect(Type<HighValueUserConfig>& type) {
  type.Field("isActive", &HighValueUserConfig::isActive).Field("minDiamond", &HighValueUserConfig::minDiamond);
}

void PromoteAlbumResult::Reflect(Type<PromoteAlbumResult>& type) {
  type.Field("songId", &PromoteAlbumResult::songId)
      .Field("albumId", &PromoteAlbumResult::albumId)
      .Field("position", &PromoteAlbumResult::position);
}

// Each text is the key of its field and has to match the data letter for letter, so a spelling
// such as List_Treding_Search can change only together with the data.
void GameConfigFirebase::Reflect(Type<GameConfigFirebase>& type) {
  type.Field("firebaseName", &GameConfigFirebase::firebaseName)
      .Field("saleSongInChart", &GameConfigFirebase::saleSongInChart)
      .Field("listSaleInChart", &GameConfigFirebase::listSaleInChart)
      .Field("GMPassword", &GameConfigFirebase::GMPassword)
      .Field("show_facebook_login", &GameConfigFirebase::show_facebook_login)
      .Field("ULS", &GameConfigFirebase::ULS)
      .Field("CDN", &GameConfigFirebase::CDN)
      .Field("countly_off_on", &GameConfigFirebase::countly_off_on)
      .Field("firebase_off_on", &GameConfigFirebase::firebase_off_on)
      .Field("user_permission", &GameConfigFirebase::user_permission)
      .Field("ABtest", &GameConfigFirebase::ABtest)
      .Field("Force_Update_ANDROID_URL", &GameConfigFirebase::Force_Update_ANDROID_URL)
      .Field("List_Treding_Search", &GameConfigFirebase::List_Treding_Search)
      .Field("levelbot", &GameConfigFirebase::levelbot)
      .Field("Honeycomb", &GameConfigFirebase::Honeycomb)
      .Field("EngineDownloader", &GameConfigFirebase::EngineDownloader)
      .Field("eg_server", &GameConfigFirebase::eg_server)
      .Field("honeycomb_countly_off_on", &GameConfigFirebase::honeycomb_countly_off_on)
      .Field("honeycomb_countly_sampling_value", &GameConfigFirebase::honeycomb_countly_sampling_value)
      .Field("ABtest_QC", &GameConfigFirebase::ABtest_QC)
      .Field("Current_Version_ANDROID", &GameConfigFirebase::Current_Version_ANDROID)
      .Field("Current_Version_IOS", &GameConfigFirebase::Current_Version_IOS)
      .Field("Force_Update_IOS_URL", &GameConfigFirebase::Force_Update_IOS_URL)
      .Field("coinPerTile", &GameConfigFirebase::coinPerTile)
      .Field("rubyForOnline", &GameConfigFirebase::rubyForOnline)
      .Field("coinForOnline", &GameConfigFirebase::coinForOnline)
      .Field("listPromoteAlbumResult", &GameConfigFirebase::listPromoteAlbumResult)
      .Field("List_Song_Battle", &GameConfigFirebase::List_Song_Battle)
      .Field("reduceTimeContinue", &GameConfigFirebase::reduceTimeContinue)
      .Field("startingPriceToContinue", &GameConfigFirebase::startingPriceToContinue)
      .Field("highValueUserContinueConfig", &GameConfigFirebase::highValueUserContinueConfig);
}

std::shared_ptr<AbTestList> GameConfigFirebase::GetListAllAbtest() {
  if (testsInForce) return testsInForce;
  // The version must be equal, not merely the highest: were the constant 2, entries of versions 1,
  // 2 and 3 would give the middle one. If two entries share it, the first counts.
  const auto entry =
      std::ranges::find(ABtest, GameConstant::AB_TEST_DATA_MODEL_VERSION, &AbtestVersionModel::dataVersion);
  // A missing entry and one without data both give an empty list, so callers need no null check.
  // Otherwise the pointer is shared, and the erase below also changes the entry in ABtest.
  testsInForce = entry != ABtest.end() && entry->data ? entry->data : std::make_shared<AbTestList>();
  // Lookups call GetAbName through each pointer, so a null element must not get past this point.
  std::erase(*testsInForce, nullptr);
  return testsInForce;
}

}  // namespace tessaly::state
