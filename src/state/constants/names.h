// The names of files, scenes and preferences.
#pragma once

namespace tessaly::state {

/// Files in the data folder, and the built-in copies of the configuration.
namespace FileName {
// The names carry no extension. Changing a value makes the game look for a different file, so data
// already saved under the old name would not be found.
constexpr char BUILD_SETTING_FILE[] = "build_setting";
constexpr char USER_DATA_PROFILE[] = "playerprofile";
// Holds the fields of GameConfigModel.
constexpr char GAME_CONFIG_FILE[] = "gameconfig";
constexpr char SONG_DATA_FILE[] = "songdataconfig";
// Holds the fields of GameVersionModel, whose numbers tell which of the other configuration files
// to fetch again.
constexpr char GAME_VERSION_DATA_FILE[] = "gameversion";
constexpr char LEVEL_CONFIG_FILE[] = "levelconfig";
constexpr char LEVEL_REWARD_CONFIG_FILE[] = "levelrewardconfig";
constexpr char ACHIEVEMENT_DATA_FILE[] = "achievementdata";
constexpr char QUEST_CONFIG_FILE[] = "questconfig";
constexpr char INSTRUMENT_CONFIG_FILE[] = "instrumentconfig";
constexpr char DAILY_POPUP_CONFIG_FILE[] = "dailypopupconfig";
constexpr char DAILY_REWARD_CONFIG_FILE[] = "dailyrewardconfig";
constexpr char CHART_RANKING_CONFIG_FILE[] = "chartrankingconfig";
// The value has no "song" in it, unlike the constant's name.
constexpr char SONG_TAB_CONFIG_FILE[] = "tabconfig";
constexpr char LOCALIZATION_CONFIG_FILE[] = "localization";
constexpr char FIREBASE_CONFIG_FILE[] = "firebaseconfig";
constexpr char CHOOSE_ARTIST_CONFIG[] = "chooseartistconfig";
constexpr char PERSONAL_TUT_CONFIG[] = "personaltutconfig";
}  // namespace FileName

/// Files in assets/scenes.
namespace SceneName {
// Keep the capitals as they are in the file names, because some platforms, Android among them,
// tell upper from lower case there.
constexpr char HOME[] = "Home";
constexpr char MAIN_GAME[] = "MainGame";
constexpr char TEMP_SCENE[] = "TempScene";
}  // namespace SceneName

/// Preference keys. Those that end in an underscore are prefixes.
namespace PlayerPrefsName {
// Preferences outlast an update, so a changed value loses what players have stored under the old
// key. The mixed styles, from "lastIndex" to "CP_SEGMENT_USER", are therefore best left alone,
// while the constants themselves can be renamed.
constexpr char LAST_INDEX[] = "lastIndex";
constexpr char TUTORIAL[] = "tutorial";
constexpr char FIRST_SESSION[] = "first_session";
constexpr char CurrentRatingIndex[] = "CurrentRatingIndex";
constexpr char CP_SEGMENT_USER[] = "CP_SEGMENT_USER";
constexpr char BG_INDEX[] = "background_index";
constexpr char SONGS_DAILY_QUEST[] = "SONGS_DAILY_QUEST";
constexpr char PREF_GAME_VERSION_MODEL[] = "PREF_GAME_VERSION_MODEL";
constexpr char PREF_CONFIG_GAME_MODEL[] = "PREF_CONFIG_GAME_MODEL";
constexpr char PREF_CONFIG_LOCALIZATION_MODEL[] = "PREF_CONFIG_LOCALIZATION_MODEL";
constexpr char PREF_CONFIG_SONGDATA_VERSION[] = "PREF_CONFIG_SONGDATA_VERSION";
constexpr char PREF_CONFIG_LEVEL_VERSION[] = "PREF_CONFIG_LEVEL_VERSION";
constexpr char PREF_CONFIG_LEVEL_REWARD_VERSION[] = "PREF_CONFIG_LEVEL_REWARD_VERSION";
constexpr char PREF_CONFIG_QUEST_VERSION[] = "PREF_CONFIG_QUEST_VERSION";
constexpr char PREF_CONFIG_SONGPACK_VERSION[] = "PREF_CONFIG_SONGPACK_VERSION";
constexpr char PREF_CONFIG_INSTRUMENT_VERSION[] = "PREF_CONFIG_INSTRUMENT_VERSION";
constexpr char PREF_DAILY_POPUP_CONFIG_VERSION[] = "PREF_DAILY_POPUP_CONFIG_VERSION";
constexpr char PREF_DAILY_REWARD_CONFIG_VERSION[] = "PREF_DAILY_REWARD_CONFIG_VERSION";
constexpr char PREF_CHART_RANKING_CONFIG_VERSION[] = "PREF_CHART_RANKING_CONFIG_VERSION";
constexpr char PREF_SONG_TAB_CONFIG_VERSION[] = "PREF_SONG_TAB_CONFIG_VERSION";
// The value puts its words in another order than the constant's name, so search for both.
constexpr char PREF_SOUND_FONT_VERSION[] = "PREF_VERSION_SOUND_FONT_";
constexpr char PREF_CHOOSE_ARTIST_CONFIG_VERSION[] = "PREF_CHOOSE_ARTIST_CONFIG_VERSION";
constexpr char PREF_PERSONAL_TUT_CONFIG_VERSION[] = "PREF_PERSONAL_TUT_CONFIG_VERSION";
// None of the fixed keys here begins with one of the three prefixes, so a key made from a prefix
// cannot collide with them. A new key has to keep to that.
constexpr char PREF_POS[] = "PREF_NEW_POS_";
constexpr char PREF_LOCALIZATION_INDEX[] = "PREF_LOCALIZATION_INDEX";
constexpr char PREF_NOTIFICATION_DELIVER[] = "PREF_NOTIFICATION_";
constexpr char PREF_LIST_NOTIFICATIONS[] = "PREF_LIST_NOTIFICATIONS";
constexpr char PREF_COUNT_IS[] = "PREF_COUNT_IS";
constexpr char PREF_DAY_START_SEQUENCE_INTERVAL_TIME[] = "PREF_DAY_START_SEQUENCE_INTERVAL_TIME";
// The doubled "I" is part of the stored key, and correcting it would orphan the saved value.
constexpr char PREF_RETENTIION_DAY[] = "PREF_RETENTIION_DAY";
constexpr char PREF_LASTDAY_PLAYED[] = "PREF_LASTDAY_PLAYED";
constexpr char PREF_PERFECT_LINE_POS[] = "PREF_PERFECT_LINE_POS";
constexpr char PREF_ENABLE_TEST_CONFIG[] = "PREF_ENABLE_TEST_CONFIG";
constexpr char PREF_LAST_TIME_OPEN_SAGA[] = "PREF_LAST_TIME_OPEN_SAGA";
constexpr char PREF_SAGA_NOTIFY_MARK_TIME[] = "PREF_SAGA_NOTIFY_MARK_TIME";

// What the developer dialog chooses for the next start.
constexpr char MANUAL_AB_CONFIG[] = "Manual_set_config_ab_test";
// Written in one session and used in the next, so this value has to stay the same between the two.
constexpr char LUMO_SERVER[] = "lumo_server";
// This is the name of the entry and not the key itself. Looking it up among the ordinary
// preferences would not find it.
constexpr char LUMO_KEY[] = "lumo_key";  ///< In the secure store.
}  // namespace PlayerPrefsName

}  // namespace tessaly::state
