// A new player's first evening, by touches alone.
#include <sqlite3.h>

#include <climits>

#include "account/online_service.h"
#include "gameplay/run_fixture.h"
#include "platform/canvas/canvas.h"
#include "platform/host/screen.h"
#include "platform/storage/files.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/screenshot.h"
#include "ui/widgets/notch_screen.h"

namespace tessaly {
namespace {

using gameplay::Gameplay;
using gameplay::InGameUIController;
using gameplay::NoteSimple;
using player::Record;
using Stage = Gameplay::GameState;

class Player : public test::Game {
 public:
  /// `notch` is the share of the screen's height that a notch at its top covers.
  explicit Player(const test::TempFolder& folder, float notch = 0) : Game("", folder.Path()) {
    Screen::SetSafeArea({{0, 0}, {1, 1 - notch}});
    Start();
  }

  void PassIntro() {
    for (const char* button : {"Next", "Next", "Next", "Start", "Play"}) {
      ui.Tap(button);
      host.Advance(0.8f);
    }
  }

  void PassTutorial() {
    ASSERT_TRUE(ui.WaitFor("Tap the tile as it crosses the line"));
    const Ref<Node> tile = Scene::Find("TutorialTile");
    host.StepUntil([&] { return tile->place.position.y > 1500; });
    host.StepUntil([&] { return tile->place.position.y <= 300; });
    host.Tap(Canvas::Of(*tile)->WorldToScreen(tile->WorldRect().Center()));
    ASSERT_TRUE(host.StepUntil([] { return Now() == Stage::Playing; }));
  }

  void TapStartTile() {
    ASSERT_TRUE(host.StepUntil([] { return bool(Scene::FindComponent<gameplay::NoteStart>()); }));
    host.Advance(0.7f);
    host.Tap(PointOn(*Scene::FindComponent<gameplay::NoteStart>()));
  }

  /// With one finger, as with a mouse: each tile is pressed on the line and held until the next one is due.
  void PlayTiles(int count = INT_MAX) {
    std::optional<Vec2> finger;
    while (count > 0 && (Now() == Stage::Playing || Now() == Stage::Continue)) {
      const Ref<NoteSimple> due = Board().GetLastNoteCanTouch();
      const float toLine = due ? due->WorldY() + gameplay::kRowHeight / 2 - Board().PerfectLineY() : 1000;
      if (finger && toLine < 120) {
        host.Release(*std::exchange(finger, std::nullopt));
      } else if (toLine < 40 || Now() == Stage::Continue) {
        host.Press(*(finger = PointOn(*due)));
        --count;
      }
      host.Step();
    }
    if (finger) host.Release(*finger);
  }

  /// Closes the ad, if one comes, and collects a level's rewards.
  void ReachResult() {
    ASSERT_TRUE(host.StepUntil([&] { return ui.Sees("Back to the music") || CurrentScreen() == "UIResultScreen"; }));
    if (ui.Sees("Back to the music")) ui.Tap("Back to the music");
    ASSERT_TRUE(WaitForScreen("UIResultScreen"));
    host.Advance(8);
    if (ui.Sees("Collect")) ui.Tap("Collect");
    CloseDialogs();
  }

  void GoHome() {
    ui.Tap("UIResultScreen/Home");
    ASSERT_TRUE(WaitForScreen("UIMainMenu"));
    CloseDialogs();
  }

  void CloseDialogs() {
    for (host.Advance(1); ui::UIHost::Instance()->TopDialog(); host.Advance(1)) host.PressKey(Key::Back);
  }

  /// The button of that name in a song's row.
  void TapInRow(std::string_view song, std::string_view button) {
    const Node* row = ui.ScrollTo(song).Get();
    while (!row->Find(button)) row = row->Parent();
    ui.Tap(*row->Find(button));
  }

  void PlaySong(std::string_view song, std::string_view difficulty) {
    TapInRow(song, "Play");
    ui.Tap(difficulty);
    host.Advance(1);
    ASSERT_NO_FATAL_FAILURE(TapStartTile());
    PlayTiles();
    ASSERT_NO_FATAL_FAILURE(ReachResult());
    EXPECT_EQ(state::Session().result.Star, 3) << song;
    GoHome();
  }

  /// The social network's replies are logged as errors, good ones included.
  void TakeSocialReplies() {
    log.TakeErrors("Friends:");
    log.TakeErrors("CallbackGetInformation:");
  }

 private:
  static Stage Now() { return Gameplay::instance->CurrentGameStage(); }
  static InGameUIController& Board() { return *InGameUIController::instance; }
  static Vec2 PointOn(const NoteSimple& tile) {
    return Board().noteCamera->WorldToScreen(tile.GetNode().WorldPosition() +
                                             Vec2(gameplay::kTileWidth / 2, gameplay::kRowHeight / 2));
  }
};

/// What must be there again after a restart, with `moreDiamonds` that it brings.
std::string Possessions(int moreDiamonds = 0) {
  return fmt::format("{} {} {} {} {}", Record().facebook_name, Record().level, Record().coin,
                     Record().ruby + moreDiamonds, ToJson(Record().song_data));
}

/// A continue is reported twice: as it is granted, and as the run resumes.
const std::vector<std::string> kFirstSongEvents{
    "song_click",  "song_ap",     "song_unlock", "song_start", "song_fail", "song_revive_impression",
    "song_revive", "song_revive", "song_result", "song_end"};

std::vector<std::string> SongEvents(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& name) { return !name.starts_with("song_"); });
  names.resize(kFirstSongEvents.size());
  return names;
}

/// The first column of a query on the event back end's database.
std::vector<std::string> OnBackEnd(const std::string& query) {
  std::vector<std::string> values;
  const auto addRow = [](void* list, int, char** cells, char**) {
    static_cast<std::vector<std::string>*>(list)->emplace_back(cells[0]);
    return 0;
  };
  sqlite3* database = nullptr;
  sqlite3_open((DataFolder() / "server/service.db").c_str(), &database);
  sqlite3_exec(database, query.c_str(), addRow, &values, nullptr);
  sqlite3_close(database);
  return values;
}

void FirstSong(Player& clara) {
  ASSERT_EQ(clara.CurrentScreen(), "UIFirstUse");
  clara.PassIntro();
  ASSERT_NO_FATAL_FAILURE(clara.PassTutorial());
  clara.PlayTiles(10);

  ASSERT_TRUE(clara.ui.WaitFor("UIContinuePopup/Diamonds"));
  clara.ui.Tap("UIContinuePopup/Diamonds");
  EXPECT_EQ(Record().ruby, 5);
  clara.host.Advance(2.5f);
  clara.PlayTiles();
  ASSERT_NO_FATAL_FAILURE(clara.ReachResult());
  EXPECT_EQ(state::Session().result.Star, 3);
  EXPECT_GT(Record().coin, 0);

  EXPECT_EQ(SongEvents(test::EventNames()), kFirstSongEvents);
  EXPECT_THAT(test::EventParameters("song_result"), testing::HasSubstr(R"("ep_song_progress":"100")"));
  clara.GoHome();
}

/// How far below its parent's top edge the node of that name lies, of those drawn in from a notch.
float DrawnIn(std::string_view name) {
  for (const Ref<ui::DetectNotchScreen>& follower : Scene::FindComponents<ui::DetectNotchScreen>()) {
    const Node& node = follower->GetNode();
    if (node.Name() == name) return node.Parent()->WorldRect().max.y - node.WorldRect().max.y;
  }
  ADD_FAILURE() << name << " is not drawn in from a notch";
  return NAN;
}

/// With SCREENSHOTS naming a folder, each screen of the first song is left there with and without a notch.
TEST(Journey, TheFirstSongsScreensAreDrawnInFromANotch) {
  for (const float notch : {0.f, 0.1f}) {
    test::InOwnProcess([notch] {
      const test::TempFolder folder;
      Player clara(folder, notch);
      // A quarter of what the notch covers.
      const float expected = Screen::Size().y * notch / 4;
      const auto check = [&](const char* picture, std::initializer_list<std::string_view> followers) {
        for (const std::string_view name : followers) EXPECT_NEAR(DrawnIn(name), expected, 0.5f) << name;
        test::Screenshot(clara.host, fmt::format("{}-{}", notch > 0 ? "notch" : "plain", picture), 720);
      };

      check("intro", {"Pager"});
      clara.PassIntro();
      ASSERT_TRUE(clara.ui.WaitFor("Tap the tile as it crosses the line"));
      clara.host.Advance(0.5f);
      // The tutorial's hint, and the song card with its scrolling name.
      check("tutorial", {"HintArea", "SongInfoArea"});
      ASSERT_NO_FATAL_FAILURE(clara.PassTutorial());
      clara.PlayTiles(10);
      ASSERT_TRUE(clara.ui.WaitFor("UIContinuePopup/Diamonds"));
      clara.host.Advance(0.5f);
      check("continue", {"SafeArea"});
      clara.ui.Tap("UIContinuePopup/Diamonds");
      clara.host.Advance(2.5f);
      clara.PlayTiles();
      ASSERT_NO_FATAL_FAILURE(clara.ReachResult());
      clara.GoHome();
      check("song-list", {"SongList"});
    });
  }
}

TEST(Journey, FromAnEmptyFolderToARestart) {
  const test::TempFolder folder;
  test::InOwnProcess([&] {
    Player clara(folder);
    ASSERT_NO_FATAL_FAILURE(FirstSong(clara));

    for (const char* song : {"Twinkle, Twinkle", "Minuet in G", "Jingle Bells"}) {
      if (Record().coin < 300) {
        ASSERT_NO_FATAL_FAILURE(clara.PlaySong(song, "Easy"));
      }
    }
    EXPECT_GE(Record().level, 2);
    const int coins = Record().coin;
    clara.TapInRow("Canon in D", "Price");
    clara.CloseDialogs();
    EXPECT_EQ(Record().coin, coins - 300);

    const int diamonds = Record().ruby;
    clara.ui.Tap("QuestItemModel");
    clara.ui.Tap("Claim");
    clara.CloseDialogs();
    EXPECT_GT(Record().ruby, diamonds);

    for (const char* button : {"Profile", "Login", "Facebook"}) clara.ui.Tap(button);
    ASSERT_TRUE(clara.ui.WaitFor("NameField"));
    clara.ui.Type("NameField", "Clara");
    clara.ui.Type("PasswordField", "open sesame");
    clara.ui.Tap("Create");
    clara.host.Advance(3);
    clara.CloseDialogs();
    EXPECT_EQ(Record().facebook_name, "Clara");
    clara.TakeSocialReplies();
    // The sign-in leaves the cloud alone. The new account's diamonds come with the first cloud login, at the next
    // start.
    EXPECT_FALSE(account::OnlineService::Instance()->IsLoginParseSucessed);
    folder.Write("possessions", Possessions(state::Configs().DiamondLoginReward));
  });

  Player clara(folder);
  EXPECT_EQ(clara.CurrentScreen(), "UIMainMenu");
  clara.host.Advance(3);
  EXPECT_EQ(Possessions(), ReadTextFile(folder.Path() / "possessions"));
  EXPECT_FALSE(player::PlayerDataService::Instance()->CheckSongIsLock(7));
  EXPECT_EQ(SongEvents(OnBackEnd("SELECT body ->> 'key' FROM events")), kFirstSongEvents);
  EXPECT_THAT(OnBackEnd("SELECT DISTINCT typeof(body ->> '$.segmentation.ep_song_score') FROM events "
                        "WHERE body ->> 'key' = 'song_result'"),
              testing::ElementsAre("integer"));
  clara.TakeSocialReplies();
}

}  // namespace
}  // namespace tessaly
