// The play session: which song was chosen, how it is played, and how it ended.
#pragma once

#include <memory>
#include <string>

#include "platform/base/enum.h"

namespace tessaly::songs {
struct SongDataModel;
}

namespace tessaly::state {

NAMED_ENUM(GAME_PLAY_MODE, NORMAL, ONLINE, EVENTSAGA);
NAMED_ENUM(SONG_DIFFICULTY, EASY, MEDIUM, HARD, ENDLESS);

struct ResultDataModel {
  int CurrentScore = 0;
  int BestScore = 0;
  int Star = 0;
  int Crown = 0;
  int ExpPlus = 0;
  int CoinPlus = 0;
  int Perfects = 0;  ///< Taps rated Perfect, for the quests.
};

struct GameDataModel {
  int numStart = 0;
};

struct SessionDataModel {
  /// Logs at error level, so that a build with the cheat left on is noticed.
  void SetAutoplay(bool on);

  /// Started from a daily quest; cleared when the quest counts the play.
  bool questSong = false;
  /// Saves and reloads of the friend list wait while a song is under way.
  bool IsGamePlaying = false;
  GAME_PLAY_MODE playMode = GAME_PLAY_MODE::NORMAL;
  SONG_DIFFICULTY difficulty = SONG_DIFFICULTY::MEDIUM;
  std::shared_ptr<songs::SongDataModel> song;
  ResultDataModel result;
  /// Where the song was started from, such as "song_list".
  std::string itemSource;
  /// "not_replay" or "replay".
  std::string playType;
  /// `GameManager::IsEndlessMode` decides how a run plays, not this.
  bool endless = false;
  bool isMovePerfectLine = false;
  /// The board taps its tiles by itself.
  bool autoPlay = false;
};

}  // namespace tessaly::state
