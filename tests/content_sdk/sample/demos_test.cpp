/*
 * Drives the sample's demo scenes as a user would: a test opens a scene, taps or presses nodes by
 * name, and compares the rows and texts then shown. The tree tests read row paths from top to
 * bottom, while the download tests also look at the requests the server received. Answers that
 * differ from the usual ones are scripted before the press or the opening that asks for them.
 */
#include <algorithm>

#include "content_sdk/sample/demos/download_demos.h"
#include "content_sdk/sample/demos/override_demos.h"
#include "content_sdk/sample/popups/small_popups.h"
#include "content_sdk/sample/tree/json_tree.h"
#include "platform/device/device.h"
#include "platform/scene/templates.h"
#include "sample_fixture.h"

namespace tessaly::content_sdk::sample {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class SampleDemos : public SampleTest {
 protected:
  /// The paths of the rows that are shown, from the top down.
  static std::string ShownRows() {
    std::vector<std::string> paths;
    for (const auto& row : Scene::FindComponents<TreeViewItem>()) paths.push_back(row->Path());
    return Join(paths, " ");
  }

  /// Whether the screen listens to the deselection of every row shown, which the tree itself never does.
  static bool TheScreenHearsEachRow() {
    const auto rows = Scene::FindComponents<TreeViewItem>();
    // none_of is true of an empty range, so a tree without rows has to be ruled out first.
    return !rows.empty() && std::ranges::none_of(rows, [](const auto& row) { return row->OnItemDeselected.IsEmpty(); });
  }
};

TEST_F(SampleDemos, TheTreeExpandsFiltersAndOpensValues) {
  Open("DemoJsonTree");
  const std::string top = "title duration encore hall pieces tags seating";
  EXPECT_EQ(ShownRows(), top);
  EXPECT_TRUE(TheScreenHearsEachRow());
  // A row cuts a long value to 30 characters, here in the middle of "three". The whole text is
  // what Open and Copy give at the end.
  EXPECT_EQ(AllText("title/Value") + AllText("duration/Value") + AllText("encore/Value"),
            "An evening at the piano, in th\n215.5\nTrue\n");
  Press({"hall", "interval"});
  EXPECT_THAT(ShownRows(), HasSubstr("hall.interval hall.interval.duration hall.interval.drinks pieces"));
  EXPECT_EQ(Scene::Find("drinks/Indent")->Size().x, 60);
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
  // The filter shows matching rows with the branches that lead to them, even under a branch just
  // closed.
  Press({"hall", "Only durations"});
  EXPECT_THAT(ShownRows(), testing::StartsWith("duration hall hall.interval hall.interval.duration pieces pieces.0 "));
  Press({"Show all"});
  EXPECT_EQ(ShownRows(), top);
  Press({"title", "Open", "Copy"});
  EXPECT_EQ(Device::Clipboard(), "An evening at the piano, in three short pieces");
}

TEST_F(SampleDemos, TreeRowsCanBeMovedAndFound) {
  Open("DemoJsonTree");
  const auto tree = Scene::FindComponent<TreeView>();
  const auto simple = Templates::Find("Sample/SimpleRow")->Get<TreeViewItem>();
  tree->DeleteAllChildren();
  // The delimiter governs how CreateBranch splits a path; Path() still joins with a dot, as in
  // "Id.c" below.
  tree->Delimiter = '/';
  // A branch holds one row for each part of its path, topmost first. A part that already has a row
  // is used again, so "Id/c" hangs a second child under the same Id.
  const auto branch = tree->CreateBranch("Id/slot_id", simple);
  tree->CreateBranch("z", simple);
  EXPECT_EQ(tree->CreateBranch("Id/c", simple).front(), branch.front());
  // Both searches match part of a name. The one by list ignores case and finds Id and slot_id; the
  // one by text heeds it, so "id" finds slot_id alone.
  EXPECT_EQ(tree->SearchChild(std::vector<std::string>{"ID"}), branch);
  EXPECT_EQ(tree->SearchChild("id"), ViewItem::Items{branch.back()});
  branch.back()->DetachParent();
  tree->RefreshImediate();
  EXPECT_EQ(ShownRows(), "Id Id.c z slot_id");
}

TEST_F(SampleDemos, ASheetOverridesParametersAndTheSongShowsAsATree) {
  Open("DemoSheetOverrides");
  EXPECT_TRUE(ui.Sees("Overrided"));
  const auto song = Scene::FindComponent<SimpleSongItem>()->GetSongData();
  EXPECT_NE(SongItemWithParam::GetSongParam(*song, "diamonds"), "");
  // The contents are emptied so that the two found after FullContent must have been fetched by it.
  song->contents.clear();
  Press({"OverrideRow"});
  EXPECT_TRUE(ui.Sees("artists [1]"));
  Press({"CopyId"});
  EXPECT_EQ(Device::Clipboard(), song->id);

  Press({"AsTree", "FullContent"});
  EXPECT_THAT(AllText("Raw"), HasSubstr("slot_id"));
  EXPECT_EQ(song->contents.size(), 2u);
  Press({"AsTree"});
  const std::string unfiltered = ShownRows();
  EXPECT_TRUE(TheScreenHearsEachRow());
  Choose("Filter1", "slot_id");
  Settle();
  EXPECT_EQ(ShownRows(), "contents contents.0 contents.0.slot_id contents.1 contents.1.slot_id");
  EXPECT_TRUE(ui.Sees("0    : " + song->contents[0].id));
  Press({"Tree/slot_id", "Open"});
  Press({"ValuePanel/Close"});
  Scene::Find("Filter1")->Get<Dropdown>()->SetValue(0);
  EXPECT_EQ(ShownRows(), unfiltered);

  const SongParamConfig config{{{.id = "seven"}}};
  Templates::Instantiate("Sample/PopupConfigInfo", Scene::Find("Screen"))->Get<PopupConfigInfo>()->Show(&config);
  EXPECT_THAT(AllText("PopupConfigInfo"), HasSubstr(R"("id": "seven")"));
}

TEST_F(SampleDemos, ParametersMatchByTheirFirstExactKey) {
  // Keys are compared exactly and the first match counts: the two "diamonds" give 5, and the value
  // 90 under "BPM" leaves the screen's BPM line empty.
  server.On("/sandbox/v3/search")
      .Json(R"({"data": [{"id": "7", "name": "Tune", "song_params": [{"key": "BPM", "value": "90"},
      {"key": "diamonds", "value": "5"}, {"key": "diamonds", "value": "6"}]}]})");
  Open("DemoSongParams");
  EXPECT_EQ(AllText("ParamRow"), "Tune\n7\nDiamonds\n5\nBPM\n\nTags\n\n");
  Press({"ParamRow", "Back"});
  EXPECT_TRUE(log.Saw("Click on item, songId: 7"));
  EXPECT_TRUE(ui.Sees("Total songs: 6"));
}

TEST_F(SampleDemos, OneTapFetchesAnMp3AndTheLastPageIsNotRepeated) {
  pageSize = 15;
  Open("DemoDownloadMp3");
  ui.Tap("LoadMore");
  ui.Tap("LoadMore");  // While the second page is on its way.
  Settle();
  for (int i = 0; i < 2; ++i) Press({"LoadMore"});
  // The opening asked for the first page and the first tap for the second. A tap during a fetch
  // and presses after the last page add no request, so the count stays at two.
  EXPECT_EQ(server.Requests("/v3/search").size(), 2u);
  Press({"Download"});
  EXPECT_THAT(AllText("Mp3Row"), testing::ContainsRegex("^1\\. .+\nId: .+\nDownload time: .*s, size: .*[KM]B"));
}

TEST_F(SampleDemos, BulkDownloadsOneSongAfterAnother) {
  Open("DemoBulkDownload");
  const auto field = Scene::Find("SongIds")->Get<InputField>();
  const std::vector<std::string> ids = Words(field->Text());
  // Blanks around an id, empty lines and the unknown word are dropped, so the four lines make two
  // rows.
  field->SetText(" " + ids.at(0) + " \n\nunknown\n" + ids.at(1));
  server.On("/v3/song/" + ids[1]).Status(500);
  Press({"Download"});
  const auto rows = Scene::FindComponents<SongItem_Status>();
  ASSERT_EQ(rows.size(), 2u);
  // The second song has not been asked for while the first is under way, which shows that the run
  // goes one by one.
  EXPECT_THAT(server.Requests("/v3/song/" + ids[1]), IsEmpty());
  ui.Tap("Download");
  EXPECT_TRUE(rows[0]) << "a press during a run is ignored";
  ASSERT_TRUE(host.StepUntil([] { return Contains(AllText("List"), "Content is null"); }));
  Settle();
  EXPECT_THAT(AllText("StatusRow"), testing::ContainsRegex("Time: [0-9]+\nTime: [0-9]+\ntotalTime: "));
  EXPECT_NE(rows[0]->Get<Image>()->color, rows[1]->Get<Image>()->color);
  log.TakeErrors();
}

TEST_F(SampleDemos, BackDuringARunEndsItAndTheMainScreenStartsWithAFreshSdk) {
  Open("DemoBulkDownload");
  Press({"Download"});
  const auto songCalls = [&] {
    return std::ranges::count_if(server.Requests(),
                                 [](const HttpRequest& request) { return Contains(request.url, "/v3/song/"); });
  };
  // The run must have begun, or the unchanged count further down would prove nothing.
  ASSERT_GT(songCalls(), 0);
  // A Ref turns false when its object is destroyed, so it can show that the old SDK has gone.
  const Ref<LumoSDK> before = LumoSDK::Instance();
  Press({"Back"});
  EXPECT_EQ(Scene::Name(), "Demo");
  const auto called = songCalls();
  host.Advance(5);
  EXPECT_EQ(songCalls(), called) << "the run of the scene left behind asks for nothing more";
  EXPECT_FALSE(before) << "the demo's SDK went with it";
  EXPECT_FALSE(log.Saw("Another instance"));
}

TEST_F(SampleDemos, ASongWithoutAContentListFailsAndOneWithAnEmptyListSucceeds) {
  Open("DemoBulkDownload");
  const auto field = Scene::Find("SongIds")->Get<InputField>();
  const std::vector<std::string> ids = Words(field->Text());
  ASSERT_GE(ids.size(), 3u);
  server.On("/v3/song/" + ids[1]).Json(fmt::format(R"({{"id": "{}", "contents": null}})", ids[1]));
  server.On("/v3/song/" + ids[2]).Json(fmt::format(R"({{"id": "{}", "contents": []}})", ids[2]));
  field->SetText(ids[0] + "\n" + ids[1] + "\n" + ids[2]);
  Press({"Download"});
  const auto rows = Scene::FindComponents<SongItem_Status>();
  ASSERT_EQ(rows.size(), 3u);
  const auto status = [&](int row) { return rows[row]->GetNode().Find("Status")->Get<Label>()->Text(); };
  // The songs are taken in order, so a status in the last row means the run has reached its end.
  ASSERT_TRUE(host.StepUntil([&] { return !status(2).empty(); }));
  Settle();
  EXPECT_THAT(status(0), testing::EndsWith("s\n"));
  EXPECT_EQ(status(1), "Content is null\n");
  EXPECT_EQ(status(2), "totalTime: 0.0s\n");
  const auto colour = [&](int row) { return rows[row]->Get<Image>()->color; };
  // Colours are compared with that of the row known to have succeeded, which leaves the shades
  // free to change.
  EXPECT_EQ(colour(2), colour(0)) << "a success";
  EXPECT_NE(colour(1), colour(0));
}

TEST_F(SampleDemos, EverySceneStaysUsableWithTheServerAway) {
  server.On("/*").Status(503);
  Open("Demo");
  const auto searches = [&] {
    // The scenes do not all use the same server, so the searches of both are added up.
    return server.Requests("/staging/v3/search").size() + server.Requests("/sandbox/v3/search").size();
  };
  for (const char* demo : {"MP3 download", "Bulk download", "Sheet overrides", "Song parameters", "JSON tree"}) {
    ui.Tap("More");
    ui.Tap("ShowDemos");
    const size_t searched = searches();
    Press({demo});
    EXPECT_NE(Scene::Name(), "Demo");
    EXPECT_THAT(ui.TextFaults(), IsEmpty()) << demo;
    // The two screens of song parameters ask for no list once the SDK has failed to start.
    if (demo == std::string_view("Sheet overrides") || demo == std::string_view("Song parameters")) {
      EXPECT_EQ(searches(), searched) << demo;
    }
    Press({"Back"});
    EXPECT_EQ(Scene::Name(), "Demo");
  }
  EXPECT_TRUE(ui.Sees("Empty"));
  EXPECT_FALSE(log.Saw("Another instance"));
  log.TakeErrors();
}

}  // namespace
}  // namespace tessaly::content_sdk::sample
