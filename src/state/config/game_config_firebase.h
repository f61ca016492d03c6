// The remote-configuration document: the switches that can change without a release. Fields are named like its keys.
#pragma once

#include "platform/data/settings.h"
#include "state/ab_tests/ab_test_model.h"

namespace tessaly::state {

struct HighValueUserConfig {
  static void Reflect(Type<HighValueUserConfig>& type);

  bool isActive = false;
  int minDiamond = 500;
};

struct PromoteAlbumResult {
  static void Reflect(Type<PromoteAlbumResult>& type);

  int songId = 0;
  int albumId = 0;
  int position = 1;
};

struct GameConfigFirebase {
  static void Reflect(Type<GameConfigFirebase>& type);

  /// The tests of this build's data version. The list is the document's own, is chosen once, and outlives the document.
  std::shared_ptr<AbTestList> GetListAllAbtest();

  std::string firebaseName = "local default";
  bool saleSongInChart = true;
  std::vector<float> listSaleInChart{0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
  std::string GMPassword = Settings::Text("GMPassword");  ///< Opens the developer console; never log it.
  bool show_facebook_login = true;
  int ULS = 0;                   ///< 0: the social network's own sign-in state counts; above: the account service's.
  int CDN = 0;                   ///< 1 is "flex", anything else "aws".
  bool countly_off_on = false;   ///< The event gateway sends.
  bool firebase_off_on = false;  ///< It sends to the analytics service too.
  std::string user_permission;
  std::vector<AbtestVersionModel> ABtest;
  std::string Force_Update_ANDROID_URL = Settings::Text("gameConfig.RatingURL");
  std::vector<std::string> List_Treding_Search;
  int levelbot = 1;  ///< 0: every song is endless. 1 and 2: a difficulty is chosen. 3: harder ones must be earned.

  // Keys of the document that nothing reads from here.
  bool Honeycomb = false;
  bool EngineDownloader = false;
  std::string eg_server = Settings::Text("remoteConfig.eg_server");
  bool honeycomb_countly_off_on = false;
  int honeycomb_countly_sampling_value = 0;
  std::vector<AbtestVersionModel> ABtest_QC;
  std::string Current_Version_ANDROID = "1.0.0";
  std::string Current_Version_IOS = "1.0.0";
  std::string Force_Update_IOS_URL = Settings::Text("gameConfig.RatingURL_ISO");
  float coinPerTile = 0.5259289f;
  int rubyForOnline = 1;
  std::vector<int> coinForOnline{200, 100, 0, 0};
  std::vector<PromoteAlbumResult> listPromoteAlbumResult;
  std::vector<int> List_Song_Battle;
  float reduceTimeContinue = 1;
  int startingPriceToContinue = 5;
  HighValueUserConfig highValueUserContinueConfig;

 private:
  std::shared_ptr<AbTestList> testsInForce;
};

}  // namespace tessaly::state
