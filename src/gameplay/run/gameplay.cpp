/*
 * Runs one song from its first tile to its end, as a state that taps, pauses and losses change. A
 * level is handed over first, then the run is reset, the first tiles are laid and the start is
 * offered; a restart repeats this with the level already held. Each frame handles input, and while
 * the run is going it also updates the speed, moves the board and counts time. Other parts hear of
 * starts, losses and continues through events, and the play session, where there is one, is paused
 * and resumed alongside.
 */
#include "gameplay/run/gameplay.h"

#include <array>

#include "content_sdk/playback/session.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/display/coin_effects.h"
#include "gameplay/display/game_play_background_effect.h"
#include "gameplay/display/game_progression.h"
#include "gameplay/display/song_info_gameplay.h"
#include "gameplay/run/run_reports.h"
#include "gameplay/tutorial/tutorial_manager.h"
#include "platform/base/text.h"
#include "platform/canvas/controls/toggle.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/sound/audio_effect_manager.h"
#include "songs/sound/audio_manager.h"
#include "songs/sound/midi_player.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"

namespace tessaly::gameplay {
namespace {

using state::GAME_PLAY_MODE;

constexpr int kTilesOnBoard = 12;
/// Seconds.
constexpr float kStartLock = 0.5f, kSagaStartLock = 4, kContinueWait = 1.5f, kReportInterval = 15;
constexpr float kOnlineScoreY = 450;

constexpr std::array kFirstMinuteEvents{state::TrackingName::FN_song_15s, state::TrackingName::FN_song_30s,
                                        state::TrackingName::FN_song_45s, state::TrackingName::FN_song_60s};

}  // namespace

REGISTER_CLASS(Gameplay);

void Gameplay::Reflect(Type<Gameplay>& type) {
  type.Field("noteStart", &Gameplay::noteStart)
      .Field("OfflineModeNotice", &Gameplay::OfflineModeNotice)
      .Field("lbScoreDisplay", &Gameplay::lbScoreDisplay)
      .Field("anmScoreDisplay", &Gameplay::anmScoreDisplay)
      .Field("tileMarkArray", &Gameplay::tileMarkArray)
      .Field("progression", &Gameplay::progression)
      .Field("backgroundEffect", &Gameplay::backgroundEffect)
      .Field("tutorial", &Gameplay::tutorial)
      .Field("autoToggle", &Gameplay::autoToggle)
      .Field("coinEffect", &Gameplay::coinEffect)
      .Field("songInfo", &Gameplay::songInfo)
      .Field("blackBg", &Gameplay::blackBg)
      .Field("audioBackground", &Gameplay::audioBackground)
      .Method("GMSetGameSpeed", &Gameplay::GMSetGameSpeed)
      .Method("GMSetAutoPlay", &Gameplay::GMSetAutoPlay)
      .Method("GMPauseGame", &Gameplay::GMPauseGame)
      .Method("GMContinueGame", &Gameplay::GMContinueGame);
}

void Gameplay::OnCreated() {
  // The backing track knows nothing of runs, so it is subscribed from here.
  onFirstNoteTapped.Add(this, [this](NoteSimple&) { audioBackground->OnFirstNoteTapped(); });
  onGameLose.Add(this, [this] { audioBackground->OnGameLose(); });
  // The track picks up at the note that was tapped, so the note's start time is first converted to
  // the track's own time.
  onGameContinue.Add(this, [this](NoteSimple& note) {
    audioBackground->OnGameContinue(GetRealTimeAudioAfterScaleNotes(note.Data().startTime));
  });
  autoToggle->onValueChanged.Add(this, &Gameplay::OnAutoToggle);
}

void Gameplay::OnEnabled() {
  // The GM methods reach the run through this.
  instance = this;
  autoToggle->GetNode().SetActive(state::GameManager::Instance()->isGMOn());
  // With a notification this would run OnAutoToggle, which resets the sync line and writes the
  // setting back.
  autoToggle->SetOnWithoutNotify(state::Session().autoPlay);
  reports::Headphones();
}

void Gameplay::OnAutoToggle(bool on) {
  InGameUIController::instance->ResetSyncLine();
  GMSetAutoPlay(on);
}

void Gameplay::OnFrame() {
  InGameUIController& board = *InGameUIController::instance;
  // Fingers first: a tap is judged against the picture that the player saw.
  board.OnProcessInputControl();
  // Asked after the input, so a tap that changes the state already counts in this frame.
  if (!IsRunning()) return;
  if (checkingTutTimer) CountFirstRunTime();
  // The speed comes first because the board moves by it.
  CaculateSpeed();
  board.ProcessUpdate(currentSpeedMidi);
  CountPlayTime();
}

void Gameplay::CountFirstRunTime() {
  // Counts running time only. Events 0 to 3 go out at about 15, 30, 45 and 60 seconds; after the
  // last the index is 4, the array's size, and the timer turns itself off.
  if ((counterTut += Time::Delta()) < kReportInterval) return;
  reports::FirstMinute(kFirstMinuteEvents[counterNameTut]);
  counterTut = 0;
  checkingTutTimer = ++counterNameTut < std::ssize(kFirstMinuteEvents);
}

void Gameplay::CountPlayTime() {
  secondsPlayed += Time::Delta();
  // Reported once, after 15 seconds of play, and only while no continue has been used.
  if (secondsPlayed >= kReportInterval && numContinue == 0 && !me_start) {
    reports::MeaningfulStart(meaningfulStart);
    me_start = true;
  }
}

void Gameplay::StartTutorialTimer() {
  checkingTutTimer = true;
  counterTut = 0;
  counterNameTut = 0;
}

void Gameplay::Initialize() {
  // The exchange returns the old value, so the first call passes and later ones stop here.
  if (std::exchange(isInit, true)) return;
  InGameUIController::instance->Setup();
  reports::ActionPhase();
}

void Gameplay::PrepareNewGame(std::shared_ptr<songs::LevelDataModel> levelData, songs::TileList tileList) {
  listTilesData = std::move(tileList);
  currentLevelData = std::move(levelData);
  const songs::LevelDataModel& level = *currentLevelData;
  const songs::SongDataModel& song = *level.songData;

  // Bonuses, speeds and music depend on the song, so they are loaded here and not in the overload
  // without arguments, which restarts the level already held.
  coinStarBonusDic = state::Configs().coinBonus.GetStarDic();
  coinComboBonusDic = state::Configs().coinBonus.GetComboDic();
  coinComboGot.clear();
  speedTable = {song.SongTrackClipList(), song.SongTrackSpeedList()};
  speedIncreaseToLoop = song.speedIncreaseToLoop;

  if (level.HasBackgroundMusic && song.StopMp3InLoop > 0) {
    canSyncNoteWithAudio = true;
    audioBackground->SetAudioClip(level.fileNamePath, level.gameMusicClip, song.startTimeAudio, song.mp3Vol,
                                  song.changePitch);
  }
  Log::Info("canSyncNoteWithAudio:: {}", BoolText(canSyncNoteWithAudio));
  // Comes last, because the reset and the tiles need the level stored above.
  PrepareNewGame();
}

void Gameplay::PrepareNewGame() {
  // The reset sets the tile counters to zero, so it has to precede the tiles laid next.
  ResetGame();
  for (int i = 0; i < kTilesOnBoard; ++i) GenerateNextTile();
  // An online run gets neither start tile nor tutorial from here.
  if (state::Session().playMode != GAME_PLAY_MODE::ONLINE) OfferStart();
  OfflineModeNotice->SetActive(currentLevelData->IsOfflineMode);
  reports::SongStart();
  // Kept until CountPlayTime sends it.
  meaningfulStart = reports::PrepareMeaningfulStart();
}

void Gameplay::ResetGame() {
  // Kept against a plainly wrong result: a resume during a restart would put the new run into a continue.
  continueWait.Stop();
  stopGenNote = false;
  numContinue = numTileConsumed = numTileGenerated = 0;
  lastDualTileIndex = -1;
  ResetScore();
  ResetSpeed();
  currentState = GameState::Initialized;
  InGameUIController::instance->ResetForNewGame();

  // Everything below is for online runs: no song card, no progress bar, no start tile, and the
  // score at a fixed height.
  if (state::Session().playMode != GAME_PLAY_MODE::ONLINE) return songInfo->ShowInfo(currentLevelData->songData->ID);
  songInfo->HideInfo();
  HideProgressBar();
  lbScoreDisplay->GetNode().place.position.y = kOnlineScoreY;
  noteStart->GetNode().SetActive(false);
  needCheckBestScore = false;
}

void Gameplay::OfferStart() {
  // The tutorial takes over the start, so the start tile and its lock are skipped.
  if (state::IsFirstRun()) return tutorial->SetupTutorial();
  noteStart->GetNode().SetActive(true);
  // A wait left from an earlier offer would unlock this one too soon: 3 seconds into a lock of 4,
  // it would open the new tile after 1.
  noteStartWaitingIE.Stop();
  noteStartWaitingIE = SharedRoutines::Run(this, WaitForLoadingAds());
}

Routine Gameplay::WaitForLoadingAds() {
  noteStart->SetLoading(true);
  // A saga run is locked for 4 seconds instead of half a second, unless CanStartEventSaga ends the
  // lock sooner.
  const float lock = state::Session().playMode == GAME_PLAY_MODE::EVENTSAGA ? kSagaStartLock : kStartLock;
  co_await Seconds(lock);
  noteStart->SetLoading(false);
}

void Gameplay::CanStartEventSaga() {
  noteStartWaitingIE.Stop();
  noteStart->SetLoading(false);
}

void Gameplay::PauseSagaMode(float fadeSeconds) {
  // The flag holds until ResetGame clears it. The run's state does not change here.
  stopGenNote = true;
  audioBackground->StopWithFadeVolume(fadeSeconds);
}

void Gameplay::StartGame() {
  songInfo->HideInfo();
  OfflineModeNotice->SetActive(false);
  // Set before the event, so that listeners already find the run playing.
  currentState = GameState::Playing;
  OnGameStarted.Raise();
}

void Gameplay::ContinueGame(NoteSimple& note) {
  // Listeners to OnGameStarted are therefore called on a continue as well, before those to
  // onGameContinue.
  StartGame();
  if (onGameContinue.IsEmpty()) return;
  onGameContinue.Raise(note);
  if (session) session->ResumeSession("resume_game");
}

void Gameplay::ContinueGame(bool afterPausing, ContinueType continueType) {
  // A run that has not started has nothing to resume; it still waits for its first tap.
  if (currentState == GameState::Initialized) return;
  Log::Info("ContinueGame: {}", BoolText(afterPausing));
  // Coming back from a pause is not a continue and is not reported as one.
  if (!afterPausing) reports::ContinueSuccess(numContinue, continueType);
  // Kept against a plainly wrong result: a wait left over from an earlier resume would halt the run again after its
  // first tap.
  continueWait.Stop();
  // The state turns to Continue only after 1.5 seconds, while the session resumes at once.
  continueWait = SharedRoutines::Run(this, C_RoutineContinueGame());
  if (session) session->ResumeSession("resume_game");
}

Routine Gameplay::C_RoutineContinueGame() {
  co_await Seconds(kContinueWait);
  currentState = GameState::Continue;
}

void Gameplay::PauseGame() {
  if (session) session->PauseSession("pause_game");
  audioBackground->Pause();
  // A run not yet started keeps its state, or the return would put it into a continue instead of
  // its first start.
  if (currentState != GameState::Initialized) currentState = GameState::Paused;
}

void Gameplay::OnAppPause(bool paused) {
  const Ref<InGameUIController> board = InGameUIController::instance;
  if (!board || board->gameplayState < GameplayState::READY) return;
  // Before the start and after the end there is no play to pause, so the sound is not muted
  // either.
  if (currentState == GameState::Initialized || currentState == GameState::GameOver) return;
  songs::AudioEffectManager::Instance()->MuteAll(paused);
  songs::AudioManager::Instance()->MuteAll(paused);
  // The type given here has no effect, since it is read only when the run does not return from a
  // pause.
  paused ? PauseGame() : ContinueGame(true, ContinueType::VideoAds);
}

void Gameplay::ChangeStatusToGameOver() {
  currentState = GameState::GameOver;
  if (onGameLose.IsEmpty()) return;
  onGameLose.Raise();
  if (session) session->PauseSession("pause_game");
}

void Gameplay::ProcessGameOverEvent(int tileIndex, float tileAppearTime) {
  if (PerfectSystem::instance) PerfectSystem::instance->TabMissingNote();
  // Worked out before OnDie is raised, so it is settled when the listeners run.
  CalcTilesToNextStarOrCrown();
  OnDie.Raise(tileIndex, tileAppearTime);
  currentState = GameState::GameOver;
}

void Gameplay::FinishLevel(int tileIndex, float tileAppearTime) {
  currentState = GameState::GameOver;
  // A finished level does not raise onGameLose, through which the backing track learns of a loss.
  OnComleted.Raise(tileIndex, tileAppearTime);
}

void Gameplay::StopGame() {
  // Ends the run silently: neither the loss nor the completion event is raised.
  audioBackground->Stop();
  currentState = GameState::GameOver;
  songs::MidiPlayer::Instance()->StopAllNotes();
}

void Gameplay::StopAutoPlay() {
  // Goes through both halves of a loss, first onGameLose and then OnDie, with zeros because no
  // tile was missed.
  ChangeStatusToGameOver();
  ProcessGameOverEvent(0, 0);
}

// With a limit of 3, continues are allowed at counts 0, 1 and 2.
bool Gameplay::CanContinue() const { return numContinue < state::Configs().maxContinuePerGame; }

int Gameplay::GetPriceForContinuePlaying() const {
  const std::vector<int>& prices = state::Configs().continuePrices;
  // The count of continues used is the index, so the first costs entry 0. The list needs an entry
  // for each continue that the limit allows; beyond its end the error is logged and the price is
  // 0.
  if (numContinue < std::ssize(prices)) return prices[numContinue];
  Log::Error("Error with number Continue {} and number of continuePrices {}", numContinue, prices.size());
  return 0;
}

void Gameplay::HideProgressBar() { progression->ShowProgressBar(false); }

void Gameplay::GMSetGameSpeed(float newSpeed) {
  if (instance) instance->currentRunSpeed(newSpeed);
  Log::Info("Current game speed changed into: {}", FloatText(newSpeed));
}

void Gameplay::GMSetAutoPlay(bool shouldAutoPlay) {
  state::Session().SetAutoplay(shouldAutoPlay);
  Log::Info("Game auto play changed into {}", BoolText(shouldAutoPlay));
}

void Gameplay::GMPauseGame() {
  // Changes the state alone; unlike PauseGame, it leaves the music and the session as they are.
  if (instance) instance->currentState = GameState::Paused;
}

void Gameplay::GMContinueGame() {
  // Takes effect at once, without the wait of ContinueGame.
  if (instance) instance->currentState = GameState::Continue;
}

}  // namespace tessaly::gameplay
