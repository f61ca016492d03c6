// The run controller: it owns one song from the moment its level is loaded until the run is lost or completed. Each
// frame it lets the board read the fingers and then scrolls it; the board and the tiles report back, and the rest of
// the scene follows through the events. docs/gameplay.md has the whole picture.
#pragma once

#include <map>
#include <set>

#include "gameplay/run/perfect_system.h"
#include "gameplay/run/speed_table.h"
#include "gameplay/run/star_records.h"
#include "songs/level/level_data_model.h"
#include "songs/level/tile_data.h"
#include "telemetry/gateway/gateway_events.h"

namespace tessaly {
class Label;
class Toggle;
}  // namespace tessaly
namespace tessaly::content_sdk {
class Session;
}
namespace tessaly::songs {
class AudioBGCtrl;
}

namespace tessaly::gameplay {

class GamePlayBackgroundEffect;
class GameProgression;
class NoteBonus;
class NoteStart;
class ShowCoinEffect;
class SongInfoGameplay;
class TutorialManager;
struct TileSpawn;

class Gameplay : public Component {
 public:
  /// In `Continue` the board stands still and waits for the tap that starts it again.
  enum class GameState { Invalid, Initialized, Playing, Paused, GameOver, Continue, AutoPlay };
  enum class ContinueType { VideoAds, Diamonds };

  static void Reflect(Type<Gameplay>& type);

  /// Empty unless a run controller is enabled.
  static inline Ref<Gameplay> instance;

  // Preparation.
  /// Only the first call does anything.
  void Initialize();
  void PrepareNewGame(std::shared_ptr<songs::LevelDataModel> levelData, songs::TileList tileList);
  /// Another run of the same level. It keeps the count of passes, and with it the speed.
  void PrepareNewGame();
  static void GameplayReady() { onGameReady.Raise(); }

  // Run control.
  void StartGame();
  /// The tap that ends the wait in `Continue`.
  void ContinueGame(NoteSimple& note);
  /// Leads to `Continue`, after a moment in which the player finds the board again.
  void ContinueGame(bool afterPausing, ContinueType continueType);
  void PauseGame();
  /// At the moment of the mistake; `ProcessGameOverEvent` follows when the board has shown it.
  void ChangeStatusToGameOver();
  void ProcessGameOverEvent(int tileIndex, float tileAppearTime);
  void FinishLevel(int tileIndex, float tileAppearTime);
  /// Ends the run without a word to anyone, and silences it.
  void StopGame();
  void StopAutoPlay();
  bool CanContinue() const;
  int GetPriceForContinuePlaying() const;

  GameState CurrentGameStage() const { return currentState; }
  void SetGameStage(GameState state) { currentState = state; }
  /// Whether the board scrolls.
  bool IsRunning() const { return currentState == GameState::Playing || currentState == GameState::AutoPlay; }

  // Tiles and passes (gameplay_tiles.cpp).
  void GenerateNextTile();
  /// For a tile that is laid again after `lastTile`.
  static int RandomColumnIndex(const NoteSimple& lastTile, const NoteSimple& currentTile, bool isLastDual);
  void SetLastGeneratedTileColumn(int column) { lastGeneratedTileColumn = column; }
  void TileFinished(NoteSimple& note);
  /// A tile that the touch sync dropped counts as played.
  void RemoveTileWhenSync();
  void OnCompletedRoundMidi();
  /// A tile that has reached the sync line, and a bonus tile that was pressed. The run has nothing to do with either:
  /// the backing track starts from the first tile of a pass, and the bonus pays by itself.
  void PlayBgAudio(NoteSimple& /*tile*/) {}
  void ProcessBonusTile(NoteBonus& /*tile*/) {}
  bool IsFirstOfPass(int tileIndex) const { return tileIndex % GetTotalNotes() == 0; }
  int GetTotalNotes() const { return int(listTilesData.size()); }
  int GetNumTileConsumed() const { return numTileConsumed; }
  int GetCurrentLoop() const { return currentLoop; }

  // Speed (gameplay_speed.cpp), in world units a second.
  float GetCurrentSpeed() const { return currentSpeedMidi; }
  /// The same speed, as the board's touch reach asks for it.
  float GetSpeedNotes() const { return GetCurrentSpeed(); }
  float currentRunSpeed() const { return currentSpeedMidi; }
  void currentRunSpeed(float speed) { currentSpeedMidi = speed; }
  /// Nothing in the game sets them; every reset clears them.
  bool SpeedUp() const { return speedUp; }
  bool SpeedDown() const { return speedDown; }
  float GetSpeedRatio() const { return speedRatio; }
  float GetCurrentPitch() const { return currentPitch; }
  float GetScaleTableNotes(float auTime) const { return speedTable.FactorAt(auTime); }
  float GetScaleToLoop() const { return 1 + speedIncreaseToLoop * float(currentLoop); }
  float GetScaleMidi(float auTime) const { return GetScaleTableNotes(auTime) * GetScaleToLoop(); }
  float GetRealTimeAudioAfterScaleNotes(float timeMidi) const { return speedTable.AudioTimeOf(timeMidi); }
  /// The backing track's position, counted from where each pass starts it.
  float GetPassTime() const;
  /// Off without a backing track, and once it has faded out.
  bool GetCanSyncNoteWithAudio() const { return canSyncNoteWithAudio; }
  void CaculateSpeed();
  void CalculatorStartSpeedGame(float baseSpeed) { startNoteSpeed = currentSpeedMidi = baseSpeed; }
  float ConvertTilePerSec2Speed(float tilesPerSecond) const { return tileLengthInUnit * tilesPerSecond; }
  /// Raises the speed in steps of `timeStep` seconds. No star is earned meanwhile.
  void SmoothIncreasingSpeed(float startSpeed, float targetSpeed, float duration, float timeStep);
  /// Changes nothing: the speed follows the song's table, and `SmoothIncreasingSpeed` is the ramp.
  void IncreaseGameSpeed(float /*startSpeed*/, float /*targetSpeed*/, float /*duration*/, float /*timeStep*/) {}

  // Score (gameplay_score.cpp).
  /// Rates a tap, and pays for a streak.
  TabLineType PerfectSystemShow(const NoteSimple& note);
  void IncreaseAndShowScoreWithTabLine(TabLineType rating);
  void IncreaseAndShowScore(int points);
  /// Whether the tile about to be made carries the best-score marker. Ask once for each tile.
  bool CheckIfBestScoreNote(songs::TileType type);
  void SetCheckBestScore() { needCheckBestScore = true; }
  const StarRecords& GetStarRecords() const { return starRecords; }
  int GetCoinBonus() const { return coinBonus; }

  // The rest of the scene.
  void HideProgressBar();
  void SetBlackBg(bool active) { blackBg->SetActive(active); }
  /// Reports each quarter of a new player's first minute.
  void StartTutorialTimer();
  void PauseSagaMode(float fadeSeconds);
  void CanStartEventSaga();
  const std::shared_ptr<songs::LevelDataModel>& CachedLevelData() const { return currentLevelData; }
  /// The content service's record of the pass being heard; may be empty.
  const std::shared_ptr<content_sdk::Session>& Session() const { return session; }

  // Console commands.
  static void GMSetGameSpeed(float newSpeed);
  static void GMSetAutoPlay(bool shouldAutoPlay);
  static void GMPauseGame();
  static void GMContinueGame();

  /// Both carry a tile's index and its time in the song.
  Event<int, float> OnDie, OnComleted;
  /// Also when it starts again after a wait.
  Event<> OnGameStarted;

  static inline Event<> onGameReady, onGameLose, onRemoveSyncNote;
  static inline Event<NoteSimple&> onGameContinue, onFirstNoteTapped, onNoteTouch;
  /// The passes completed, the points added, and the stars and crowns reached.
  static inline Event<int> onGameLoop, onScoreChanged, onStarChange;

  /// Multiplies the speed at which a tile's notes sound; 1 but for levels written as score strings.
  static inline float coffSpeedStave = 1;

  /// Seconds: the offset at which every playback session starts.
  static inline int startTime = 0;

  int numContinue = 0;
  Ref<songs::AudioBGCtrl> audioBackground;
  Ref<GameProgression> progression;

 private:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override { instance = nullptr; }
  void OnFrame() override;
  void OnAppPause(bool paused) override;

  void ResetGame();
  void OfferStart();
  Routine WaitForLoadingAds();
  Routine C_RoutineContinueGame();
  void OnAutoToggle(bool on);
  void CountFirstRunTime();
  void CountPlayTime();
  void OpenPlaybackSession();

  void ResetSpeed();
  Routine C_SmoothIncreasingSpeed(float startSpeed, float targetSpeed, float duration, float timeStep);
  bool IsScoreStringLevel() const { return !currentLevelData->dicNotePlay.empty(); }

  void Place(TileSpawn& spawn);
  int HeightOf(const songs::TileData& tile) const;

  void ResetScore();
  /// The thresholds of the stars and crowns, for the level's tile count.
  void CalculateStarRecord();
  void SetupBestScoreNote();
  void ShowScore();
  /// The star rule.
  void TryIncreaseSpeed();
  void CalcTilesToNextStarOrCrown();

  Ref<NoteStart> noteStart;
  Ref<Node> OfflineModeNotice, blackBg;
  Ref<Label> lbScoreDisplay;
  Ref<Animator> anmScoreDisplay;
  /// Two markers, one row apart.
  std::vector<Ref<Node>> tileMarkArray;
  Ref<GamePlayBackgroundEffect> backgroundEffect;
  Ref<TutorialManager> tutorial;
  Ref<Toggle> autoToggle;
  Ref<ShowCoinEffect> coinEffect;
  Ref<SongInfoGameplay> songInfo;

  GameState currentState = GameState::Invalid;
  bool isInit = false;
  std::shared_ptr<songs::LevelDataModel> currentLevelData;
  songs::TileList listTilesData;
  std::shared_ptr<content_sdk::Session> session;
  RoutineHandle noteStartWaitingIE, continueWait, speedRamp;

  /// Over all passes, and so the index of the next tile.
  int numTileGenerated = 0;
  int numTileConsumed = 0;
  /// The second tile of the latest pair.
  int lastDualTileIndex = -1;
  int lastGeneratedTileColumn = 0;
  bool stopGenNote = false;
  /// Passes that have left the board, and the pass whose tiles are being made.
  int currentLoop = 0, currMidiLoop = 0;

  SpeedTable speedTable;
  float speedIncreaseToLoop = 0.25f;
  float tileLengthInUnit = 0;
  float baseRunSpeed = 0.75f, startNoteSpeed = 0.75f, currentSpeedMidi = 0.75f;
  /// No limit to the speed: at or above it, no star is earned.
  float maxRunSpeed = 3;
  /// In board units a second.
  float baseLocalRunSpeed = 0;
  float speedRatio = 1;
  float currentPitch = 1;
  bool speedUp = false, speedDown = false;
  bool canSyncNoteWithAudio = false;

  StarRecords starRecords;
  int currentNumStar = 0;
  int coinBonus = 0;
  /// Coins by star count and by length of streak, and the lengths that this run has been paid for.
  std::map<int, int> coinStarBonusDic, coinComboBonusDic;
  std::set<int> coinComboGot;
  /// Rounded down to whole perfect taps.
  int bestScore = 0;
  bool needCheckBestScore = false, nextNoteBest = false;

  float secondsPlayed = 0;
  bool me_start = false;
  telemetry::PreparedEvent meaningfulStart;
  bool checkingTutTimer = false;
  float counterTut = 0;
  int counterNameTut = 0;
};

}  // namespace tessaly::gameplay
