/*
 * Ties the configuration structs to their JSON keys, lays the settings over the built-in defaults
 * and turns the bonus lists into lookup tables. A new GameConfigModel starts from the defaults in
 * the header, and its constructor then fills in the "gameConfig" section. ChangesAsJson builds a
 * second, untouched model in the same way and keeps only what differs from it. The coin bonuses
 * stay in their file form and are converted anew on each call of GetStarDic or GetComboDic.
 */
#include "state/config/game_config_model.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/data/json_value.h"
#include "platform/data/settings.h"

namespace tessaly::state {

// Only the two lists are fields. The maps are built from them on request and never reach the JSON.
void CoinBonusConfig::Reflect(Type<CoinBonusConfig>& type) {
  type.Field("star", &CoinBonusConfig::star).Field("combo", &CoinBonusConfig::combo);
}

// The position in the list is the star count, so the order of the amounts matters: the defaults
// give 5 coins for 0 stars, 10 for 1 and 50 for 5. A shorter list leaves the higher counts without
// a key, and an empty one gives an empty map.
std::map<int, int> CoinBonusConfig::GetStarDic() const {
  std::map<int, int> coins;
  // The size before the insertion is the next free key, so no key repeats and equal amounts are
  // all kept.
  for (const int amount : star) coins.emplace(int(coins.size()), amount);
  return coins;
}

// An entry reads "streak,coins": "100,10" becomes key 100 with 10 coins. The keys are single
// lengths, not ranges, so the defaults have a key for 100 and for 200 but none for 150. The map is
// sorted by streak, whatever the order of the list.
std::map<int, int> CoinBonusConfig::GetComboDic() const {
  std::map<int, int> coins;
  for (const std::string& entry : combo) {
    const std::vector<std::string> parts = Split(entry, ',');
    const std::optional<int> streak = ParseInt(parts[0]);
    // An entry without a comma, such as "10", has no second part to read, so it gets no amount and
    // is skipped below. Parts after the second are ignored.
    const std::optional<int> amount = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    // Kept so that one bad entry of a downloaded configuration cannot stop every run from starting (a stuck screen):
    // the run asks for these bonuses while its loading screen shows, and would wait there for ever.
    if (!streak || !amount || !coins.emplace(*streak, *amount).second) {
      // A repeated streak ends here too, because the insertion is part of the condition and
      // emplace does not overwrite. After "10,5", a later "10,8" is logged and streak 10 keeps its
      // 5 coins.
      Log::Warning("Skipping the coin bonus \"{}\"", entry);
    }
  }
  return coins;
}

// Describes one element of the list parseConfig in GameConfigModel.
void ParseConfig::Reflect(Type<ParseConfig>& type) {
  type.Field("appId", &ParseConfig::appId)
      .Field("appName", &ParseConfig::appName)
      .Field("masterKey", &ParseConfig::masterKey)
      .Field("serverURL", &ParseConfig::serverURL);
}

// The strings are the keys of the file, so their spelling has to stay as it is there: a tidied
// "limmitReportQuestInOneSession" would no longer match. A new member needs a line here as well,
// or the file could not set it and ChangesAsJson would miss its changes. The nested coinBonus and
// parseConfig bring their own Reflect.
void GameConfigModel::Reflect(Type<GameConfigModel>& type) {
  type.Field("configUserLevelURL", &GameConfigModel::configUserLevelURL)
      .Field("configSongDataURL", &GameConfigModel::configSongDataURL)
      .Field("configQuestURL", &GameConfigModel::configQuestURL)
      .Field("configLevelRewardURL", &GameConfigModel::configLevelRewardURL)
      .Field("configLocalizationURL", &GameConfigModel::configLocalizationURL)
      .Field("dailyPopupConfigURL", &GameConfigModel::dailyPopupConfigURL)
      .Field("dailyRewardConfigURL", &GameConfigModel::dailyRewardConfigURL)
      .Field("songTabConfigURL", &GameConfigModel::songTabConfigURL)
      .Field("instrumentConfigURL", &GameConfigModel::instrumentConfigURL)
      .Field("soundFontURL", &GameConfigModel::soundFontURL)
      .Field("chooseArtistConfigURL", &GameConfigModel::chooseArtistConfigURL)
      .Field("personalTutConfigURL", &GameConfigModel::personalTutConfigURL)
      .Field("shareFbURL", &GameConfigModel::shareFbURL)
      .Field("reportURL", &GameConfigModel::reportURL)
      .Field("RatingURL", &GameConfigModel::RatingURL)
      .Field("NumberSongsBeforeRating", &GameConfigModel::NumberSongsBeforeRating)
      .Field("NumberStarToUpStore", &GameConfigModel::NumberStarToUpStore)
      .Field("emailFeedback", &GameConfigModel::emailFeedback)
      .Field("IsReview", &GameConfigModel::IsReview)
      .Field("CoinPerTiles", &GameConfigModel::CoinPerTiles)
      .Field("ExpPerTiles", &GameConfigModel::ExpPerTiles)
      .Field("diamondDrop", &GameConfigModel::diamondDrop)
      .Field("idsongfirst", &GameConfigModel::idsongfirst)
      .Field("firstNoteSpeed_dcrease", &GameConfigModel::firstNoteSpeed_dcrease)
      .Field("continuePrices", &GameConfigModel::continuePrices)
      .Field("continueCountDown", &GameConfigModel::continueCountDown)
      .Field("maxContinuePerGame", &GameConfigModel::maxContinuePerGame)
      .Field("coinBonus", &GameConfigModel::coinBonus)
      .Field("InstrumentNameDefault", &GameConfigModel::InstrumentNameDefault)
      .Field("maxRectTouch", &GameConfigModel::maxRectTouch)
      .Field("maxSpeedOverlapRect", &GameConfigModel::maxSpeedOverlapRect)
      .Field("startSpeedToOverlap", &GameConfigModel::startSpeedToOverlap)
      .Field("distanOverByMissing", &GameConfigModel::distanOverByMissing)
      .Field("Stave2_GAME_DEFAULT_SPEED", &GameConfigModel::Stave2_GAME_DEFAULT_SPEED)
      .Field("startDistance", &GameConfigModel::startDistance)
      .Field("distanceChangeSyncLine", &GameConfigModel::distanceChangeSyncLine)
      .Field("distanceForMiniSync", &GameConfigModel::distanceForMiniSync)
      .Field("PercentStopSoundNoteMultiLess", &GameConfigModel::PercentStopSoundNoteMultiLess)
      .Field("limmitReportQuestInOneSession", &GameConfigModel::limmitReportQuestInOneSession)
      .Field("DateTimeAdsReset", &GameConfigModel::DateTimeAdsReset)
      .Field("FreeDiamondMax", &GameConfigModel::FreeDiamondMax)
      .Field("FreeDiamondDaily", &GameConfigModel::FreeDiamondDaily)
      .Field("RewardFreeDiamond", &GameConfigModel::RewardFreeDiamond)
      .Field("StarUnlockTrialSong", &GameConfigModel::StarUnlockTrialSong)
      .Field("PercentMaxExpForNextLevel", &GameConfigModel::PercentMaxExpForNextLevel)
      .Field("MaxLevel", &GameConfigModel::MaxLevel)
      .Field("expNormalRate", &GameConfigModel::expNormalRate)
      .Field("coinNormalRate", &GameConfigModel::coinNormalRate)
      .Field("DiamondLoginReward", &GameConfigModel::DiamondLoginReward)
      .Field("MaximumKeyWords", &GameConfigModel::MaximumKeyWords)
      .Field("songSuggestTabIndex", &GameConfigModel::songSuggestTabIndex)
      .Field("daySuggestion", &GameConfigModel::daySuggestion)
      .Field("numPlayedGame", &GameConfigModel::numPlayedGame)
      .Field("ListDataReminder", &GameConfigModel::ListDataReminder)
      .Field("TimeIntervalAds", &GameConfigModel::TimeIntervalAds)
      .Field("AdsLimitTime", &GameConfigModel::AdsLimitTime)
      .Field("KeyAndroidIronSource", &GameConfigModel::KeyAndroidIronSource)
      .Field("KeyAppsFlyer", &GameConfigModel::KeyAppsFlyer)
      .Field("KeyAppsFlyerGoogleID", &GameConfigModel::KeyAppsFlyerGoogleID)
      .Field("TimeRecheckAppsFlyer", &GameConfigModel::TimeRecheckAppsFlyer)
      .Field("parseServerIndex", &GameConfigModel::parseServerIndex)
      .Field("parseConfig", &GameConfigModel::parseConfig)
      .Field("LIST_ONLINE_URL_SERVER", &GameConfigModel::LIST_ONLINE_URL_SERVER)
      .Field("TIME_SYNC_LIMIT", &GameConfigModel::TIME_SYNC_LIMIT)
      .Field("ENABLE_PROTOBUG_MODE", &GameConfigModel::ENABLE_PROTOBUG_MODE)
      .Field("EnableABSuper", &GameConfigModel::EnableABSuper)
      .Field("EnableSuperMidi", &GameConfigModel::EnableSuperMidi)
      .Field("EnableABEventSaga", &GameConfigModel::EnableABEventSaga)
      .Field("EnablePolishTut", &GameConfigModel::EnablePolishTut)
      .Field("EnableWatch1Video", &GameConfigModel::EnableWatch1Video)
      .Field("EnableContinueTile", &GameConfigModel::EnableContinueTile)
      .Field("EnableCdTut", &GameConfigModel::EnableCdTut)
      .Field("EnablePolishActionPhase", &GameConfigModel::EnablePolishActionPhase)
      .Field("EnableHaptic", &GameConfigModel::EnableHaptic)
      .Field("hapticState", &GameConfigModel::hapticState)
      .Field("EnableSongRecommend", &GameConfigModel::EnableSongRecommend)
      .Field("EnableReskinSongList03", &GameConfigModel::EnableReskinSongList03)
      .Field("EnableSong6Star", &GameConfigModel::EnableSong6Star)
      .Field("EnableABOnlineBattle", &GameConfigModel::EnableABOnlineBattle)
      .Field("ForceGM", &GameConfigModel::ForceGM)
      .Field("configAchievementURL", &GameConfigModel::configAchievementURL)
      .Field("chartRankingConfigURL", &GameConfigModel::chartRankingConfigURL)
      .Field("configSongSuperURL", &GameConfigModel::configSongSuperURL)
      .Field("fanpageURL", &GameConfigModel::fanpageURL)
      .Field("RatingURL_ISO", &GameConfigModel::RatingURL_ISO)
      .Field("ArtistAnimSpeed", &GameConfigModel::ArtistAnimSpeed)
      .Field("maxDiamondPerGame", &GameConfigModel::maxDiamondPerGame)
      .Field("diamondChance", &GameConfigModel::diamondChance)
      .Field("scoreToDropDiamond", &GameConfigModel::scoreToDropDiamond)
      .Field("speedToDropDiamond", &GameConfigModel::speedToDropDiamond)
      .Field("dailyBattlesForReward", &GameConfigModel::dailyBattlesForReward)
      .Field("dailyBattleRewardAmount", &GameConfigModel::dailyBattleRewardAmount)
      .Field("adjustBattleSpeed", &GameConfigModel::adjustBattleSpeed)
      .Field("maxBattleLevel", &GameConfigModel::maxBattleLevel)
      .Field("rubyForOnline", &GameConfigModel::rubyForOnline)
      .Field("pecentRewardOnline", &GameConfigModel::pecentRewardOnline)
      .Field("endlessInitScoreRatio", &GameConfigModel::endlessInitScoreRatio)
      .Field("songLeaderboardStarsRequired", &GameConfigModel::songLeaderboardStarsRequired)
      .Field("songLeaderboardScoreRequired", &GameConfigModel::songLeaderboardScoreRequired)
      .Field("KeyIOSIronSource", &GameConfigModel::KeyIOSIronSource)
      .Field("KeyAppsFlyerItuneID", &GameConfigModel::KeyAppsFlyerItuneID)
      .Field("timeForMiniSyn", &GameConfigModel::timeForMiniSyn)
      .Field("timeToChangeSyncLine", &GameConfigModel::timeToChangeSyncLine)
      .Field("delayClickEffect", &GameConfigModel::delayClickEffect)
      .Field("NumberTopHitSong", &GameConfigModel::NumberTopHitSong)
      .Field("timeoutFirebaseConfig", &GameConfigModel::timeoutFirebaseConfig)
      .Field("maxHeightPerfectline", &GameConfigModel::maxHeightPerfectline)
      .Field("minHeightPerfectline", &GameConfigModel::minHeightPerfectline)
      .Field("numSongImpression", &GameConfigModel::numSongImpression)
      .Field("maxSuggestionSearch", &GameConfigModel::maxSuggestionSearch)
      .Field("IS_SERVER_TIME", &GameConfigModel::IS_SERVER_TIME)
      .Field("DiamondFillSaga", &GameConfigModel::DiamondFillSaga)
      .Field("continueSagaCondition", &GameConfigModel::continueSagaCondition)
      .Field("continueSagaPassTicket", &GameConfigModel::continueSagaPassTicket)
      .Field("EnableABReminderNotification", &GameConfigModel::EnableABReminderNotification)
      .Field("TIME_OUT_JOINROOM", &GameConfigModel::TIME_OUT_JOINROOM)
      .Field("TIME_DISCONNECT_ALLOW", &GameConfigModel::TIME_DISCONNECT_ALLOW)
      .Field("throwTimeOnline", &GameConfigModel::throwTimeOnline)
      .Field("enableMatchingOnline", &GameConfigModel::enableMatchingOnline)
      .Field("onAutoModeOnline", &GameConfigModel::onAutoModeOnline)
      .Field("isShowElo", &GameConfigModel::isShowElo);
}

// The member defaults are in place before the body runs, so the section need only name what it
// changes: without a key MaxLevel, the value stays 25. Every default-constructed model passes
// through here, the reference copy in ChangesAsJson included, so the settings must be available by
// then.
GameConfigModel::GameConfigModel() {
  // Empty text is not valid JSON, so it skips the fill and the defaults stand.
  if (const RawJson values = Settings::Get<RawJson>("gameConfig"); !values.text.empty())
    FillFromJson(*this, values.text);
}

// The comparison works on whole top-level keys. If MaxLevel alone went from 25 to 30, the result
// holds just that key with 30. One changed number in coinBonus.star, however, writes all of
// coinBonus, its combo list included. A model without changes gives an empty object.
std::string GameConfigModel::ChangesAsJson() const {
  // Both models are converted in the same style, or equal values could differ in form. Numbers for
  // enums match how the file holds hapticState.
  constexpr JsonStyle kStyle{.enumsAsNumbers = true};
  // This model has been through the settings too, so a value that came from there counts as a
  // default and is not written.
  const Json defaults = ToJsonValue(GameConfigModel(), kStyle);
  Json changes = ToJsonValue(*this, kStyle);
  // The loop walks one object and erases from the other, as erasing from the object being walked
  // would disturb the iteration. Both describe the same type, so the key looked up in changes is
  // there.
  for (const auto& [key, value] : defaults.items()) {
    // A value set on purpose to its default is dropped as well, and follows the settings from then
    // on.
    if (changes[key] == value) changes.erase(key);
  }
  return DumpJson(changes);
}

}  // namespace tessaly::state
