// The state of the whole run: the configuration, the tables that start-up loaded, and the play session.
#pragma once

#include <map>

#include "core/base/singleton.h"
#include "state/config/game_config_firebase.h"
#include "state/config/game_config_model.h"
#include "state/config/game_version_model.h"
#include "state/session_data_model.h"

namespace tessaly {
class Button;
}

// The tables belong to the folders that know their rows; this class only holds them.
namespace tessaly::songs {
class InstrumentConfigModel;
class SongConfigData;
struct LevelDataModel;
struct StoreDataModel;
}  // namespace tessaly::songs
namespace tessaly::player {
class ConfigUserLevel;
}
namespace tessaly::progression {
class ConfigDailyQuest;
class ConfigDailyReward;
class ConfigLevelReward;
class ConfigPopupModel;
}  // namespace tessaly::progression
namespace tessaly::home {
class ConfigChooseArtist;
class PersonalTutConfig;
struct ChartRakingConfig;
struct ConfigSongTab;
}  // namespace tessaly::home

namespace tessaly::state {

class GameManager : public core::SingletonMono<GameManager> {
 public:
  static void Reflect(Type<GameManager>& type);

  /// Begins a new session. The caller loads the game scene.
  void SetSongToPlay(std::shared_ptr<songs::SongDataModel> song, std::string playSource, GAME_PLAY_MODE mode,
                     SONG_DIFFICULTY difficulty);
  void SetPlayType(std::string type) { sessionData.playType = std::move(type); }
  void SetPlayMode(GAME_PLAY_MODE mode) { sessionData.playMode = mode; }
  void EnableEndlessMode() { sessionData.endless = true; }
  bool CheckPlayMode(GAME_PLAY_MODE mode) const { return sessionData.playMode == mode; }
  bool IsEndlessMode() const {
    return gameConfigsFrb.levelbot == 0 || sessionData.difficulty == SONG_DIFFICULTY::ENDLESS;
  }
  /// Raised by `SetSongToPlay`, once the session holds the new song.
  static Event<>& SessionStarted();

  bool IsMaxStorage() const;
  std::string DeviceID() const;
  void Vibrate() const;

  /// Shows the developer console and switches the log on. `button`, if given, stops taking taps.
  void TurnOnGM(Button* button = nullptr);
  bool isGMOn() const { return GMCommand && GMCommand->IsActive(); }

  /// Each of the four answers whether it worked; a failed load leaves the record as it was.
  bool SaveGameConfigData() const;
  bool LoadGameConfigDataFromLocal();
  bool SaveGameVersionsData() const;
  bool LoadLocalGameVersions();
  /// Does nothing: achievements are kept by no one.
  void SaveAchievementData(std::string_view, std::string_view) const {}

  /// Start-up overwrites these two, the second perhaps late: read them when needed rather than copying values.
  GameConfigModel configs;
  GameConfigFirebase gameConfigsFrb;
  /// The base address of the configuration files.
  std::string configURL;
  /// The catalog and the song files come through the content SDK.
  bool isUsingLumo = false;
  /// A `HapticType`, as a number.
  int hapticType = 0;

  std::optional<GameVersionModel> versionsData;
  std::optional<GameVersionModel> versionsDataInResource;
  /// Of the local copies before this start.
  std::optional<GameVersionModel> versionOldLocal;

  SessionDataModel sessionData;
  /// The level parsed last, kept for a replay.
  std::shared_ptr<songs::LevelDataModel> sessionLevel;

  // Each is empty until start-up has loaded it.
  std::shared_ptr<songs::SongConfigData> songData;
  std::shared_ptr<songs::InstrumentConfigModel> InstrumentConfig;
  std::shared_ptr<songs::StoreDataModel> storeData;
  std::shared_ptr<player::ConfigUserLevel> configUserLevel;
  std::shared_ptr<progression::ConfigDailyQuest> configDailyQuest;
  std::shared_ptr<progression::ConfigLevelReward> config_level_reward;
  std::shared_ptr<progression::ConfigPopupModel> dailyPopup;
  std::shared_ptr<progression::ConfigDailyReward> dailyReward;
  std::shared_ptr<home::ChartRakingConfig> chartRanking;
  std::shared_ptr<home::ConfigSongTab> songTab;
  std::shared_ptr<home::ConfigChooseArtist> chooseArtist;
  std::shared_ptr<home::PersonalTutConfig> personalTut;
  /// Song ids by artist id.
  std::map<int, std::vector<int>> cacheSuggestion;

  /// The developer console and its dialog.
  Ref<Node> GMCommand;
  Ref<Node> GMUI;

  // Which notification opened the app, if any.
  static inline bool IsOffGameClick = false;
  static inline bool IsSagaGameClick = false;
  static inline bool IsAccessingSaga = false;
  static inline bool IsFinishSagaGamePlay = false;
  static inline std::string build_version;
};

/// Short ways to the three records that most code reads.
inline GameConfigModel& Configs() { return GameManager::Instance()->configs; }
inline GameConfigFirebase& RemoteConfigs() { return GameManager::Instance()->gameConfigsFrb; }
inline SessionDataModel& Session() { return GameManager::Instance()->sessionData; }

}  // namespace tessaly::state
