// A new player with the shipped tables and the services that rewards need, on Wednesday, 12 March 2025, at noon.
#pragma once

#include "ads/ads_manager.h"
#include "app/wiring.h"
#include "core/hub/vel_sdk.h"
#include "platform/base/text.h"
#include "player/config_user_level.h"
#include "player/player_data_service.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/tables/config_daily_reward.h"
#include "progression/tables/config_level_reward.h"
#include "progression/tables/config_popup_model.h"
#include "songs/catalog/song_config_data.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "telemetry/user_properties_tracker.h"
#include "ui/ui_fixture.h"

namespace tessaly::progression {

using player::Record;
using state::Session;
using state::SONG_DIFFICULTY;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Base of the progression tests. The members at the end are initialised before the constructor
// body runs, so the game manager, the player service and the quest service exist by the time the
// tables are loaded into them.
class ProgressionTest : public test::UiTest {
 protected:
  ProgressionTest() {
    app::Wire();
    // The tables are in place before the service templates start and before player.Init(), so code
    // that looks up a level, quest or song during start-up finds the shipped rows.
    LoadShipped(game.configUserLevel, "levelconfig");
    LoadShipped(game.configDailyQuest, "questconfig");
    LoadShipped(game.config_level_reward, "levelrewardconfig");
    LoadShipped(game.dailyReward, "dailyrewardconfig");
    LoadShipped(game.dailyPopup, "dailypopupconfig");
    LoadShipped(game.songData, "songdataconfig");
    for (const char* services : {"Core", "Telemetry", "Songs", "Ads", "Account"}) {
      Templates::Instantiate(std::string("Services/") + services);
    }
    core::VelSDK::AutoStart();
    host.Step(10);
    player.Init();
    ads::AdsManager::Instance()->Init();
    ads::AdHelper::Instance()->Initialize("7e55a1ad", telemetry::UserPropertiesTracker::Instance());
    host.Step(3);
  }

  template <class Table>
  static void LoadShipped(std::shared_ptr<Table>& table, const char* name) {
    // A new table replaces the old one instead of being filled again, so rows that a test loaded
    // or changed do not reach the next test. A pointer copied earlier still refers to the old
    // table.
    table = std::make_shared<Table>();
    table->LoadFromString(core::FileUtilities::DecodeData(core::FileUtilities::LoadFileFromResource(name)));
  }

  /// Rows have spaces between their cells, and "-" for an empty one.
  static void LoadRows(core::IConfigDataTable& table, const std::vector<std::string>& rows) {
    // The dashes go last, after the spaces have become tabs, so "3 -" ends in a tab with an empty
    // cell behind it. A cell can therefore hold neither a space nor a minus sign: "-5" would be
    // read as 5.
    table.LoadFromString("header\n" + Replace(Replace(Join(rows, "\n"), " ", "\t"), "-", ""));
  }

  /// Today's ladder. A row is "id paramEffect paramValue typeParam levelUnlock typeItem poolSongIds"; each pays 4
  /// diamonds and 15 experience.
  void UseQuests(const std::vector<std::string>& quests) {
    std::vector<std::string> rows;
    for (const std::string& quest : quests) {
      const std::vector<std::string> cell = Words(quest);
      // "1 SCORE 10 ADD 0 0 -" becomes "WEDNESDAY 1 Quest1 SCORE 10 ADD NUMBER 4 15 0 0 0 -". A
      // row needs all seven cells, because they are indexed without a check. The weekday is fixed,
      // so these quests belong to the fixture's starting date and not to a day set later with
      // SetClock().
      rows.push_back(fmt::format("WEDNESDAY {0} Quest{0} {1} {2} {3} NUMBER 4 15 {4} 0 {5} {6}", cell[0], cell[1],
                                 cell[2], cell[3], cell[4], cell[5], cell[6]));
    }
    LoadRows(*game.configDailyQuest, rows);
  }

  static void JoinQuestSongTest() {
    // The configuration has to be filled before RunAbSystem() reads it.
    FillFromJson(state::RemoteConfigs(),
                 R"({"ABtest":[{"data":[{"abName":"ABTEST_DAILY_QUEST_WITH_SONG","applyFor":"all"}]}]})");
    state::AbtestController::Instance()->RunAbSystem(true);
  }

  void SetClock(int day, int hour, int minute = 0, int second = 0) {
    host.SetUtcMicroseconds(DateTime(2025, 3, day, hour, minute, second, DateTime::Zone::Utc).UnixMicroseconds());
  }

  void WatchVideo() {
    // The caller must have asked for the video already. The six seconds bring it to the point
    // where its reward can be collected.
    host.Advance(6);
    ui.Tap("Collect reward");
    host.Advance(0.6f);
    log.TakeErrors("Ads - Video - Watched");
  }

  /// What a restart would read.
  static player::PlayerDataModel SavedRecord() {
    // value() throws when nothing could be read, so a missing file fails the test instead of
    // passing for an empty record.
    return core::FileUtilities::DeserializeObjectFromFile<player::PlayerDataModel>("playerprofile").value();
  }

  static void ExpectStarted(int songId, const std::string& source, SONG_DIFFICULTY difficulty) {
    // A failed ASSERT leaves this helper but not the test that called it; here it keeps the next
    // line from following a null song.
    ASSERT_TRUE(Session().song);
    EXPECT_EQ(Session().song->ID, songId);
    EXPECT_EQ(Session().itemSource, source);
    EXPECT_EQ(Session().difficulty, difficulty);
  }

  /// On a node that outlasts scene loads, as the first scene has it.
  template <class Service>
  static Service& Kept() {
    // Makes the service once and then hands out the same one, so a test may load another scene and
    // go on using its reference.
    if (!Service::IsInstanceValid()) {
      const Ref<Node> node = Node::Create("Kept");
      node->KeepAcrossScenes();
      node->Add<Service>();
    }
    return *Service::Instance();
  }

  state::GameManager& game = Kept<state::GameManager>();
  player::PlayerDataService& player = Kept<player::PlayerDataService>();
  DailyQuestService& quests = *DailyQuestService::Instance();
};

}  // namespace tessaly::progression
