// How the song table becomes the tabs of the catalog, and the tabs one flat list.
#include "home/catalog/layout_song_list.h"
#include "home/catalog/song_catalog.h"
#include "home/cells/free_diamonds.h"
#include "home/cells/leaderboard_module.h"
#include "platform/base/text.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/quests/quest_card.h"
#include "progression/rewards/reward_with_level_module.h"
#include "progression/tables/config_level_reward.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using FlatList = ui::ObservableList<ui::ObservableModel>;

/// A row that goes ahead of the plain rows of its tab; the smaller the priority, the higher.
struct TempSongToInsert {
  int priority = 0;
  SongRow model;
};

/// Sorts rows into tabs by their songs' priority texts. "0;2@5" means tab 0, and tab 2 with priority 5.
class TabSorter {
 public:
  explicit TabSorter(size_t tabCount) : pending(tabCount), plain(tabCount) {}

  void Place(const SongRow& row, std::string_view priorityText) {
    for (const std::string& entry : Split(priorityText, ';')) {
      const std::vector<std::string> parts = Split(entry, '@');
      const int tab = ParseInt(parts[0]).value_or(0);
      if (size_t(tab) >= plain.size()) {
        Log::Warning("Song {} names tab {}, which the catalog does not have", row->SongId, tab);
      } else if (parts.size() == 2) {
        pending[tab].push_back({ParseInt(parts[1]).value_or(0), row});
      } else {
        plain[tab].push_back(row);
      }
    }
  }

  std::vector<SongRows> Groups() {
    std::vector<SongRows> groups(plain.size());
    for (size_t tab = 0; tab < groups.size(); ++tab) {
      std::ranges::stable_sort(pending[tab], {}, &TempSongToInsert::priority);
      for (const TempSongToInsert& placement : pending[tab]) groups[tab].push_back(placement.model);
      groups[tab].insert(groups[tab].end(), plain[tab].begin(), plain[tab].end());
    }
    return groups;
  }

 private:
  std::vector<std::vector<TempSongToInsert>> pending;
  std::vector<SongRows> plain;
};

/// The gifts and offers that stand between the songs of the default tab.
class ExtraCells {
 public:
  /// To be called for each song in turn, counted from 0.
  void AddBefore(int song, FlatList& list) {
    // Kept so that a gift placed further down than the table has rows still gets its cell, rather than a reward that
    // could never be claimed (lost data): the walk stops when the gifts run out, not when the song count passes their
    // number.
    if (gifts && nextGift < gifts->Count() && gifts->records[nextGift]->position == song) {
      list.Add(GiftCell(*gifts->records[nextGift++]));
    }
    if (song == kFreeDiamondsBefore) list.Add(FreeDiamondsCell());
    if (song == kLeaderboardBefore && state::RemoteConfigs().show_facebook_login) {
      list.Add(std::make_shared<LeaderboardModel>());
    }
    if (song == kQuestsBefore && !progression::DailyQuestService::Instance()->GetDailyQuest().IsClaimedAllQuest()) {
      list.Add(std::make_shared<progression::QuestItemModel>());
    }
  }

 private:
  static constexpr int kFreeDiamondsBefore = 5;
  static constexpr int kLeaderboardBefore = 8;
  static constexpr int kQuestsBefore = 12;

  static FlatList::Item GiftCell(const progression::ConfigLevelRewardModel& gift) {
    const auto cell = std::make_shared<progression::RewardWithLevelModel>();
    cell->Level = gift.level;
    cell->Coin = gift.coin;
    cell->Diamond = gift.diamond;
    cell->Status = int(progression::GetStateLevelReward(gift.level));
    return cell;
  }

  static FlatList::Item FreeDiamondsCell() {
    const auto cell = std::make_shared<ItemFreeModel>();
    cell->RewardDiamond = state::Configs().RewardFreeDiamond;
    return cell;
  }

  std::shared_ptr<progression::ConfigLevelReward> gifts = state::GameManager::Instance()->config_level_reward;
  int nextGift = 0;
};

}  // namespace

int SongCatalog::InitSongListAndTabs(const Ref<LayoutSongList>& pager) {
  layout = pager;
  cacheSongData = state::GameManager::Instance()->songData;
  enableSaga = state::Configs().EnableABEventSaga;
  allSongItems.clear();
  SongIDKey.clear();
  cacheSongByLvl.clear();

  TabSorter sorter(layout->Tabs().size());
  for (const auto& song : cacheSongData->songList) {
    const SongRow row = CreateSongModelFromData(*song, song->ID);
    if (!row) continue;
    row->SearchPiority = song->priority.empty() ? -1 : row->Status > 0 ? 1 : 0;
    AddRow(row);
    if (!song->priority.empty()) sorter.Place(row, song->priority);
  }
  songGroups = sorter.Groups();
  ForgetFirstSong();
  FillPager();
  return int(std::ranges::count_if(allSongItems, [](const SongRow& row) { return row->IsNew && !row->IsLock; }));
}

void SongCatalog::AddRow(const SongRow& row) {
  const bool isFirst = SongIDKey.try_emplace(row->SongId, int(allSongItems.size())).second;
  if (!isFirst) Log::Error("Duplicate key here {}", row->SongId);
  allSongItems.push_back(row);
  NoteLockedByLevel(row);
}

void SongCatalog::FillPager() {
  FlatList& list = layout->songItems;
  list.Clear();
  std::vector<int> tabIndexes;
  ExtraCells extras;
  for (int tab = 0; tab < std::ssize(songGroups); ++tab) {
    tabIndexes.push_back(list.Count());
    const auto header = std::make_shared<TabSongModel>();
    header->IDTitle = layout->Tabs()[tab].idLocalization;
    list.Add(header);
    for (int song = 0; const SongRow& row : songGroups[tab]) {
      if (tab == layout->DefaultTab()) extras.AddBefore(song++, list);
      list.Add(row);
      CacheIfTrial(*row);
    }
  }
  cacheSongData->isInitCacheTrial = true;
  tabIndexes.push_back(list.Count());
  layout->SetTabIndexes(std::move(tabIndexes));
  layout->JumpToLastSong();
}

void SongCatalog::CacheIfTrial(const SongModel& row) {
  std::vector<int>& trials = cacheSongData->cacheTrial;
  if (row.IsTrial && row.AllStar() < 1 && std::ranges::count(trials, row.SongId) == 0) trials.push_back(row.SongId);
}

}  // namespace tessaly::home
