// Takes the game from its first frame to its first screen. A failure shows on the splash, whose retry reloads the scene
// and so begins again with a new initializer.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::ui {
class UIHostBase;
}

namespace tessaly::account {
class LocalParserInitialize;
}

namespace tessaly::startup {

class UISplashScene;

enum class InitializeState {
  Init_Step1_Started,
  Init_Step2_CheckVersion,
  Init_Step3_GameConfig,
  Init_Step4_ConfigLocalization,
  Init_Step5_ConfigSong,
  Init_Game_Service,
  Init_Final_LoginParse,
  Init_Game_Data,
};

class GameInitializer : public Component {
 public:
  static void Reflect(Type<GameInitializer>& type);

  /// For a dialog's buttons. The first opens the store's page and quits.
  static void OpenStore();
  static void OpenMainMenu();

  InitializeState currentState = InitializeState::Init_Step1_Started;
  /// When empty, the scene's first one serves.
  Ref<account::LocalParserInitialize> localParser;

 private:
  void OnCreated() override;
  void OnStarted() override;

  // The chain: game_initializer.cpp.
  Routine InitializeGame();
  Routine LoadEverything();
  /// Goes on to the content service whatever the configuration step answered.
  Routine InitFlowLoadingData(bool isSuccess);
  Routine OnStep4_0_InitLumo();
  Routine WaitUpdateLumoSDK_With_FirebaseConfig();
  /// The tables load beside the wait for the remote configuration, which ends in the A/B step.
  Routine OnStep5_FilesConfig();
  Routine waitDownloadFireBaseConfig();
  static void RunAbCheck();
  /// The services start beside the catalog, which waits for the A/B step.
  Routine OnStep6();
  Routine waitForDownloadSongConfig();
  void Enter(InitializeState state, std::string_view name);
  void UpdateStepProgress();
  void UpdateFinalProgress();
  void OnInitFailed(std::string_view errorMessage);
  /// The failure path with `str` when `isSuccess` is false; else nothing.
  void ShowUIInfo(bool isSuccess, std::string_view str);
  /// Shows the message and the retry button on the splash.
  void OnStorageFailed(std::string_view errorMessage);
  void OnRetryGame();

  // Services, sign-in and the first screen: game_entry.cpp.
  Routine OnStep6Routine();
  void FinalStep();
  Routine ICheckTimeoutInitFacebook();
  void OnSocialNetworkReady();
  Routine IDelayAccessGame();
  /// Several ways lead here, and the first counts.
  void AccessGame();
  Routine CheckVersionGame();
  void OnShowUIComplete(ui::UIHostBase& screen, const Values& args);

  Ref<UISplashScene> splashScreen;
  RoutineHandle abCheck;
  /// Of ten.
  int dataStep = 0;
  double startTime = 0;
  bool isAccessGame = false;
};

}  // namespace tessaly::startup
