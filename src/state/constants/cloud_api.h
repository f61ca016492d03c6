// The vocabulary of the cloud back end.
#pragma once

namespace tessaly::state {

/// Its functions.
namespace CloudAPI {
// The back end knows its functions by these strings, so a constant may be renamed freely but its
// value may not. They are character arrays: compare their contents, since == would compare
// addresses.
constexpr char Login[] = "Login";
constexpr char UpdateUserData[] = "UpdateUserData";
constexpr char GetSongChartRanking[] = "GetSongChartRanking";
constexpr char GetTotalUser[] = "GetTotalUser";
constexpr char GetEachSongRanking[] = "GetEachSongRanking";
constexpr char SortGlobally[] = "SortGlobally";
constexpr char GetTimeServer[] = "GetTimeServer";
constexpr char QueryLevelRankFriendsInParse[] = "QueryLevelRankFriendsInParse";
constexpr char GetGlobalRanking[] = "GetGlobalRanking";
constexpr char CheckReward[] = "CheckReward";
constexpr char GetMyScore[] = "GetMyScore";
constexpr char AddScore[] = "AddScore";
constexpr char AddScoreEncode[] = "AddScoreEncode";
constexpr char GetChallengeLeader[] = "GetChallengeLeader";
constexpr char SongScoreUpdate[] = "SongScoreUpdate";
}  // namespace CloudAPI

/// Their parameters.
namespace KeyCloudAPI {
constexpr char KeyUserDataRaw[] = "user_data_raw";
// The value has a "2" that the constant's name lacks.
constexpr char KeyLogAction[] = "log_action_2_raw";
constexpr char KeyQuest[] = "quest";
// The spelling is part of the parameter's name, and correcting it here alone would send a
// different parameter.
constexpr char KeyAchivement[] = "achivement";
constexpr char KeyInbox[] = "inbox";
constexpr char KeySkipIndex[] = "skip_index";
constexpr char KeyLimit[] = "limit";
constexpr char KeyUserID[] = "user_id";
constexpr char KeyTotalRanking[] = "total_ranking";
// The value is plural, unlike the constant's name.
constexpr char KeyFriendID[] = "friends_id";
}  // namespace KeyCloudAPI

}  // namespace tessaly::state
