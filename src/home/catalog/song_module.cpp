/*
 * Turns taps on a song's row into plays, purchases, trial videos and favourite changes, and
 * reports rows that come into sight. A play from the list or after a trial video looks the song up
 * by id, passes through OfferDifficulties and ends in the static ChooseSong, which starts it. What
 * the row shows is copied into a Choice at the tap and travels with the callbacks, because the
 * view may hold another song by the time a dialog or video answers. Init and Init6StarAbtest work
 * on the template that the rows are copied from.
 */
#include "home/catalog/song_module.h"

#include "core/bus/lasting_messages.h"
#include "home/catalog/layout_song_list.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/storage/preferences.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/catalog/song_data_model.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "telemetry/user_properties_tracker.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using namespace state;
using core::MessageBusType;
using player::PlayerDataService;
using progression::Song;
using telemetry::AnalyticService;

constexpr char kFromSongList[] = "song_list";
constexpr char kFromTrial[] = "trial_mode";

void PlayClick() { songs::AudioEffectManager::Instance()->PlayClickBtn(); }

}  // namespace

REGISTER_CLASS(SongModule);

void SongModule::Reflect(Type<SongModule>& type) {
  using Self = SongModule;
  type.Base<UIHostModule>()
      .Field("bgImage", &Self::bgImage)
      .Field("songNameRect", &Self::songNameRect)
      .Field("singerNameRect", &Self::singerNameRect)
      .Field("playButtonRect", &Self::playButtonRect)
      .Field("starCrownNormal", &Self::starCrownNormal)
      .Field("starCrownAbtest", &Self::starCrownAbtest)
      .Field("difficultyStar", &Self::difficultyStar)
      .Method("OnClickPlayButtonClick", &Self::OnClickPlayButtonClick)
      .Method("OnClickPlayButtonAtLevelUpPopup", &Self::OnClickPlayButtonAtLevelUpPopup)
      .Method("BuyPremium", &Self::BuyPremium)
      .Method("OnClickWatchVideo", &Self::OnClickWatchVideo)
      .Method("OnLockBtnClicked", &Self::OnLockBtnClicked)
      .Method("OnEnableFavoriteButtonClick", &Self::OnEnableFavoriteButtonClick)
      .Method("OnDisableFavoriteButtonClick", &Self::OnDisableFavoriteButtonClick)
      .Method("OnClickFavoriteButton", &Self::OnClickFavoriteButton)
      .Method("OnMySongRankingButtonClicked", &Self::OnMySongRankingButtonClicked)
      .Method("TrackingSongSession", &Self::TrackingSongSession);
}

// Leaves exactly one of the three marks showing. Difficulties win: with `levelbot` at 2 only
// difficultyStar is active, whatever EnableSong6Star says; with 0 that setting picks between the
// other two.
void SongModule::Init() {
  const bool hasDifficulties = RemoteConfigs().levelbot != 0;
  difficultyStar->SetActive(hasDifficulties);
  starCrownAbtest->SetActive(!hasDifficulties && Configs().EnableSong6Star);
  starCrownNormal->SetActive(!hasDifficulties && !Configs().EnableSong6Star);
}

// The exchange gives the flag's old value while setting it, so a first call moves the parts and a
// second finds true and returns. With EnableReskinSongList03 on, the flag is not touched.
void SongModule::Init6StarAbtest() {
  // A plainly wrong result: the template outlives the screen, which may be made again, and would move again with it.
  if (Configs().EnableReskinSongList03 || std::exchange(hasSixStarLayout, true)) return;
  songNameRect->place.position.y += 28;
  singerNameRect->place.position.y += 31.5f;
  playButtonRect->place.position.y += 40;
}

// The list announces SongListSwipe once it has slowed after a drag, which is when rows that were
// scrolled into sight can be reported.
void SongModule::OnStarted() {
  core::OnLastingMessage(MessageBusType::SongListSwipe, this, &SongModule::RecheckTracking);
}

void SongModule::SetDataInstance(std::shared_ptr<progression::SongModel> model) {
  UIHostModule::SetDataInstance(std::move(model));
  UpdateBgByIndex();
}

void SongModule::UpdateBgByIndex() {
  // Rows that no list has handed out take turns.
  static bool tempVarForSearchFlag = false;
  if (Configs().EnableReskinSongList03) return;
  const Ref<ListItem> item = Get<ListItem>();
  const bool handedOut = item && item->Id() != -1;
  // Even ids pass true and odd ids false. Without a ListItem, or with id -1, the static flag flips
  // instead; it is shared by all rows, so the first such call passes true and the next false.
  progression::PaintSongRow(*bgImage, handedOut ? item->Id() % 2 == 0 : (tempVarForSearchFlag = !tempVarForSearchFlag));
}

// `row` stays empty outside a list, and ChooseSong then leaves the stored scroll position alone.
SongModule::Choice SongModule::Choose(const char* playSource) const {
  const Ref<ListItem> item = Get<ListItem>();
  return {Model().SongId, Model().SongName, item ? std::optional(item->Index()) : std::nullopt, playSource};
}

void SongModule::OnClickPlayButtonClick() {
  const Song song = progression::FindSongOrTell(Model().SongId, Model().SongName);
  if (!song) return;
  if (Model().IsNew) {
    Model().Set(Model().IsNew, false);
    core::MessageBus::Annouce({MessageBusType::NotifySongChange, -1});
  }
  OfferDifficulties(song, Choose(kFromSongList));
}

// A `levelbot` of 0 starts ENDLESS directly and then leaves at the range check; 1 to 3 open the
// dialog; any other value does neither.
void SongModule::OfferDifficulties(const Song& song, const Choice& choice) {
  const int levelbot = RemoteConfigs().levelbot;
  if (levelbot == 0) ChooseSong(song, SONG_DIFFICULTY::ENDLESS, choice);
  if (levelbot < 1 || levelbot > 3) return;
  progression::AskDifficulty(song, Unowned([choice](const Values& chosen) { ChooseLevelCallBack(chosen, choice); }));
}

void SongModule::ChooseLevelCallBack(const Values& chosen, const Choice& choice) {
  ChooseSong(chosen.at(0).As<Song>(), chosen.at(1).As<SONG_DIFFICULTY>(), choice);
}

void SongModule::ChooseSong(const Song& song, SONG_DIFFICULTY difficulty) const {
  ChooseSong(song, difficulty, Choose(kFromSongList));
}

void SongModule::ChooseLevelCallBack(const Values& chosen) const { ChooseLevelCallBack(chosen, Choose(kFromSongList)); }

void SongModule::PlaySongTrialMode() const { PlaySongTrialMode(Choose(kFromTrial)); }

void SongModule::ChooseTrialSong(const Song& song, SONG_DIFFICULTY difficulty) const {
  ChooseSong(song, difficulty, Choose(kFromTrial));
}

void SongModule::ChooseLevelTrialCallBack(const Values& chosen) const {
  ChooseLevelCallBack(chosen, Choose(kFromTrial));
}

void SongModule::ChooseSong(const Song& song, SONG_DIFFICULTY difficulty, const Choice& choice) {
  const bool started = progression::StartSong(song, difficulty, choice.playSource, choice.playSource);
  // A start that fails must not move the remembered position. The test is for a present row, not a
  // nonzero one, so row 0 is stored too.
  if (started && choice.row) RegisterLastIndex(*choice.row);
}

void SongModule::RegisterLastIndex(int row) { Preferences::SetInt(PlayerPrefsName::LAST_INDEX, row); }

// Goes straight to StartSong at MEDIUM: no difficulty dialog, no change to the new mark and no
// stored list position.
void SongModule::OnClickPlayButtonAtLevelUpPopup() {
  const Song song = progression::FindSongOrTell(Model().SongId, Model().SongName);
  if (!song) return;
  progression::StartSong(song, SONG_DIFFICULTY::MEDIUM, TrackingVal::songInLevelUp, TrackingVal::songInLevelUp,
                         progression::SceneLoad::AtOnce);
}

void SongModule::BuyPremium() {
  PlayClick();
  // Holding the pointer keeps the later changes on the song that was paid for, even if the view is
  // given another one meanwhile.
  const std::shared_ptr<progression::SongModel> song = DataInstance();
  if (song->IsTrial) {
    song->Set(song->IsNew, false);
    return OnClickWatchVideo();
  }
  // Every attempt counts, paid or not.
  telemetry::UserPropertiesTracker::AddSongBuy();
  if (!progression::BuySong(song->SongId, song->IsDiamond, song->IsDiamond ? song->PriceDiamond : song->PriceCoin))
    return;
  song->IsLock = false;
  song->Set(song->IsNew, true);
}

void SongModule::OnClickWatchVideo() {
  // The Choice is made now, in the capture, not when the video ends.
  progression::WatchTrialVideo(TrackingVal::adsPlaySongTrial, Model().SongName,
                               Unowned([choice = Choose(kFromTrial)] { PlaySongTrialMode(choice); }));
}

void SongModule::PlaySongTrialMode(const Choice& choice) {
  const Song song = progression::FindSongOrTell(choice.songId, choice.songName);
  if (!song) return;
  // Comes before OfferDifficulties, which may start the song at once when `levelbot` is 0.
  progression::KeepTrialSongIfAllowed(choice.songId);
  OfferDifficulties(song, choice);
}

// Saga is tested first, so a song that is both saga and bonus counts as saga. A song that is
// neither gives no sound.
void SongModule::OnLockBtnClicked() {
  if (Model().IsSaga) {
    PlayClick();
    AnalyticService::LogEvent(TrackingName::Saga_Map_Enter, {{TrackingParams::placement, TrackingVal::songlist}});
  } else if (Model().IsBonus) {
    PlayClick();
    progression::DailyPopupController::Instance()->ShowWithType(player::DailyPopupType::REWARD);
  }
}

// The row's model is not changed here; OnClickFavoriteButton copies the mark back from the record.
void SongModule::SetFavourite(bool isFavourite) {
  PlayClick();
  PlayerDataService::Instance()->SetPlayerSongFavourite(Model().SongId, isFavourite, Model().IsLock);
}

void SongModule::OnClickFavoriteButton() {
  const auto record = PlayerDataService::Instance()->GetPlayerSongData(Model().SongId);
  if (!record) return Log::Error("LogError, could not find songData with ID = {}", Model().SongId);
  Model().Set(Model().IsFavorite, record->isFavourite);
}

void SongModule::OnMySongRankingButtonClicked() {
  ui::UIHost::Instance()->ShowDialog("UISongLeaderBoardPopup", {Model().SongId, Model().SongName});
}

std::string SongModule::GetSongPlacement() const {
  const Ref<LayoutSongList> pager = GetNode().GetInParents<LayoutSongList>();
  const Ref<ListItem> item = Get<ListItem>();
  const bool inCatalog = AnalyticService::Instance()->CurrentSongPlacement == TrackingVal::songInSongList;
  return inCatalog && pager && item ? pager->GetTabNameWithIdx(item->Index()) : TrackingVal::songInSongList;
}

void SongModule::TrackingSongSession() {
  if (Model().IsTrackingSent || !IsOnScreen(GetNode())) return;
  // Set before the lookup, so a row is counted once even if there is no song or gateway to report
  // it with. The flag sits on the model, so it goes with the song and not with the reused view.
  Model().IsTrackingSent = true;
  const int count = telemetry::UserPropertiesTracker::AddSongImpression();
  const Song song = progression::FindSong(Model().SongId);
  telemetry::IEventGateway* gateway = telemetry::Gateway();
  if (song && gateway) gateway->LogSongImpression(player::DescribeImpression(*song), {GetSongPlacement(), count});
}

}  // namespace tessaly::home
