/*
 * Runs the home screen: it builds the song list from a template, fills the top bar from the
 * player's record and connects the catalog, the instruments and the search. The first show goes
 * through `InitOnce`, which creates these links and subscribes to messages; later shows go through
 * `InitAgain`, which refreshes what is already there. Between shows, bus messages keep the values
 * and lists current. `currentLayout` says which panel is in front, and the `Shows...` properties
 * are worked out from it.
 */
#include "home/ui_main_menu.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "ads/ads_manager.h"
#include "core/bus/lasting_messages.h"
#include "home/catalog/layout_song_list.h"
#include "home/catalog/song_catalog.h"
#include "home/instruments/instrument_panel.h"
#include "home/player_account.h"
#include "home/search/song_search.h"
#include "platform/host/input.h"
#include "platform/scene/templates.h"
#include "player/player_data_service.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"
#include "ui/widgets/anim_scrollview_horizontal.h"

namespace tessaly::home {
namespace {

using core::Message;
using core::MessageBusType;
using telemetry::AnalyticService;

// Seconds.
constexpr float kPreloadTime = 0.5f;
constexpr float kMusicDelay = 2;
constexpr float kPopupDelay = 0.25f;

// One getter for each layout, computed from `currentLayout` whenever the property is read, so
// there is no separate flag to keep in step.
template <MenuLayout kLayout>
constexpr auto kShows = [](const UIMainMenu& menu) { return menu.currentLayout == kLayout; };

}  // namespace

REGISTER_CLASS(UIMainMenu);

void UIMainMenu::Reflect(Type<UIMainMenu>& type) {
  using Self = UIMainMenu;
  type.Base<UIHostScreen>()
      .Property("LevelValue", &Self::LevelValue)
      .Property("ExpPercentValue", &Self::ExpPercentValue)
      .Property("LiveValue", &Self::LiveValue)
      .Property("GoldValue", &Self::GoldValue)
      .Property("DiamondValue", &Self::DiamondValue)
      .Property("InstrumentImageValue", &Self::InstrumentImageValue)
      .Property("CountFreeDiamondValue", &Self::CountFreeDiamondValue)
      .Property("CountNewSong", &Self::CountNewSong)
      .Property("HasNewSongs", [](const Self& menu) { return menu.CountNewSong > 0; })
      .Property("ShowsInstrument", kShows<Layout::Instrument>)
      .Property("ShowsSongList", kShows<Layout::SongList>)
      .Property("ShowsSearch", kShows<Layout::Search>)
      .Property("ShowsBattle", kShows<Layout::Battle>)
      .Field("layoutGame", &Self::layoutGame)
      .Field("Instrument", &Self::Instrument)
      .Field("LayoutSearch", &Self::LayoutSearch)
      .Field("LayoutBattle", &Self::LayoutBattle)
      .Field("InstrumentAnim", &Self::InstrumentAnim)
      .Field("SearchAnim", &Self::SearchAnim)
      .Field("BattleAnim", &Self::BattleAnim)
      .Field("InstrumentButton", &Self::InstrumentButton)
      .Field("SongListButton", &Self::SongListButton)
      .Field("SearchButton", &Self::SearchButton)
      .Field("ActiveBar", &Self::ActiveBar)
      .Field("centerPos", &Self::centerPos)
      .Field("rightPos", &Self::rightPos)
      .Field("leftPos", &Self::leftPos)
      .Field("topPos", &Self::topPos)
      .Field("bottomPos", &Self::bottomPos)
      .Field("instruments", &Self::instruments)
      .Field("search", &Self::search)
      .Field("AvatarImg", &Self::AvatarImg)
      .Method("OnInstrumentButtonClicked", &Self::OnInstrumentButtonClicked)
      .Method("OnSongListButtonClicked", &Self::OnSongListButtonClicked)
      .Method("OnSearchButtonClicked", &Self::OnSearchButtonClicked)
      .Method("OnBattleButtonClicked", &Self::OnBattleButtonClicked)
      .Method("OnClickBattleQuickMode", &Self::OnClickBattleQuickMode)
      .Method("OnClickBattleCustomMode", &Self::OnClickBattleCustomMode)
      .Method("OnUserProfileButtonClicked", &Self::OnUserProfileButtonClicked)
      .Method("OnFailed", &Self::OnFailed);
}

void UIMainMenu::OnShow(const Values& args) {
  UIHostScreen::OnShow(args);
  // Without an argument the layout stays as it was, so the menu returns to the panel that the
  // player left.
  if (!args.empty()) currentLayout = args.front().As<Layout>();
  // `exchange` yields the old flag while setting it, so `InitOnce` runs on the first show only.
  std::exchange(isInit, true) ? InitAgain() : InitOnce();
  if (IsPreload) CallAfter(kPreloadTime, {this, &UIMainMenu::OnPreloadCompleted});
}

void UIMainMenu::OnShowComplete() {
  UIHostScreen::OnShowComplete();
  // Holds while the menu is up; `OnHideComplete` turns multi-touch on again for the screens that
  // follow.
  Input::SetMultiTouch(false);
  songs::AudioEffectManager::Instance()->PlayBGwithCache(kMusicDelay);
  progression::DailyPopupController::Instance()->ShowPopup(kPopupDelay);
  AnalyticService::TrackingRetention();
  CheckLayout();
}

void UIMainMenu::OnHideComplete() {
  UIHostScreen::OnHideComplete();
  Input::SetMultiTouch(true);
}

// The order matters. `AbtestSkinSongList` makes `layoutSongList`, which `RegisterEvents` and the
// catalog use; the catalog must exist before handlers are bound to it, and it is set up with its
// list before the search indexes `allSongItems`.
void UIMainMenu::InitOnce() {
  // Saved before any download can replace it, because this is the picture that comes back after
  // signing out.
  originalAvatar = AvatarImg->sprite;
  AbtestSkinSongList();
  catalog = GetNode().Add<SongCatalog>();
  RegisterEvents();
  layoutSongList->Init();
  InitPlayerData();
  Set(CountNewSong, catalog->InitSongListAndTabs(layoutSongList));
  // `HasNewSongs` is computed from `CountNewSong` and has no value of its own to set, so its
  // change has to be announced by hand.
  OnPropertyChanged("HasNewSongs");
  instruments->InitInstrument();
  search->InitSearchLayout(catalog->allSongItems);
  // Run here as well as on the login message, for a player who is already signed in when the menu
  // first opens.
  OnLoginFacebookSuccess();
  ParkPanels();
}

void UIMainMenu::InitAgain() {
  InitPlayerData();
  // Cleared before the message below, so that whoever handles it finds the rows marked as not yet
  // sent.
  for (const auto& row : catalog->allSongItems) row->IsTrackingSent = false;
  core::MessageBus::Annouce(MessageBusType::SongListSwipe);
  layoutSongList->JumpToLastSong();
}

void UIMainMenu::AbtestSkinSongList() {
  const bool reskinned = state::Configs().EnableReskinSongList03;
  // Either template must carry a `LayoutSongList` on its top node and an
  // `AnimScrollviewHorizontal` there or beneath, as both are used straight away.
  const Ref<Node> layout =
      Templates::Instantiate(reskinned ? "Template/Reskin03" : "Template/LayoutSongList", layoutGame);
  layoutSongList = layout->Get<LayoutSongList>();
  groupSonglist = layout->Get<CanvasGroup>();
  SongListAnim = layout->GetInChildren<ui::AnimScrollviewHorizontal>();
  // The panel is created at run time, so its animation is given the menu's own position markers
  // here.
  SongListAnim->centerPos = centerPos;
  SongListAnim->rightPos = rightPos;
  SongListAnim->leftPos = leftPos;
  SongListAnim->topPos = topPos;
  SongListAnim->bottomPos = bottomPos;
  search->UseRowTemplate(layoutSongList->SongRowTemplate(), reskinned ? 8 : 0);
}

// Called from `InitOnce` alone, so each handler is added once. Of the menu's own handlers, those
// passed to `OnLastingMessage` take no argument, while `OnNotifySongChange` is added directly
// because it reads the message.
void UIMainMenu::RegisterEvents() {
  using core::LastingMessages, core::OnLastingMessage;
  OnLastingMessage(MessageBusType::UserDataChanged, this, &UIMainMenu::InitPlayerData);
  OnLastingMessage(MessageBusType::AllSongDataChanged, this, &UIMainMenu::OnAllSongDataChanged);
  OnLastingMessage(MessageBusType::UserLevelChanged, this, &UIMainMenu::OnUserLevelChanged);
  OnLastingMessage(MessageBusType::FacebookLoginSuccessed, this, &UIMainMenu::OnLoginFacebookSuccess);
  OnLastingMessage(MessageBusType::LocalizeUpdate, layoutSongList.Get(), &LayoutSongList::UpdateTapName);
  OnLastingMessage(MessageBusType::UpdateFriendSongRanking, catalog.Get(), &SongCatalog::RefreshSongList);
  LastingMessages(MessageBusType::NotifySongChange).Add(this, &UIMainMenu::OnNotifySongChange);
  LastingMessages(MessageBusType::SongDataChanged).Add(catalog.Get(), &SongCatalog::OnSongDataChanged);
  LastingMessages(MessageBusType::EvtSagaSongUnlock).Add(catalog.Get(), &SongCatalog::OnSongEvtSagaUnlock);
  LastingMessages(MessageBusType::OnInstrumentSelectChanged)
      .Add(instruments.Get(), &InstrumentPanel::OnInstrumentSelectChanged);
  // The login handler serves signing out too: it asks `IsSignedIn` and puts the original picture
  // back when the answer is no.
  SignedOut().Add(this, &UIMainMenu::OnLoginFacebookSuccess);
  // Subscribed before `InitOnce` calls `InitInstrument`, so an icon announced during that call is
  // not missed.
  instruments->IconChanged.Add(this, [this](const std::string& icon) { Set(InstrumentImageValue, icon); });
}

void UIMainMenu::InitPlayerData() {
  const auto record = player::PlayerDataService::Instance()->GetPlayerData();
  // Without a record the top bar keeps its previous values.
  if (!record) return Log::Error("InitPlayerData:: playerdata is null !!");
  Set(LevelValue, record->level);
  Set(LiveValue, record->life);
  Set(GoldValue, record->coin);
  Set(DiamondValue, record->ruby);
  Set(ExpPercentValue, record->GetExpPercent());

  ads::AdsManager::ResetTime();
  const int cap = state::Configs().FreeDiamondDaily;
  // Shows what is left of the daily allowance: a cap of 5 and a count of 2 give "3/5". The
  // subtraction is done in 64 bits, so it cannot overflow an `int`.
  Set(CountFreeDiamondValue, fmt::format("{}/{}", int64_t(cap) - record->freeDiamondCount, cap));
}

void UIMainMenu::OnAllSongDataChanged() {
  InitPlayerData();
  catalog->RefreshSongList();
  instruments->InitInstrument();
}

void UIMainMenu::OnUserLevelChanged() {
  catalog->UpdateSongListByLvl();
  instruments->UpdateInstrumentByLvl();
}

void UIMainMenu::OnNotifySongChange(const Message& message) {
  // The message carries a difference, not a total: a count of 3 and a message of -1 give 2.
  Set(CountNewSong, CountNewSong + message.data.As<int>());
  OnPropertyChanged("HasNewSongs");
}

void UIMainMenu::OnLoginFacebookSuccess() {
  if (!IsSignedIn()) {
    AvatarImg->sprite = originalAvatar;
    // Leaves this method as the manager's callback, so the sign-in is checked again and the
    // picture fetched if the manager calls it later.
    account::FacebookManager::Instance()->onSuccedInitFB = {this, &UIMainMenu::OnLoginFacebookSuccess};
    return;
  }
  // The current picture stays until the new one arrives, and for good if `LoadAvatar` has none to
  // deliver.
  LoadAvatar({this, [this](std::shared_ptr<Sprite> picture) { AvatarImg->sprite = std::move(picture); }});
}

void UIMainMenu::OnUserProfileButtonClicked() {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  ui::UIHost::Instance()->ShowDialog("UIUserProfile");
}

void UIMainMenu::OnFailed() { AnalyticService::LogEvent(state::TrackingName::FullAds_Show_Failed); }

std::shared_ptr<progression::SongModel> UIMainMenu::GetSongModelFromId(int songId) const {
  // The catalog is created on the first show; before that, every id yields null, so callers must
  // check the result.
  return catalog ? catalog->RowOf(songId) : nullptr;
}

}  // namespace tessaly::home
