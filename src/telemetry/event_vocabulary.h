// Further names and labels of events, beside those of state/constants/tracking.h. Dashboards match them exactly.
#pragma once

namespace tessaly::telemetry {

namespace AnalyticsEventConst {
// These arrays have internal linkage, so each source file that includes the header gets its own
// copy. Compare them by content, not by address.
constexpr char song_start[] = "song_start";
constexpr char song_end[] = "song_end";
constexpr char song_result[] = "song_result";
constexpr char song_fail[] = "song_fail";
// A complete name that is also the beginning of the next two, so a search by prefix would count
// all three together.
constexpr char tutorial[] = "tutorial";
constexpr char tutorial_start[] = "tutorial_start";
constexpr char tutorial_finish[] = "tutorial_finish";
// The identifier and the text differ here: events carry "button_click". Renaming the identifier
// changes nothing in the data, while editing the text starts a new event.
constexpr char ubutton_clickid[] = "button_click";
constexpr char share[] = "share";
constexpr char item_buy[] = "item_buy";
constexpr char currency_income[] = "currency_income";
constexpr char item_usage[] = "item_usage";
constexpr char status_change[] = "status_change";
constexpr char level_up[] = "level_up";
constexpr char videoads_show[] = "videoads_show";
constexpr char videoads_finish[] = "videoads_finish";
constexpr char videoads_click[] = "videoads_click";
constexpr char fullads_show[] = "fullads_show";
constexpr char fullads_finish[] = "fullads_finish";
constexpr char fullads_click[] = "fullads_click";
// Banners have a show and a click but no finish, unlike the video and full-screen groups.
constexpr char bannerads_show[] = "bannerads_show";
constexpr char bannerads_click[] = "bannerads_click";
// Another name that begins others: the finish and fail of a request are events of their own, to be
// told apart by the whole text.
constexpr char fullads_request[] = "fullads_request";
constexpr char fullads_request_finish[] = "fullads_request_finish";
constexpr char fullads_request_fail[] = "fullads_request_fail";
constexpr char fullads_user_all_show[] = "fullads_user_all_show";
}  // namespace AnalyticsEventConst

/// Events about the content service.
namespace LumoTracking {

namespace EVENTS {
// The prefix keeps these apart from the plain song events. `SONG_END` is "lumo_song_end" here but
// "song_end" in `ContantEvents`, so write the namespace out: with using directives for both, the
// bare name would be ambiguous.
constexpr char SONG_START[] = "lumo_song_start";
constexpr char SONG_END[] = "lumo_song_end";
constexpr char SONG_RESULT[] = "lumo_song_result";
constexpr char SONG_FAIL[] = "lumo_song_fail";
constexpr char SONG_REQUEST[] = "lumo_song_request";
constexpr char GET_CONTENT_CONDITION[] = "lumo_get_content_condition";
// Start, success and fail are three separate events, not one event with a result parameter.
constexpr char DOWNLOAD_CONTENT_START[] = "lumo_download_content_start";
constexpr char DOWNLOAD_CONTENT_SUCCESS[] = "lumo_download_content_success";
constexpr char DOWNLOAD_CONTENT_FAIL[] = "lumo_download_content_fail";
constexpr char GET_CONTENT_RESULT[] = "lumo_get_content_result";
}  // namespace EVENTS

namespace PARAMS {
// Parameter names carry no prefix. Song id, song name, level, unlock, play type and play time have
// the same text in `ContantParams`, so a change to one of the six here has to be weighed against
// its twin there.
constexpr char SONG_ID[] = "song_id";
constexpr char LEVEL[] = "level";
constexpr char UNLOCK[] = "unlock";
constexpr char SONG_NAME[] = "song_name";
constexpr char PLAY_TYPE[] = "play_type";
// One word, "playtime", although the identifier has an underscore.
constexpr char PLAY_TIME[] = "playtime";
constexpr char FILE_TYPE[] = "file_type";
constexpr char DOWNLOAD_CONDITION[] = "download_condition";
// The capitals are part of the name; "download_cdn" would be a different parameter.
constexpr char DOWNLOAD_CDN[] = "download_CDN";
constexpr char COMPLETE_TIME[] = "complete_time";
// The text is singular, "retry_time", while the identifier is plural.
constexpr char RETRY_TIMES[] = "retry_time";
constexpr char FILE_SIZE[] = "file_size";
constexpr char DOWNLOAD_SPEED[] = "download_speed";
constexpr char REASON[] = "reason";
constexpr char RESULT[] = "result";
}  // namespace PARAMS

namespace VALUES {
// Unlike the parameter names above, these values do carry the prefix.
constexpr char LUMO_LOCAL[] = "lumo_local";
constexpr char LUMO_REMOTE[] = "lumo_remote";
constexpr char LUMO_RESULT_SUCCESS[] = "lumo_result_success";
constexpr char LUMO_RESULT_FAIL[] = "lumo_result_fail";
}  // namespace VALUES

}  // namespace LumoTracking

/// Events of the event back end.
namespace ContantEvents {
// The text is "song_start", whatever the spelling of the identifier. The first four events here
// repeat the texts of `AnalyticsEventConst`, so the name alone does not tell which of the two
// lists an event was taken from.
constexpr char SONG_SATRT[] = "song_start";
constexpr char SONG_END[] = "song_end";
constexpr char SONG_RESULT[] = "song_result";
constexpr char SONG_FAIL[] = "song_fail";
// From here on the names have no counterpart in `AnalyticsEventConst`.
constexpr char SONG_REVIVE[] = "song_revive";
constexpr char SONG_SUGGEST_SHOW[] = "song_suggest_show";
constexpr char SONG_SUGGEST_CLICK[] = "song_suggest_click";
constexpr char SONG_IMPRESSION[] = "song_impression";
constexpr char SONG_CLICK[] = "song_click";
constexpr char SONG_AP[] = "song_ap";
constexpr char SONG_UNLOCK[] = "song_unlock";
constexpr char CONTINUE_IMPRESSION[] = "continue_impression";
}  // namespace ContantEvents

namespace ContantParams {
constexpr char SONG_ID[] = "song_id";
constexpr char SONG_NAME[] = "song_name";
constexpr char TYPE_SONG[] = "type_song";
constexpr char LEVEL[] = "level";
constexpr char ITEM_SOURCE[] = "item_source";
constexpr char UNLOCK[] = "unlock";
constexpr char CONTENT_ID[] = "content_id";
constexpr char PLAY_TYPE[] = "play_type";
constexpr char DIFFICULTY[] = "difficulty";
constexpr char PROGRESS[] = "progress";
constexpr char SCORE[] = "score";
constexpr char PLAY_TIME[] = "playtime";
constexpr char NOTE_MIDI[] = "note_midi";
// Built on "playtime" above, so it too lacks the underscore between "play" and "time".
constexpr char PLAY_TIME_MIDI[] = "playtime_midi";
constexpr char CURRENCY[] = "currency";
constexpr char TYPE_CURRENCY[] = "type_currency";
constexpr char CHALLENGE[] = "challenge";
constexpr char OBSTACLE[] = "obstacle";
// Written without any underscore, unlike the other names of several words in this list.
constexpr char ABLE_TO_CONTINUE[] = "abletocontinue";
constexpr char RESPONSE_TIME[] = "response_time";
constexpr char NUM_ACCUMULATE[] = "num_accumulate";
}  // namespace ContantParams

/// How a song is unlocked.
namespace ConstantValues {
// The spellings are mixed and each counts as it stands: capitalised words first, then two with a
// space inside, and at the end two in lower case with underscores.
constexpr char Default[] = "Default";
constexpr char Progression[] = "Progression";
constexpr char Ads[] = "Ads";
constexpr char CurrencySoft[] = "Currency Soft";
constexpr char CurrencyHard[] = "Currency Hard";
constexpr char Gift[] = "Gift";
constexpr char Coin[] = "Coin";
constexpr char LocalSong[] = "local_song";
// The same text that `SessionDataModel::itemSource` gives as an example of a song's origin.
constexpr char SongList[] = "song_list";
}  // namespace ConstantValues

/// The screen that a sign-in was started from.
namespace ConstantULSValues {
// Home and popup are separate values, so sign-ins from the two leaderboard screens can be counted
// apart.
constexpr char LeaderboardHome[] = "leaderboard_home";
constexpr char LeaderboardPopup[] = "leaderboard_popup";
constexpr char RecommendLogin[] = "recommend_login";
constexpr char SagaReward[] = "saga_reward";
}  // namespace ConstantULSValues

}  // namespace tessaly::telemetry
