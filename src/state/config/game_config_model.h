// The game's tuning values, addresses and feature switches: the file "gameconfig". Fields are named like its keys, and
// an absent key keeps the default below.
#pragma once

#include <map>

#include "platform/base/ordered_map.h"
#include "platform/reflect/reflect.h"

namespace tessaly::state {

/// When a tap vibrates. The file holds the number.
NAMED_ENUM(HapticState, OFF, ON, ALWAYS, PERFECT);

/// The coins that a run earns on its way.
struct CoinBonusConfig {
  static void Reflect(Type<CoinBonusConfig>& type);

  /// Coins by star count, from 0.
  std::map<int, int> GetStarDic() const;
  /// Coins by length of the perfect streak. A malformed or repeated entry is logged and skipped.
  std::map<int, int> GetComboDic() const;

  std::vector<int> star{5, 10, 15, 20, 25, 50};
  std::vector<std::string> combo{"10,5", "100,10", "200,10", "500,10", "1000,15"};
};

/// One application on the cloud back end.
struct ParseConfig {
  static void Reflect(Type<ParseConfig>& type);

  std::string appId = "TKS2_V2";
  std::string appName = "TKS2 Backend Data Dev mode Dashboard";
  /// A client key, despite its name.
  std::string masterKey;
  std::string serverURL;
};

struct GameConfigModel {
  static void Reflect(Type<GameConfigModel>& type);

  /// Takes its addresses and keys from the section "gameConfig" of the settings.
  GameConfigModel();

  /// The JSON of the values that differ from the defaults. Storing no more lets a later change of the settings show.
  std::string ChangesAsJson() const;

  // Where the tables and samples come from.
  std::string configUserLevelURL;
  std::string configSongDataURL;
  std::string configQuestURL;
  std::string configLevelRewardURL;
  std::string configLocalizationURL;
  std::string dailyPopupConfigURL;
  std::string dailyRewardConfigURL;
  std::string songTabConfigURL;
  std::string instrumentConfigURL;
  std::string soundFontURL;
  std::string chooseArtistConfigURL;
  std::string personalTutConfigURL;

  // Sharing and rating.
  std::string shareFbURL;
  std::string reportURL;
  std::string RatingURL;
  std::vector<int> NumberSongsBeforeRating{3, 5, 7};
  int NumberStarToUpStore = 4;  ///< A lower rating opens a feedback mail instead of the store.
  std::string emailFeedback;
  bool IsReview = true;  ///< Never ask for a rating.

  // A run.
  float CoinPerTiles = 0.5f;
  float ExpPerTiles = 0.2f;
  int diamondDrop = 1;
  int idsongfirst = 1;
  float firstNoteSpeed_dcrease = 2.6f;  ///< The speed after a continue.
  std::vector<int> continuePrices{5, 10, 15};
  float continueCountDown = 5;  ///< Seconds.
  int maxContinuePerGame = 5;
  CoinBonusConfig coinBonus;
  std::string InstrumentNameDefault = "Piano";

  // The board. Distances are in board units.
  float maxRectTouch = 0.7f;
  float maxSpeedOverlapRect = 4.8f;
  float startSpeedToOverlap = 2;
  float distanOverByMissing = 300;
  float Stave2_GAME_DEFAULT_SPEED = 240;  ///< The tempo that counts as the reference speed.
  int startDistance = 2000;
  float distanceChangeSyncLine = 250;
  float distanceForMiniSync = 200;
  float PercentStopSoundNoteMultiLess = 0.4f;  ///< A hold released before this share of its length falls silent.

  // Progression and rewards.
  int limmitReportQuestInOneSession = 1;
  int DateTimeAdsReset = 1;  ///< Days.
  OrderedMap<std::string, int> FreeDiamondMax{{"SongList", 5}, {"Social", 5}, {"Result", 5}};
  int FreeDiamondDaily = 5;
  int RewardFreeDiamond = 5;
  int StarUnlockTrialSong = 6;             ///< Stars plus crowns that open a trial song for good.
  float PercentMaxExpForNextLevel = 0.9f;  ///< Caps the experience carried over a level-up.
  int MaxLevel = 25;
  float expNormalRate = 1;  ///< What the result screen's video multiplies by.
  float coinNormalRate = 2;
  int DiamondLoginReward = 20;

  // The home screen.
  int MaximumKeyWords = 90;
  int songSuggestTabIndex = 1;
  int daySuggestion = 7;
  int numPlayedGame = 3;  ///< Plays between two showings of the saga popup.
  std::vector<int> ListDataReminder;

  // Ads and outside services.
  float TimeIntervalAds = 30;  ///< Seconds between interstitials.
  float AdsLimitTime = 15;
  std::string KeyAndroidIronSource;
  std::string KeyAppsFlyer;
  std::string KeyAppsFlyerGoogleID;
  int TimeRecheckAppsFlyer = 300;  ///< Seconds.
  int parseServerIndex = 0;
  std::vector<ParseConfig> parseConfig;

  // Rooms.
  std::vector<std::string> LIST_ONLINE_URL_SERVER;
  float TIME_SYNC_LIMIT = 0.1f;  ///< Seconds between score syncs.
  bool ENABLE_PROTOBUG_MODE = true;

  // Feature switches; A/B tests turn most of them on.
  bool EnableABSuper = false;
  bool EnableSuperMidi = false;
  bool EnableABEventSaga = false;
  bool EnablePolishTut = false;
  bool EnableWatch1Video = false;
  bool EnableContinueTile = false;
  bool EnableCdTut = false;
  bool EnablePolishActionPhase = false;
  bool EnableHaptic = false;
  HapticState hapticState = HapticState::OFF;
  bool EnableSongRecommend = false;
  bool EnableReskinSongList03 = false;
  bool EnableSong6Star = false;
  bool EnableABOnlineBattle = false;
  bool ForceGM = true;  ///< Keeps the developer dialog's object and the log on.

  // Keys of the file that nothing reads.
  std::string configAchievementURL;
  std::string chartRankingConfigURL;
  std::string configSongSuperURL;
  std::string fanpageURL;
  std::string RatingURL_ISO;
  float ArtistAnimSpeed = 30;
  int maxDiamondPerGame = 2;
  float diamondChance = 0.025f;
  int scoreToDropDiamond = 400;
  float speedToDropDiamond = 2.2f;
  int dailyBattlesForReward = 5;
  int dailyBattleRewardAmount = 20;
  bool adjustBattleSpeed = true;
  int maxBattleLevel = 4;
  int rubyForOnline = 2;
  float pecentRewardOnline = 1;
  float endlessInitScoreRatio = 0.9f;
  int songLeaderboardStarsRequired = 1;
  int songLeaderboardScoreRequired = 0;
  std::string KeyIOSIronSource;
  std::string KeyAppsFlyerItuneID;
  float timeForMiniSyn = 0.01f;
  float timeToChangeSyncLine = 0.07f;
  float delayClickEffect = 0.5f;
  int NumberTopHitSong = 5;
  float timeoutFirebaseConfig = 3;
  float maxHeightPerfectline = 100;
  float minHeightPerfectline = -600;
  int numSongImpression = 2;
  int maxSuggestionSearch = 320;
  bool IS_SERVER_TIME = true;
  int DiamondFillSaga = 10;
  int continueSagaCondition = 3;
  int continueSagaPassTicket = 10;
  bool EnableABReminderNotification = false;
  float TIME_OUT_JOINROOM = 15;
  int64_t TIME_DISCONNECT_ALLOW = 1800;
  float throwTimeOnline = 40;
  bool enableMatchingOnline = true;
  bool onAutoModeOnline = true;
  bool isShowElo = true;
};

}  // namespace tessaly::state
