/*
 * Shows the levels just reached, has their rewards paid and lists the songs they unlock. OnShow
 * takes the levels from its arguments, builds the song cards and logs the player's level.
 * OnShowComplete adds up the bonuses for display and has the service pay them, and OnHide destroys
 * the cards. The calls share listLevel and listUnlockItem.
 */
#include "progression/rewards/ui_level_up_popup.h"

#include <cmath>

#include "platform/canvas/layout/stack.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "player/config_user_level.h"
#include "player/player_data_service.h"
#include "progression/cards/song_cards.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::progression {

using player::PlayerDataService;
using songs::AudioEffectManager;
using telemetry::AnalyticService;

REGISTER_CLASS(UILevelUpPopup);

void UILevelUpPopup::Reflect(Type<UILevelUpPopup>& type) {
  using Self = UILevelUpPopup;
  type.Base<UIHostDialog>()
      .Field("contentParent", &Self::contentParent)
      .Field("songList", &Self::songList)
      .Field("SongItemTemplate", &Self::SongItemTemplate)
      .Field("particleObject", &Self::particleObject)
      .Property("CoinBonus", &Self::CoinBonus)
      .Property("DiamondBonus", &Self::DiamondBonus)
      .Property("CurrentLevel", &Self::CurrentLevel)
      .Property("HasSongs", &Self::HasSongs)
      .Method("OnClickCloseLevelUpPopup", &Self::OnClickCloseLevelUpPopup);
}

void UILevelUpPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  listLevel = args.at(0).As<std::vector<int>>();
  AddSongCards();
  // HasSongs looks at listUnlockItem, so it is announced once the cards are there.
  OnPropertyChanged("HasSongs");
  if (listLevel.empty()) return Log::Error("Get the wrong list Level");

  if (args.size() == 2 && args[1].As<bool>()) {
    // listLevel holds its own copy of the levels, so emptying the service's list does not affect
    // the payment in OnShowComplete.
    PlayerDataService::Instance()->cacheLvlRes.clear();
  } else {
    AudioEffectManager::Instance()->PlayRubyEffect();
  }
  TrackingPlayerLevel();
}

void UILevelUpPopup::AddSongCards() {
  songs::SongConfigData& catalog = *state::GameManager::Instance()->songData;
  for (const int level : listLevel) {
    for (const Song& song : catalog.GetSongUnlockByLevel(level)) {
      // Recorded before the card is built, so a song counts here even if its card turns out
      // unusable.
      catalog.AddCachedUnlockSong(song->ID);
      const Ref<Node> node = SongItemTemplate->Clone(contentParent);
      const Ref<SongModuleInLevelPopup> card = node->Get<SongModuleInLevelPopup>();
      if (!card) {
        Log::Info("Wrong Module");
        node->Destroy();
        continue;
      }
      // The index is the number of cards kept so far, so a clone that was thrown away leaves no
      // gap.
      card->SetDataFromSongModel(*song, int(listUnlockItem.size()));
      card->SetLockStat(false);
      listUnlockItem.push_back(node);
    }
  }
  FitSongList();
}

void UILevelUpPopup::FitSongList() {
  // A dozen cards would push the button below the screen. Half a card at the bottom tells that the rest scroll.
  constexpr float kCardsInSight = 3.5f;
  if (listUnlockItem.empty()) return;
  const float shown = std::min(float(listUnlockItem.size()), kCardsInSight);
  const float spacing = contentParent->Get<VerticalStack>()->spacing;
  const Vec2 size = songList->Size();
  // The gaps are one fewer than the cards at least partly in sight. Ten cards of height 100 with
  // spacing 10 give 3.5 * 100 + 3 * 10 = 380; two give 200 + 10 = 210.
  songList->SetSize({size.x, shown * listUnlockItem.front()->Size().y + (std::ceil(shown) - 1) * spacing});
  songList->Get<ScrollView>()->SetVerticalPosition(1);
}

void UILevelUpPopup::OnShowComplete() {
  UIHostDialog::OnShowComplete();
  GetNode().BringToFront();
  // The sums start from zero because the members keep their values from an earlier showing.
  CoinBonus = DiamondBonus = 0;
  for (const int level : listLevel) {
    const auto row = player::LevelRow(level);
    // A level without a row adds nothing to the sums shown.
    if (!row) continue;
    CoinBonus = player::AddClamped(CoinBonus, row->rewardCoin);
    DiamondBonus = player::AddClamped(DiamondBonus, row->rewardRuby);
  }
  // The sums above are only for display; this call does the paying. The level is read from the
  // record after it.
  PlayerDataService::Instance()->PayLevels(listLevel);
  CurrentLevel = player::Record().level;
  // The members were assigned plainly, so their bindings are told here, once all three values are
  // final.
  for (const char* member : {"CoinBonus", "DiamondBonus", "CurrentLevel"}) OnPropertyChanged(member);
  particleObject->SetActive(true);
  AudioEffectManager::Instance()->PlayLevelPopup();
}

void UILevelUpPopup::OnHide() {
  UIHostDialog::OnHide();
  // The exchange empties the member as it hands over the cards, so the next showing starts with
  // none and indexes from 0 again.
  for (const Ref<Node>& card : std::exchange(listUnlockItem, {})) card->Destroy();
  particleObject->SetActive(false);
}

void UILevelUpPopup::TrackingPlayerLevel() const {
  constexpr int kLastAttributedLevel = 6;
  const int level = player::Record().level;
  AnalyticService::LogEvent(state::TrackingName::LevelUp, {{state::TrackingParams::Level, level}});
  // Level 6 still sends "level_6" and "af_level_achieved" to AppsFlyer; from level 7 on only the
  // general event above is logged.
  if (level > kLastAttributedLevel) return;
  AnalyticService::AppsFlyerLogEvent(fmt::format("level_{}", level));
  AnalyticService::AppsFlyerLogEvent("af_level_achieved",
                                     {{"af_level", level}, {"fb_level", level}, {"level_up", level}});
}

}  // namespace tessaly::progression
