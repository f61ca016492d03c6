#include "gameplay/scene/level_loader.h"

#include "core/localization/localization_manager.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "platform/web/web.h"
#include "songs/loading/song_loader.h"
#include "songs/sound/midi_player.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::gameplay {
namespace {

constexpr int kLoadingText = 1033, kSongFailedText = 1045, kSamplesFailedText = 1046;
/// The song's share of the bar; the samples fill the rest.
constexpr float loadSongPercent = 0.5f;

}  // namespace

REGISTER_CLASS(LevelLoader);

void LevelLoader::Reflect(Type<LevelLoader>& type) {
  type.Field("gameplay", &LevelLoader::gameplay)
      .Field("progressBar", &LevelLoader::progressBar)
      .Field("progressText", &LevelLoader::progressText)
      .Field("messageText", &LevelLoader::messageText)
      .Field("spinner", &LevelLoader::spinner)
      .Field("backButton", &LevelLoader::backButton)
      .Field("retryButton", &LevelLoader::retryButton)
      .Method("OnClickBTNHome", &LevelLoader::OnClickBTNHome)
      .Method("OnClickBTNRetry", &LevelLoader::OnClickBTNRetry);
}

void LevelLoader::LoadLevel(std::shared_ptr<songs::SongDataModel> song, state::SONG_DIFFICULTY difficulty) {
  GetNode().SetActive(true);
  progressBar->GetNode().SetActive(false);
  // Kept so that a run restarted on this loader is not left stuck before its start tile: a hand-over happens once
  // for each state, so a load after one begins afresh.
  if (MovingToGameplay()) currentState = State::Initialized;
  // Otherwise the state stays as it was: after a failure, its message and buttons show until the download is done.
  RefreshUI();
  // Kept against a crash: a missing song, whose name is read below, is refused as a missing run controller is.
  if (!gameplay || !song) return ChangeState(State::DownloadError);
  if (const auto& held = gameplay->CachedLevelData(); held && held->songData->name == song->name) {
    levelData = held;
    StartRoutine(PrepareNewGame());
    return;
  }

  songs::LoadCallbacks callbacks;
  callbacks.OnDownloadError = {this, [this](const std::string&) { Fail(State::DownloadError, kSongFailedText); }};
  callbacks.OnDownloadProgress = {this, [this](float done) { ShowProgress(loadSongPercent * done); }};
  callbacks.OnDownloadComplete = {this, [this] { ChangeState(State::ParsingLevelData); }};
  callbacks.OnParseError = {this, [this](const std::string&) { Fail(State::ParseError, kSongFailedText); }};
  callbacks.OnParseComplete = {this, &LevelLoader::OnParseComplete};
  songs::SongLoader::Instance()->Load(std::move(song), difficulty, std::move(callbacks));
}

void LevelLoader::OnParseComplete(std::shared_ptr<songs::LevelDataModel> level, const songs::TileList& tiles) {
  // Kept against a stuck screen: a run without tiles, or with tiles of no length, could be neither lost nor finished.
  if (tiles.empty() || level->songData->ticksPerTile <= 0) return Fail(State::ParseError, kSongFailedText);
  levelData = std::move(level);
  tileList = tiles;
  StartRoutine(PrepareNewGame());
}

Routine LevelLoader::PrepareNewGame() {
  // At least one frame, so that the whole scene has started before it is told of the run.
  do {
    co_await NextFrame();
  } while (!InGameUIController::instance || !Gameplay::instance);

  const songs::SampleList samples = ChooseSamples();
  co_await songs::MidiPlayer::Instance()->IELoadPianoSound(samples, {this, &LevelLoader::OnDownloadSongFontProgress},
                                                           {this, &LevelLoader::OnDownloadSoundFontError},
                                                           {this, &LevelLoader::OnDownloadSoundFontCompleteAction});
}

void LevelLoader::OnDownloadSongFontProgress(float done) { ShowProgress(Lerp(loadSongPercent, 1.f, done)); }

void LevelLoader::OnDownloadSoundFontError(const std::string&) { Fail(State::DownloadError, kSamplesFailedText); }

songs::SampleList LevelLoader::ChooseSamples() const {
  if (Web::IsReachable()) return levelData->GetAllSoundNameList();
  if (levelData->InstrumentList != std::vector{state::Configs().InstrumentNameDefault}) levelData->IsOfflineMode = true;
  return levelData->GetDefaultSoundNameList();
}

void LevelLoader::OnDownloadSoundFontCompleteAction() {
  gameplay->Initialize();
  gameplay->PrepareNewGame(levelData, tileList);
  OnLevelLoaded.Raise();
}

void LevelLoader::OnNewGame() {
  if (MovingToGameplay()) return;
  state::GameManager::Instance()->sessionLevel = levelData;
  ChangeState(State::TransitioningToGamePlay);
  Gameplay::GameplayReady();
}

void LevelLoader::ChangeState(State newState) {
  currentState = newState;
  RefreshUI();
}

void LevelLoader::RefreshUI() {
  if (MovingToGameplay()) return;
  const bool failed = HasFailed();
  backButton->SetActive(failed);
  retryButton->SetActive(failed);
  if (!failed) messageText->SetText(core::LocalizationManager::GetTextByID(kLoadingText));
  if (currentState == State::ParsingLevelData) return;
  spinner->SetActive(!failed);
  progressBar->SetValue(0);
  progressBar->GetNode().SetActive(false);
}

void LevelLoader::Fail(State failure, int textId) {
  messageText->SetText(core::LocalizationManager::GetTextByID(textId));
  ChangeState(failure);
}

void LevelLoader::ShowProgress(float value) {
  // Also after a failure, beside its message: the retried load fills the bar while the failure still shows, and so
  // does the song's other file when it is still coming in.
  spinner->SetActive(false);
  progressBar->GetNode().SetActive(true);
  progressBar->SetValue(value);
  progressText->SetText(fmt::format("{}%", TruncateToInt(value * 100)));
}

void LevelLoader::OnClickBTNHome() {
  // Kept so that the player's later saves are not lost: nothing is saved while a song counts as playing.
  state::Session().IsGamePlaying = false;
  ui::UIHost::Instance()->ShowScreen("UIMainMenu");
}

void LevelLoader::OnClickBTNRetry() { ui::UIHost::Instance()->LoadEngineScene(state::SceneName::MAIN_GAME); }

}  // namespace tessaly::gameplay
