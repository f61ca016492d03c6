/*
 * Steers the game scene from loading the session's song to the result screen. Once enabled, it
 * listens to the loader and the run and starts the load; the prepared run is then handed to the
 * board. A loss is reported and handled by play mode: a normal run may be offered a continue, and
 * otherwise goes through `EndGame`, perhaps an ad, and `MoveToResultScreen`, where the rewards are
 * paid. The steps share the session, whose `IsGamePlaying` holds back saves while it is set, and
 * the run's `numContinue`.
 */
#include "gameplay/scene/main_game_scene_controller.h"

#include <algorithm>

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "ads/ads_manager.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/dialogs/ui_continue_popup.h"
#include "gameplay/dialogs/ui_new_continue_popup.h"
#include "player/player_data_service.h"
#include "progression/quests/daily_quest_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "ui/host/ui_host.h"

namespace tessaly::gameplay {
namespace {

using player::PlayerDataService;
using state::Counter;
using state::GAME_PLAY_MODE;
using state::Session;
using ui::UIHost;

/// In the bar camera's units.
constexpr float kBarDropForDialog = -5.2f;
constexpr float kLoginRequestDelay = 2;

// `bestBefore` is the best score from before this run. Experience and coins are cut to whole
// numbers: at 0.5 coins a tile, 25 tiles add 12 to the run's coin bonus.
state::ResultDataModel ResultOf(const Gameplay& run, int bestBefore) {
  const float tiles = float(run.GetNumTileConsumed());
  return {.CurrentScore = Counter::score,
          .BestScore = std::max(Counter::score, bestBefore),
          .Star = Counter::GetStarQuantity(),
          .Crown = Counter::GetCrownQuantity(),
          .ExpPlus = TruncateToInt(state::Configs().ExpPerTiles * tiles),
          .CoinPlus = run.GetCoinBonus() + TruncateToInt(state::Configs().CoinPerTiles * tiles),
          .Perfects = Counter::totalPerfect};
}

// Does nothing unless the player is logged in to Facebook. The song's list gets this run's own
// score, even a lower one, while `UpdateBestScore` is called only for a new best.
void EnterInRankings(int songId, const state::ResultDataModel& result, bool isNewBest) {
  if (!account::FacebookManager::Instance()->IsCheckLogin()) return;
  const Ref<account::OnlineService> online = account::OnlineService::Instance();
  const player::PlayerDataModel& me = player::Record();
  online->InfoAllSong().AddorUpdateMeScore(songId, {.player_id = me.facebook_id,
                                                    .player_name = me.facebook_name,
                                                    .star = result.Star,
                                                    .crown = result.Crown,
                                                    .score = result.CurrentScore,
                                                    .level = me.level});
  if (isNewBest) online->UpdateBestScore(songId, result.BestScore);
}

}  // namespace

REGISTER_CLASS(MainGameSceneController);

void MainGameSceneController::Reflect(Type<MainGameSceneController>& type) {
  type.Field("gameplay", &MainGameSceneController::gameplay)
      .Field("levelLoader", &MainGameSceneController::levelLoader)
      .Field("barPosition", &MainGameSceneController::barPosition)
      .Field("homeButton", &MainGameSceneController::homeButton)
      .Field("retryButton", &MainGameSceneController::retryButton)
      .Method("OnRetryButtonClicked", &MainGameSceneController::OnRetryButtonClicked)
      .Method("OnHomeButtonClicked", &MainGameSceneController::OnHomeButtonClicked);
}

void MainGameSceneController::OnEnabled() {
  gameplay->OnDie.Add(this, &MainGameSceneController::OnGameOver);
  gameplay->OnComleted.Add(this, &MainGameSceneController::OnGameCompleted);
  levelLoader->OnLevelLoaded.Add(this, &MainGameSceneController::OnLevelLoaded);
  LoadSessionSong();
  progression::DailyQuestService::Instance()->ResetSession();
  reports::Headphones();
  if (Session().playMode == GAME_PLAY_MODE::ONLINE) reports::RoomOpened();
}

// Takes back the listeners that `OnEnabled` added. Either reference may be empty by now, so each
// is tested before use.
void MainGameSceneController::OnDisabled() {
  if (levelLoader) levelLoader->OnLevelLoaded.RemoveAll(this);
  if (!gameplay) return;
  gameplay->OnDie.RemoveAll(this);
  gameplay->OnComleted.RemoveAll(this);
}

void MainGameSceneController::OnLateFrame() {
  // Kept against a plainly wrong result: Home pressed while the tiles run leaves the run playing on out of sight, and
  // its end then replaces the home screen with the result screen.
  const Gameplay::GameState stage = gameplay->CurrentGameStage();
  const bool waits = stage == Gameplay::GameState::Continue;
  // Before the start only Home is offered, and not even that on a player's first run.
  const bool canLeave = stage == Gameplay::GameState::Initialized && !state::IsFirstRun();
  homeButton->SetActive(waits || canLeave);
  retryButton->SetActive(waits);
}

void MainGameSceneController::LoadSessionSong() {
  // Holds back saves from here on. Each way out of the scene has to clear it, as Home, the saga
  // branch of `EndGame` and `MoveToResultScreen` do.
  Session().IsGamePlaying = true;
  levelLoader->LoadLevel(Session().song, Session().difficulty);
}

// Runs for each prepared run, so also after a retry. The hand-over comes first, and only then is
// the loading screen hidden.
void MainGameSceneController::OnLevelLoaded() {
  levelLoader->OnNewGame();
  levelLoader->GetNode().SetActive(false);
  player::Record().Set(player::Record().last_song_played_id, Session().song->ID);
}

void MainGameSceneController::OnRetryButtonClicked() {
  // The run is left as it stands: the loader prepares it again on the same controller, which still holds the level,
  // so it keeps its passes, pitch and played time.
  levelLoader->LoadLevel(Session().song, Session().difficulty);
}

void MainGameSceneController::OnHomeButtonClicked() {
  // Kept against a plainly wrong result: the board behind the home screen would take its taps and play out of sight.
  InGameUIController::instance->gameplayState = GameplayState::FINISHED;
  // Kept so that the save asked for below is not lost: nothing is saved while a song counts as playing.
  Session().IsGamePlaying = false;
  if (Session().playMode != GAME_PLAY_MODE::ONLINE) PlayerDataService::Instance()->ForceSave(false, true);
  UIHost::Instance()->ShowScreen("UIMainMenu");
}

void MainGameSceneController::OnGameOver(int tileIndex, float tileAppearTime) {
  const reports::LastTile tile{tileIndex, tileAppearTime};
  reports::SongFailed(*gameplay, tile);
  switch (Session().playMode) {
    case GAME_PLAY_MODE::NORMAL:
      return gameplay->CanContinue() ? OfferContinue(tile) : EndGame(tile);
    case GAME_PLAY_MODE::ONLINE:
      return gameplay->StopGame();
    // A saga run is neither ended nor offered a dialog here; the loss only adds to its continues,
    // and not once the saga play is finished.
    case GAME_PLAY_MODE::EVENTSAGA:
      if (!state::GameManager::IsFinishSagaGamePlay) ++gameplay->numContinue;
  }
}

void MainGameSceneController::OfferContinue(reports::LastTile tile) {
  // Counts offers, not acceptances: it rises before the player answers, and after `CanContinue`
  // was asked. On a first loss it goes from 0 to 1, the dialog gets 1, and a refusal is reported
  // with 1.
  const int used = ++gameplay->numContinue;
  // The refusal keeps its own copy of the tile, so the run is later ended at the place where it
  // was lost.
  const ui::UICallback answers{{this, &MainGameSceneController::OnCallbackContinueGame},
                               {this, [this, tile] { OnCallbackEndgame(tile); }}};
  reports::TrackingContinueShow();
  // Accepting the continue puts the bar back in its default place; refusing leads to `EndGame`,
  // which hides it.
  barPosition->DoMoveVerticalProgressBar(kBarDropForDialog);
  if (!state::Configs().EnableContinueTile) return UIHost::Instance()->ShowDialog<UIContinuePopup>(answers, {used});

  const InGameUIController& board = *InGameUIController::instance;
  // May be empty when the board has no tile; the dialog then gets column 0.
  const Ref<NoteSimple> lowest = board.GetLowestTile();
  UIHost::Instance()->ShowDialog<UINewContinuePopup>(
      answers, {lowest ? lowest->Column() : 0, board.GetPerfectLinePosYInScreen(), used});
}

void MainGameSceneController::OnCallbackContinueGame() {
  // Dashboards count every continue as a video's, and this revive beside the run controller's.
  ContinueGame(Gameplay::ContinueType::VideoAds);
  barPosition->SetProgressBarDefault();
  reports::Revive();
}

void MainGameSceneController::OnCallbackEndgame(reports::LastTile tile) {
  reports::TrackingContinueClose(gameplay->numContinue);
  EndGame(tile);
}

void MainGameSceneController::EndGame(reports::LastTile tile) {
  // Must come before the `TutorialStep` is read below, since reports can move that step on.
  const bool wasFirstSong = reports::TrackingSongEnd(*gameplay, tile);
  // The login state is looked at when the delay is over, so a player who signs in meanwhile is not
  // asked.
  if (wasFirstSong) CallAfter(kLoginRequestDelay, {this, &MainGameSceneController::ShowLoginRequest});
  // A saga run is paid its coin bonus alone and stops here, without an ad, a ranking entry or the
  // result screen.
  if (Session().playMode == GAME_PLAY_MODE::EVENTSAGA) {
    Session().IsGamePlaying = false;
    if (gameplay->GetCoinBonus() > 0) PlayerDataService::Instance()->SetPlayerCoinPlus(gameplay->GetCoinBonus());
    return;
  }
  gameplay->HideProgressBar();
  InGameUIController::instance->gameplayState = GameplayState::FINISHED;
  // Both conditions are needed to skip the ad: at `FirstSongEnded`, a `PlayCount` of 1 goes
  // straight to the result, while 2 goes through `ShowAds`.
  const bool isVeryFirstSong =
      state::GetTutorialStep() == state::TutorialStep::FirstSongEnded && PlayerDataService::Instance()->PlayCount < 2;
  isVeryFirstSong ? MoveToResultScreen() : ShowAds();
}

void MainGameSceneController::ShowLoginRequest() {
  if (state::RemoteConfigs().ULS != 2 || account::OnlineService::Instance()->IsLogined()) return;
  UIHost::Instance()->ShowDialog("UIRecommendLoginFacebook");
}

void MainGameSceneController::ShowAds() {
  const Ref<ads::AdsManager> ads = ads::AdsManager::Instance();
  if (!ads->isFinishCooldownShowAds()) return MoveToResultScreen();
  reports::TrackingFullAdsGame();
  // The cooldown starts again when the ad is requested, whatever comes of it.
  ads->resetCooldownAds();
  const Callback<> goOn(this, &MainGameSceneController::MoveToResultScreen);
  // The same callback serves both outcomes, so the player reaches the result either way. It must
  // run once for a run, because it pays the rewards.
  ads->ShowFullAds(goOn, goOn);
}

void MainGameSceneController::MoveToResultScreen() {
  const Ref<PlayerDataService> service = PlayerDataService::Instance();
  const songs::SongDataModel& song = *Session().song;
  service->PlusTotalGamePlay(1);
  service->SetUnlockSong(song);
  // Has to be read before `SetPlayerResult` is given this run. Against an old best of 500, a score
  // of 620 is a new best and is sent on; 400 leaves `BestScore` at 500, and an equal score is not
  // a new best.
  const int bestBefore = service->GetPlayerSongData(song.ID)->score;
  const state::ResultDataModel result = ResultOf(*gameplay, bestBefore);
  // One star is enough to strike the song from `cacheSongUnlock`, with any duplicates; a run
  // without stars leaves the list alone.
  if (result.Star > 0) std::erase(state::GameManager::Instance()->songData->cacheSongUnlock, song.ID);
  EnterInRankings(song.ID, result, result.CurrentScore > bestBefore);

  // Cleared before the coins, result and experience are handed over, since nothing is saved while
  // a song counts as playing.
  Session().IsGamePlaying = false;
  Session().result = result;
  service->SetPlayerCoinPlus(result.CoinPlus);
  service->SetPlayerResult(song.ID, result);
  const std::vector<int> levels = service->SetPlayerExpPlus(result.ExpPlus);
  UIHost::Instance()->ShowScreen("UIResultScreen", {result});
  // Appended, so that entries already waiting in the list are kept.
  service->cacheLvlRes.insert(service->cacheLvlRes.end(), levels.begin(), levels.end());
}

}  // namespace tessaly::gameplay
