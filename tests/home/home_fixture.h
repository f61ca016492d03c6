// The whole game at its home screen, with ways to give it another catalog and to read its list.
#pragma once

#include "core/bus/message_bus.h"
#include "home/catalog/layout_song_list.h"
#include "home/catalog/song_catalog.h"
#include "home/catalog/song_module.h"
#include "home/ui_main_menu.h"
#include "platform/canvas/pointer/hit_test.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {

using core::MessageBusType;
using player::Record;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class HomeTest : public testing::Test {
 protected:
  HomeTest() {
    game.StartAtHome();
    Wait();
  }

  /// Long enough for any slide, snap or pause of the screen.
  void Wait() { host.Advance(1); }

  /// Makes the screen anew, from the tables and the record as they are now.
  void Rebuild() {
    ui::UIHost::Instance()->DestroyUI<UIMainMenu>();
    ui::UIHost::Instance()->ShowScreen<UIMainMenu>();
    game.Settle();
  }

  /// Numbers the songs from 1, but for those that have an id, and names the nameless "S1", "S2" and so on.
  void UseSongs(std::vector<songs::SongDataModel> songs) {
    const auto table = Tables().songData = std::make_shared<songs::SongConfigData>();
    for (songs::SongDataModel& song : songs) {
      if (song.ID == 0) song.ID = table->Count() + 1;
      if (song.name.empty()) song.name = fmt::format("S{}", song.ID);
      table->songList.push_back(std::make_shared<songs::SongDataModel>(song));
    }
    table->OnDataLoaded();
    Rebuild();
  }

  void Announce(MessageBusType kind, Value data = {}) {
    core::MessageBus::Annouce({kind, std::move(data)});
    host.Step(3);
  }

  void SetLevel(int level) {
    Record().level = level;
    Announce(MessageBusType::UserLevelChanged);
  }

  /// Scrolls to a song's row and gives the view that shows it.
  Node& Reveal(int songId) {
    const auto& items = Pager().songItems.Items();
    Pager().JumpToIndex(int(std::ranges::find(items, Menu().GetSongModelFromId(songId)) - items.begin()));
    host.Step(2);
    return ui.Find(Row(songId).SongName)->GetInParents<SongModule>()->GetNode();
  }

  /// The row's one button on the right, by name.
  Node& ButtonOf(int songId, std::string_view name) {
    const Ref<Node> button = Reveal(songId).Find(name);
    EXPECT_TRUE(button->IsActiveInHierarchy()) << name << " of song " << songId;
    return *button;
  }

  void WatchVideo() {
    host.Advance(6);
    ui.Tap("Collect reward");
    game.log.TakeErrors("Ads - Video - Watched");
    Wait();
  }

  /// The titles of the song rows in sight, from the top.
  std::vector<std::string> SongsInSight() {
    std::vector<Ref<SongModule>> rows = Menu().GetNode().GetAllInChildren<SongModule>();
    std::erase_if(rows, [](const Ref<SongModule>& row) { return !IsOnScreen(*row->GetNode().Find("Title")); });
    std::ranges::sort(rows, std::greater(),
                      [](const Ref<SongModule>& row) { return row->GetNode().WorldPosition().y; });
    std::vector<std::string> titles;
    for (const Ref<SongModule>& row : rows) titles.push_back(row->DataInstance()->SongName);
    return titles;
  }

  static int Reported(const std::string& event) { return int(std::ranges::count(test::EventNames(), event)); }
  static UIMainMenu& Menu() { return *ui::UIHost::Instance()->GetHandler<UIMainMenu>(); }
  static LayoutSongList& Pager() { return *Menu().layoutSongList; }
  static SongModel& Row(int songId) { return *Menu().GetSongModelFromId(songId); }
  static state::GameManager& Tables() { return *state::GameManager::Instance(); }
  static player::PlayerDataService& Player() { return *player::PlayerDataService::Instance(); }

  test::Game game;
  HeadlessHost& host = game.host;
  test::UiDriver& ui = game.ui;
};

}  // namespace tessaly::home
