// The game scene's loading screen: it fetches the song, then the samples that its notes need, and prepares the run.
#pragma once

#include "gameplay/run/gameplay.h"
#include "platform/canvas/controls/slider.h"
#include "platform/canvas/label.h"

namespace tessaly::gameplay {

class LevelLoader : public Component {
 public:
  enum class State { Initialized, Downloading, DownloadError, ParsingLevelData, ParseError, TransitioningToGamePlay };

  static void Reflect(Type<LevelLoader>& type);

  /// Loads. A level that the run already holds, by the song's name, is used again.
  void LoadLevel(std::shared_ptr<songs::SongDataModel> song, state::SONG_DIFFICULTY difficulty);
  /// Hands over to the board; a second call changes nothing.
  void OnNewGame();
  void OnReady() { OnNewGame(); }
  bool MovingToGameplay() const { return currentState == State::TransitioningToGamePlay; }
  void ChangeState(State newState);

  void OnClickBTNHome();
  void OnClickBTNRetry();

  /// The run is prepared.
  Event<> OnLevelLoaded;

 private:
  void OnParseComplete(std::shared_ptr<songs::LevelDataModel> level, const songs::TileList& tiles);
  Routine PrepareNewGame();
  songs::SampleList ChooseSamples() const;
  /// The samples' share of the load, 0 to 1: the second half of the bar.
  void OnDownloadSongFontProgress(float done);
  void OnDownloadSoundFontError(const std::string& error);
  void OnDownloadSoundFontCompleteAction();
  bool HasFailed() const { return currentState == State::DownloadError || currentState == State::ParseError; }
  void RefreshUI();
  void ShowProgress(float value);
  void Fail(State failure, int textId);

  Ref<Gameplay> gameplay;
  Ref<Slider> progressBar;
  Ref<Label> progressText, messageText;
  Ref<Node> spinner, backButton, retryButton;

  State currentState = State::Initialized;
  std::shared_ptr<songs::LevelDataModel> levelData;
  songs::TileList tileList;
};

}  // namespace tessaly::gameplay
