/*
 * Carries out the actions that rows and cards share: finding a song, buying it, unlocking it
 * through a video and starting it. A start passes through `StartSong`, which opens the session in
 * the game manager, reports the click and loads the game scene, at once or after a short sound.
 * The pending start is held in one singleton, so a start from one card blocks starts from the
 * others. Purchases change the player's data first and announce it on the message bus afterwards.
 */
#include "progression/cards/song_actions.h"

#include "ads/ads_manager.h"
#include "core/bus/message_bus.h"
#include "core/localization/localization_manager.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using player::PlayerDataService;
using ui::UIHost;

namespace {

constexpr float kStartSoundSeconds = 0.3f;

// The unnumbered entries count on from 35, so the titles and texts about missing diamonds and
// coins are 36 to 39. An entry inserted among them would shift the ids after it.
enum TextId { kNotice = 26, kOk = 27, kSongIsGone = 35, kNoDiamondsTitle, kNoDiamonds, kNoCoinsTitle, kNoCoins };

std::string Text(TextId id) { return core::LocalizationManager::GetTextByID(id); }

struct PendingStart : core::Singleton<PendingStart> {
  RoutineHandle timer;
};

// A plain function that captures nothing, so the timer can still call it when the card that was
// pressed is gone.
void LoadGameScene() { UIHost::Instance()->LoadEngineScene(state::SceneName::MAIN_GAME); }

}  // namespace

Song FindSong(int songId) {
  const auto& catalog = state::GameManager::Instance()->songData;
  return catalog ? catalog->GetSongDataModel(songId) : nullptr;
}

// The caller passes the name because on a miss there is no record to read it from.
Song FindSongOrTell(int songId, const std::string& songName) {
  Song song = FindSong(songId);
  if (!song) UIHost::Instance()->ShowPopup(Text(kNotice), songName + Text(kSongIsGone));
  return song;
}

bool IsSongStarting() {
  // Two phases are covered: the timer runs during the sound, and the host's flag takes over while
  // the scene loads. A start with `AtOnce` has only the second.
  return PendingStart::Instance()->timer.IsRunning() || UIHost::Instance()->IsLoadingEngineScene;
}

bool StartSong(const Song& song, state::SONG_DIFFICULTY difficulty, const std::string& playSource,
               const std::string& clickSource, SceneLoad load, ClickReport click) {
  // A plainly wrong result: a second tap in the 0.3 s before the load would open the session, report the click and
  // load the game scene a second time.
  if (IsSongStarting()) return false;
  const Ref<songs::AudioEffectManager> sounds = songs::AudioEffectManager::Instance();
  sounds->StopBG(true);
  const bool reportsClick = !clickSource.empty();
  if (reportsClick && click == ClickReport::BeforeSession) player::TrackSongClick(song->ID, clickSource);
  state::GameManager::Instance()->SetSongToPlay(song, playSource, state::GAME_PLAY_MODE::NORMAL, difficulty);
  if (reportsClick && click == ClickReport::AfterSession) player::TrackSongClick(song->ID, clickSource);
  sounds->PlayGoToGame();
  if (load == SceneLoad::AtOnce) {
    LoadGameScene();
  } else {
    // Keeping the handle is what makes `IsSongStarting` answer true during the wait.
    PendingStart::Instance()->timer = CallAfterReal(kStartSoundSeconds, &LoadGameScene);
  }
  return true;
}

void AskDifficulty(const Song& song, ui::UIAction onChosen) {
  const bool withLocks = state::RemoteConfigs().levelbot == 3;
  // The callback list and the argument list are separate: `onChosen` is callback 0, which the
  // dialog's `OnChosen` answers, and the song is argument 0, which its `OnShow` reads.
  UIHost::Instance()->ShowDialog(withLocks ? "UIChooseLevelWithLockPopup" : "UIChooseLevelPopup", {std::move(onChosen)},
                                 {song});
}

void WatchTrialVideo(const std::string& placement, const std::string& songName, Callback<> onWatched,
                     Callback<> onFailed) {
  // Reported before the video is requested, so the click counts whether or not the video is
  // watched to the end.
  telemetry::AnalyticService::Instance()->VideoAds_Click_At(placement, songName);
  ads::AdsManager::Instance()->ShowRewardVideoAds(true, ads::RewardType::Ruby, std::move(onWatched),
                                                  std::move(onFailed));
}

void KeepTrialSongIfAllowed(int songId) {
  if (!state::Configs().EnableWatch1Video) return;
  // The flag is cleared before the save so that the save includes it.
  PlayerDataService::Instance()->SetLockTrialSong(songId, false);
  PlayerDataService::Instance()->ForceSave(false, true);
}

bool BuySong(int songId, bool inDiamonds, int price) {
  const Ref<PlayerDataService> service = PlayerDataService::Instance();
  const Song song = FindSong(songId);
  // A song missing from the catalog ends the purchase before any money is touched, and without a
  // message.
  if (!song) return false;
  // A balance equal to the price is enough: 50 diamonds buy a song at 50 and leave 0.
  if ((inDiamonds ? service->Data().ruby : service->Data().coin) < price) {
    UIHost::Instance()->ShowPopup(Text(inDiamonds ? kNoDiamondsTitle : kNoCoinsTitle),
                                  Text(inDiamonds ? kNoDiamonds : kNoCoins), Text(kOk));
    return false;
  }

  inDiamonds ? service->SetPlayerRubyPlus(-price) : service->SetPlayerCoinPlus(-price);
  service->SetUnlockSong(*song);
  // The announcements come after payment and unlocking, so that listeners who read the player's
  // data find the new state.
  MessageBus::Annouce(MessageBusType::UserDataChanged);
  MessageBus::Annouce({MessageBusType::SongDataChanged, songId});
  MessageBus::Annouce({MessageBusType::NotifySongChange, 1});
  return true;
}

void PaintSongRow(Image& background, bool isEven) {
  // Both shades start from `FIRST` and differ only in the end colour. The parse results are
  // dereferenced unchecked, so these constants must stay valid colours.
  background.gradientFrom = *Color::Parse(state::ColorHex::FIRST);
  background.gradientTo = *Color::Parse(isEven ? state::ColorHex::SECOND : state::ColorHex::THIRD);
}

}  // namespace tessaly::progression
