/*
 * Shows a new player the first song with its play button beneath the intro pages, and starts the
 * tutorial game from there. OnShow looks up the configured song, puts it in the session, starts
 * the intro and applies the variants that the configuration turns on. PlaySong relies on that
 * lookup: it reports the click, clears away the intro, hands the session's song to the GameManager
 * and loads the game scene.
 */
#include "home/intro/ui_first_use.h"

#include "platform/graphics/unused_assets.h"
#include "player/song_reports.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/names.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using namespace state;
using telemetry::AnalyticService;

constexpr int kTitleText = 1004;
constexpr int kDescriptionText = 1005;
constexpr int kBattleTitleText = 7004;
constexpr int kBattleDescriptionText = 7005;

}  // namespace

REGISTER_CLASS(UIFirstUse);

void UIFirstUse::Reflect(Type<UIFirstUse>& type) {
  type.Base<UIHostScreen>()
      .Field("songName", &UIFirstUse::songName)
      .Field("intro", &UIFirstUse::intro)
      .Field("coverImage", &UIFirstUse::coverImage)
      .Field("Title", &UIFirstUse::Title)
      .Field("Des", &UIFirstUse::Des)
      .Field("NormalCover", &UIFirstUse::NormalCover)
      .Field("BattleCover", &UIFirstUse::BattleCover)
      .Field("titleTxt", &UIFirstUse::titleTxt)
      .Field("playTxt", &UIFirstUse::playTxt)
      .Field("anim", &UIFirstUse::anim)
      .Field("circle", &UIFirstUse::circle)
      .Field("full_cover", &UIFirstUse::full_cover)
      .Method("PlaySong", &UIFirstUse::PlaySong);
}

void UIFirstUse::OnShow(const Values& args) {
  UIHostScreen::OnShow(args);
  ShowFirstSong();
  progression::DailyPopupController::Instance()->isFirstSession = true;
  // Showing the screen again does not choose the pages anew, as Init acts only once.
  if (intro) intro->Init();
  ShowBattleVariant(Configs().EnableABOnlineBattle);
  CheckAbtestPolish();
}

void UIFirstUse::OnShowComplete() {
  UIHostScreen::OnShowComplete();
  AnalyticService::LogEvent(TrackingName::FN_start_onboarding);
}

bool UIFirstUse::CanBackFunction() {
  if (!intro || !intro->GetNode().IsActive()) return true;
  // On the last page this press hides the intro yet still answers false; only the next press finds
  // it inactive and gets true.
  if (intro->IsLastPage()) intro->GetNode().SetActive(false);
  return false;
}

void UIFirstUse::PlaySong() {
  const Ref<ui::UIHost> host = ui::UIHost::Instance();
  // A plainly wrong result: a second tap while the game loads would report a second click and open the session again.
  if (!song || host->IsLoadingEngineScene) return;

  songs::AudioEffectManager::Instance()->PlayGoToGame();
  const Ref<AnalyticService> analytics = AnalyticService::Instance();
  analytics->CurrentSongPlacement = TrackingVal::songInFirstScene;
  analytics->CurrentSongType = TrackingVal::song_tut;
  analytics->APSongClickTime = float(Time::Real());
  AnalyticService::LogEvent(TrackingName::FN_song_click_tut);
  player::TrackSongClick(song->ID, Session().itemSource);

  // The intro goes before the asset sweep, since what it still held would count as in use.
  if (intro) intro->GetNode().Destroy();
  ReleaseUnusedAssets();
  // Only a levelbot of 0 gives medium; any other value gives easy.
  const SONG_DIFFICULTY difficulty = RemoteConfigs().levelbot == 0 ? SONG_DIFFICULTY::MEDIUM : SONG_DIFFICULTY::EASY;
  // The check at the top tests this screen's song, while the session's is played; ShowFirstSong
  // sets both to the same one.
  GameManager::Instance()->SetSongToPlay(Session().song, "tutorial", GAME_PLAY_MODE::NORMAL, difficulty);
  host->LoadEngineScene(SceneName::MAIN_GAME);
}

void UIFirstUse::ShowFirstSong() {
  const auto& catalog = GameManager::Instance()->songData;
  // Null when there is no catalog or it lacks the id. The screen then stays up with an error text,
  // and the session's song is left as it was.
  song = catalog ? catalog->GetSongDataModel(Configs().idsongfirst) : nullptr;
  Log::Info("The first song is {}: {}", Configs().idsongfirst, song ? song->name : "not in the catalog");
  if (!song) return songName->SetText("Error! missing first song data");

  Session().song = song;
  songName->SetText(song->name);
  if (!Configs().EnableCdTut) return;

  coverImage->sprite = full_cover;
  coverImage->GetNode().place.position = {20, -146};
  coverImage->GetNode().place.scale = Vec2(1.5f);
  circle->GetNode().SetActive(true);
}

// Both states are set in full, so a later show with the other setting switches everything back.
void UIFirstUse::ShowBattleVariant(bool battle) {
  Title->IDTextUpdate(battle ? kBattleTitleText : kTitleText);
  Des->IDTextUpdate(battle ? kBattleDescriptionText : kDescriptionText);
  for (const Ref<Node>& decoration : NormalCover) decoration->SetActive(!battle);
  BattleCover->SetActive(battle);
}

void UIFirstUse::CheckAbtestPolish() {
  if (!Configs().EnablePolishTut) return;
  songName->weight = FontWeight::Bold;
  songName->autoSize = true;
  // With automatic sizing on, a long song name can shrink to fit, but not below this.
  songName->minFontSize = 60;
  songName->fontSize = 110;
  playTxt->fontSize = 110;
  titleTxt->fontSize = 65;
  anim->Play("Polish");
}

}  // namespace tessaly::home
