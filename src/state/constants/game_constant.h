// Values that several folders share.
#pragma once

#include "platform/data/settings.h"

namespace tessaly::state {

/// Numbers, keys and names without another home.
namespace GameConstant {
// Kept as text, since a number would lose the leading zero of the last part. Text order is not
// version order: "6.9" sorts after "6.20".
constexpr char VERSION[] = "6.20.010";
constexpr char EMPTY_SOUND[] = "empty_sound";
// With the year first and a fixed width, dates in this form sort by time even as text: 20231231
// comes before 20240101.
constexpr char dateFormat[] = "yyyyMMdd";
constexpr char datetimeFormat[] = "MM/dd/yyyy hh:mm:ss.fff";
constexpr char FolderAvatar[] = "/Images/Avatar";
constexpr char USER_AVATAR_SIZE[] = "normal";
constexpr char KeyDateTime[] = "LastDateTime";
constexpr char USER_DATA_DAILYQUEST[] = "QuestService";
// This value and the next three repeat field names of GameConfigFirebase letter for letter. Rename
// a key in both places or in neither.
constexpr char KEY_GET_CURRENT_VERSION_IOS[] = "Current_Version_IOS";
constexpr char KEY_GET_CURRENT_VERSION_ANDROID[] = "Current_Version_ANDROID";
constexpr char KEY_GET_STORE_IOS[] = "Force_Update_IOS_URL";
constexpr char KEY_GET_STORE_ANDROID[] = "Force_Update_ANDROID_URL";
constexpr char CHECK_NEW_USER_FOR_AB_TEST[] = "check_user_for_abtest";
constexpr char MODEL_ABTEST[] = "model_abtest";
constexpr char NEW_USER_FOCUS[] = "new_user_focus";
constexpr char SONG_MODEL_TEMPLATE_NAME[] = "SongModel";
constexpr char SONG_IMPRESSION[] = "impression";
constexpr char SONG_SUGGESTION[] = "suggestion";
constexpr char PLAY_ONLINE_MODE[] = "PLAY_ONLINE_MODE";
constexpr char IS_START_PLAY_SAGA_EVENT[] = "is_start_play_saga_event";
constexpr char INCREMENTAL_TIME_IN_GAME[] = "INC_TIME_IN_GAME";
constexpr char EVENT_SAGA_COUNT_SHOW_SONG[] = "EVENT_SAGA_COUNT_SHOW_SONG";
constexpr char EVENT_SAGA_COUNT_SESSION[] = "EVENT_SAGA_COUNT_SESSION";
constexpr char EVENT_SAGA_COUNT_SONG[] = "EVENT_SAGA_COUNT_SONG";
constexpr char EVENT_SAGA_YESTERDAY[] = "EVENT_SAGA_YESTERDAY";
constexpr char EVENT_SAGA_TOTAL_GOGO_EVENT[] = "EVENT_SAGA_TOTAL_GOGO_EVENT";
constexpr char EVENT_SAGA_TOTAL_CLOSE_POPUP[] = "EVENT_SAGA_TOTAL_CLOSE_POPUP";
constexpr char EVENT_SAGA_TOTAL_COUNT_SONG_AFTER_CLOSE_POPUP[] = "EVENT_SAGA_TOTAL_COUNT_SONG_AFTER_CLOSE_POPUP";

constexpr int ADDY_SIMPLE = 320;
// This interval and the next are equal but independent, so either can change alone.
constexpr int FORCE_SAVE_INTERVAL = 60;  ///< Seconds.
constexpr int FORCE_SAVE_CLOUD = 60;     ///< Seconds.
constexpr int AB_TEST_DATA_MODEL_VERSION = 0;
constexpr int BUFFER_SCORE = 30;
// One perfect is worth three cools, or a great and a cool together.
constexpr int SCORE_PERFECT = 3;
constexpr int SCORE_GREAT = 2;
constexpr int SCORE_COOL = 1;
constexpr int DIAMOND_FOR_SAGA = 1000;

/// "{0}" stands for the player's id.
inline std::string avatarUrlFormat() { return Settings::Text("links.avatarUrlFormat"); }
// A function and not a constant, so the settings are read at the call and not while the program's
// static objects are being set up.
inline std::string TERM_AND_CONDITION_URL() { return Settings::Text("links.terms"); }
inline std::string PRIVACY_POLICY_URL() { return Settings::Text("links.privacy"); }
}  // namespace GameConstant

/// The places that offer free diamonds.
namespace FreeDiamondKey {
// These strings are also the keys of FreeDiamondMax in GameConfigModel, where each place has a
// default of 5. A new place needs an entry there too.
constexpr char SongList[] = "SongList";
constexpr char Social[] = "Social";
constexpr char Result[] = "Result";
}  // namespace FreeDiamondKey

/// Ids of local notifications.
namespace IDNotification {
// Ids have to stay distinct, since they are what tells one notification from another. The numbers
// are written out, so adding one does not shift the rest.
constexpr int Reminder = 1;
constexpr int KeySagaFilledTickets = 6;
constexpr int ReminderOffGame_FirstTime = 7;
constexpr int ReminderOffGame_Active = 8;
constexpr int ReminderOffGame_Deactive = 9;
constexpr int ReminderSaga_FirstTime = 10;
constexpr int ReminderSaga_Active = 11;
constexpr int ReminderSaga_Deactive = 12;
}  // namespace IDNotification

/// Row colours of the song list.
namespace ColorHex {
// Two hexadecimal digits each for red, green and blue: "#490073" is red 73, green 0 and blue 115.
constexpr char FIRST[] = "#490073";
constexpr char SECOND[] = "#39049C";
constexpr char THIRD[] = "#2E0784";
}  // namespace ColorHex

/// Names of animation clips.
namespace AnimationSate {
constexpr char sad[] = "sad";
constexpr char happy[] = "happy";
constexpr char idle[] = "idle";
}  // namespace AnimationSate

}  // namespace tessaly::state
