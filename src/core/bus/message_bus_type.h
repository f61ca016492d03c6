// The kinds of message on the bus, each with the data that it carries, if any.
#pragma once

#include "platform/base/enum.h"

namespace tessaly::core {

// clang-format off
NAMED_ENUM(MessageBusType,
  NONE = 0,
  XPChanged = 1,
  DiamondChanged = 2,
  UserLevelChanged = 3,
  SongBought = 4,
  SongDataChanged = 5,  ///< The song id, an int.
  AllSongDataChanged = 6,
  UserInfoUpdated = 7,
  LanguageChanged = 8,
  ComebackFromPushWithExtraData = 9,
  ShowHideTransition = 10,
  ShowHideLoadingIcon = 11,
  ProgressLoading = 12,
  LoadingContentFileFinish = 13,
  IOSSelectMusicSongSuccess = 14,
  IOSSelectMusicSongFailed = 15,
  OnPlusExp = 17,
  OnForceLevel = 18,
  SyncDataFromServer = 19,
  UserDataChanged = 20,
  GameDataChanged = 21,
  AchievementDataChanged = 22,
  LifeChanged = 23,
  UserPlayRecordChanged = 24,
  TimeLifeCountDown = 25,
  FacebookUserDataReceived = 26,
  NativeAdItemLoaded = 30,
  NativeAdItemFailedToLoad = 31,
  OnSelectedOrUnselectedInviteFriend = 33,
  OnUserDataInitialized = 34,
  CompletedLevelRanking = 35,
  OnCompletedGetGeoLocation = 36,
  CompletedPostStatusShareFacebook = 37,
  CancelPostStatusShareFacebook = 38,
  PlaySongAction = 40,
  RewardVideo = 41,

  // Events of the room server. Each carries the server's record of that kind.
  Evt_Room_Join_Status = 201,
  Evt_Room_MoveTo_Gameplay = 202,
  Evt_Room_Sync_Status = 203,
  Evt_Room_Error_To_Play = 204,
  Evt_Room_Ready_To_Play = 205,
  Evt_Room_Finish = 206,
  Evt_SyncBehaviorToRoom = 207,
  Evt_Room_Chat = 208,
  Evt_Kick_out = 209,
  Evt_Tour_Join_Status = 210,
  Evt_Set_Auto_Mode = 211,
  Evt_HasError = 1000,

  Evt_Online_Disconnect = 2000,  ///< Whether the server closed the connection, a bool, or nothing.
  OnMeDieOnline = 2001,
  ShowTabSuperSong = 2002,
  OnClaimQuest = 2004,
  ClaimLevelReward = 2005,
  FinishSyncLevelRanking = 2006,
  FacebookLoginFailed = 2007,
  FacebookLoginSuccessed = 2008,
  LoginParseFailed = 2009,
  LoginParseConflictData = 2010,
  LoginParseConflictCallback = 2011,
  UpdateFriendRanking = 2012,
  UpdateGlobalRanking = 2013,
  UpdateFriendSongRanking = 2014,
  RefreshFriendSongRanking = 2015,
  UpdateGlobalSongRanking = 2016,
  OnInstrumentSelectChanged = 2017,  ///< Arguments: instrument id (int), image name (std::string).
  ChartNotifySale = 2018,
  DailyRewardClaim = 2019,
  SongRewardClaim = 2020,
  NumberNewInstrument = 2021,  ///< Arguments: reset (bool), count (int).
  SelectInstrument = 2022,
  NumberNewSong = 2023,
  SelectSong = 2024,
  NotifySongChange = 2025,  ///< The change in the number of new songs, an int.
  LocalizeUpdate = 2032,
  ChooseArtist = 2033,  ///< Arguments: selected (bool), grid slot (int), artist index (int).
  InsertNewArtist = 2034,  ///< The artist index, an int.
  RemoveNewArtist = 2035,  ///< The artist index, an int.
  SongListSwipe = 2036,
  SwapSongTutorial = 2037,
  TrySongSuggestion = 2040,
  TicketsChanged = 2041,
  RewardForContinueGame = 2042,
  ShowRewardTimeOut = 2043,
  ShowRewardFail = 2044,
  RewardClose = 2045,
  SongDataDiscoveryChanged = 2046,
  EvtSagaSongUnlock = 2047  ///< The song ids, a std::vector<int>.
);
// clang-format on

}  // namespace tessaly::core
