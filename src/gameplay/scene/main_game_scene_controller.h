// The game scene's own controller. It starts the load of the session's song, decides what follows a lost run, and ends
// the game: the reports, perhaps an interstitial, the rewards, and the result screen.
#pragma once

#include "gameplay/display/game_progression.h"
#include "gameplay/run/run_reports.h"
#include "gameplay/scene/level_loader.h"

namespace tessaly::gameplay {

class MainGameSceneController : public Component {
 public:
  static void Reflect(Type<MainGameSceneController>& type);

  void ContinueGame(Gameplay::ContinueType continueType) { gameplay->ContinueGame(false, continueType); }
  /// The scene's two buttons, which show while the board waits for the player.
  void OnRetryButtonClicked();
  void OnHomeButtonClicked();

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  void LoadSessionSong();
  void OnLevelLoaded();
  void OnGameOver(int tileIndex, float tileAppearTime);
  void OnGameCompleted(int tileIndex, float tileAppearTime) { EndGame({tileIndex, tileAppearTime}); }
  void OfferContinue(reports::LastTile tile);
  void OnCallbackContinueGame();
  void OnCallbackEndgame(reports::LastTile tile);
  void EndGame(reports::LastTile tile);
  void ShowLoginRequest();
  void ShowAds();
  void MoveToResultScreen();

  Ref<Gameplay> gameplay;
  Ref<LevelLoader> levelLoader;
  Ref<GameProgressPositionController> barPosition;
  /// Shown only while the board waits for the player.
  Ref<Node> homeButton, retryButton;
};

}  // namespace tessaly::gameplay
