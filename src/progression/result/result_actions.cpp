// What the player can do on the result screen.
#include "account/sharing/social_post.h"
#include "ads/ads_manager.h"
#include "core/bus/message_bus.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "player/player_data_service.h"
#include "progression/result/ui_result_screen.h"
#include "progression/rewards/ui_level_up_popup.h"
#include "songs/catalog/song_data_model.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using player::PlayerDataService;
using songs::AudioEffectManager;
using state::Session;
using telemetry::AnalyticService;
using ui::UIHost;

namespace {

int ExtraOf(int gain, float rate, const char* rateName) {
  const int extra = TruncateToInt((rate - 1) * float(gain));
  if (extra < 0) Log::Error("{} is {}, which takes a reward away", rateName, rate);
  return extra;
}

}  // namespace

bool UIResultScreen::CanBackFunction() {
  // Handles Back by itself by opening the main menu, and returns false in either case. On an
  // inactive screen it does nothing.
  if (IsActive()) OnClickMainMenu();
  return false;
}

void UIResultScreen::OnClickMainMenu() {
  AudioEffectManager::Instance()->PlayClickBtn();
  UIHost::Instance()->ShowScreen("UIMainMenu");
}

void UIResultScreen::OnClickReplayButton() {
  using namespace state;
  // Kept so that a second tap neither loads the game again nor reports a second replay (a plainly wrong result).
  if (IsSongStarting()) return;
  AudioEffectManager::Instance()->StopBG(true);
  AudioEffectManager::Instance()->PlayGoToGame();
  GameManager::Instance()->SetPlayType("replay");

  const ValueMap song{{TrackingParams::song_name, SongNameValue}};
  // The exchange runs only when the tutorial step matches, so replays at other steps do not use up
  // the flag. It is a member that showing the screen does not reset, so this event goes out once
  // for each screen object, while song_replay below goes out for every replay.
  if (state::GetTutorialStep() == state::TutorialStep::FirstSongEnded && !std::exchange(firstReplay, true)) {
    AnalyticService::LogEvent(TrackingName::FN_Song_Replay, song);
  }
  AnalyticService::LogEvent(TrackingName::song_replay, song);
  UIHost::Instance()->LoadEngineScene(SceneName::MAIN_GAME);
}

void UIResultScreen::OnClickDoubleCoin() {
  AudioEffectManager::Instance()->PlayOpenChestTap();
  AnalyticService::Instance()->VideoAds_Click_At(state::TrackingVal::adsDoubleReward, SongNameValue);
  // Nothing is paid here; the bonus is left to OnWatched, handed over as the callback.
  ads::AdsManager::Instance()->ShowRewardVideoAds(false, ads::RewardType::Ruby, {this, &UIResultScreen::OnWatched});
}

void UIResultScreen::OnWatched() {
  // Hidden before paying, so the button cannot be pressed for a second bonus on this result.
  // ShowSongData brings it back for the next one.
  doubleCoinButton->SetActive(false);
  AddBonusScore(state::Configs().coinNormalRate, state::Configs().expNormalRate, true);
}

void UIResultScreen::AddBonusScore(float coinPct, float expPct, bool isUpdate) {
  if (isUpdate) {
    const Ref<PlayerDataService> service = PlayerDataService::Instance();
    PlayCounting(1.4f);
    // Both payments read the gains before the Set calls below multiply them. With 40 coins at a
    // rate of 3 this pays 80 and the screen then shows 120; the other way round it would pay 240.
    service->SetPlayerCoinPlus(ExtraOf(CoinPlusValue, coinPct, "coinPct"));
    const std::vector<int> levels = service->SetPlayerExpPlus(ExtraOf(ExpPlusValue, expPct, "expPct"));
    // Comes after the experience is paid, because it reads the level and the percentage from the
    // player's record.
    FillExpBar();
    if (!levels.empty()) UIHost::Instance()->ShowDialog<UILevelUpPopup>({levels, false});
  }
  // Shows the whole gain, the part paid earlier included: 15 at 1.5 becomes 22, which is the 15
  // plus the extra 7.
  Set(CoinPlusValue, TruncateToInt(coinPct * float(CoinPlusValue)));
  Set(ExpPlusValue, TruncateToInt(expPct * float(ExpPlusValue)));
  core::MessageBus::Annouce(core::MessageBusType::UserDataChanged);
}

void UIResultScreen::OnFavouriteToggleChanged(bool value) {
  AudioEffectManager::Instance()->PlayClickBtn();
  Set(IsFavouriteValue, value);
  PlayerDataService::Instance()->SetPlayerSongFavourite(Session().song->ID, value, false);
}

void UIResultScreen::OnShareFb() {
  using enum account::TYPESCENESHARE;
  // Every mode other than NORMAL is shared as a challenge result.
  const bool isNormal = Session().playMode == state::GAME_PLAY_MODE::NORMAL;
  account::SocialPost::Instance()->ShareScreenshot(
      {.typeScene = EnumName(isNormal ? normalResultScore : challengeResult),
       .songName = SongNameValue,
       .rawDataUser = {{.score = ScoreValue, .me = true}}});
}

void UIResultScreen::OnReportButtonClicked() {
  AudioEffectManager::Instance()->PlayClickBtn();
  // OnShow sets CanReport from this same address, and it is true only when the address is not
  // empty.
  Device::OpenAddress(state::Configs().reportURL);
}

}  // namespace tessaly::progression
