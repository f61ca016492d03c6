/*
 * Exercises the sample's main screen from the outside: lists and their paging, the search and
 * settings forms, song previews, the server picker, the console and the app information. A test
 * opens the scene, scripts the answers it needs and works the controls by name. It then checks
 * such things as the texts shown, the requests received, the sound heard or the files left in the
 * data folder. Scripts for a song are tied to a row's id, so the list must be on screen before
 * they are made.
 */
#include <set>

#include "content_sdk/sample/common/sample_text.h"
#include "content_sdk/sample/main/demo_layer.h"
#include "platform/data/json.h"
#include "platform/device/device.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "sample_fixture.h"
#include "support/sound.h"

namespace tessaly::content_sdk::sample {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class SampleMain : public SampleTest {
 protected:
  // The rows are looked up anew each time, so an index means a place in the list as it is now. A
  // test that goes on with one row keeps its Ref.
  static std::vector<Ref<SongItem>> Rows() { return Scene::FindComponents<SongItem>(); }
  HttpRequest LastSearch() const { return server.Requests("/staging/v3/search").back(); }
  // Listens in slices of 0.2 until one of them has sound, so a preview that starts late still
  // counts.
  bool Hears() {
    return host.StepUntil([&] { return !test::Listen(host, 0.2f).IsSilent(); }, 2);
  }
  /// How many playback sessions took a step, such as "start" or "end".
  int Sessions(const std::string& step) const {
    const std::string events = ReadTextFile(folder.Path() / "analytics/events.jsonl").value_or("");
    return int(std::ranges::count(Split(events, '\n'), true, [&](const std::string& line) {
      return line.find("content_playback_session_" + step) != std::string::npos;
    }));
  }
  int SessionsStarted() const { return Sessions("start"); }
  void ScriptSong(int row, std::vector<Content> contents) {
    // The id comes from the row on screen, so a list must be loaded before this is called, and the
    // script must stand before the row is clicked.
    const std::string id = Rows()[row]->GetSongData()->id;
    server.On("/staging/v3/song/" + id).Json(ToJson(SingleSongResponse{.contents = std::move(contents), .id = id}));
  }
};

TEST(SampleText, FormatsSizesTimesAndKeys) {
  // A unit is taken up only above its limit: 1048576 bytes are still 1024.0KB and 1024 still
  // bytes. 1280 / 1024 = 1.25 rounds up to 1.3, while clock times drop their fraction, 125.9 s
  // being 2 * 60 + 5. Masking counts characters, not bytes. Of the table, the heading, the short
  // and empty lines and the blank cell give nothing, and " 123 " is trimmed.
  const std::pair<std::string, const char*> cases[] = {
      {FormatSize(1048577), "1.0MB"}, {FormatSize(1048576), "1024.0KB"},
      {FormatSize(1280), "1.3KB"},    {FormatSize(1024), "1024bytes"},
      {FormatSize(0), "bytes"},       {FormatTime(125.9f), "02:05"},
      {FormatTime(6000), "100:00"},   {FormatMilliseconds(1340), "1.3s"},
      {MaskKey("ábcdéf"), "**cdéf"},  {Join(FifthColumn("a,b,c,d,e\n1,2,3,4\n\n,,,, 123 ,x\r\n,,,, "), "|"), "123"}};
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST_F(SampleMain, PagesToTheEndWithoutRepeats) {
  Open("Demo");
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
  EXPECT_EQ(ui.TextOf("Total"), "Total songs: 6");
  EXPECT_FALSE(ui.Sees("LoadMore"));
  ui.Swipe("List", {0, 800}, 1);
  Settle();
  EXPECT_GE(Rows().size(), 12u);
  // Pressed on past the last page, "Load more" adds no song a second time.
  for (int i = 0; i < 4 && ui.Sees("LoadMore"); ++i) Press({"LoadMore"});
  std::set<std::string> ids;
  for (const auto& row : Rows()) ids.insert(row->GetSongData()->id);
  EXPECT_GT(ids.size(), 18u);
  EXPECT_EQ(ids.size(), Rows().size());
  EXPECT_TRUE(log.Saw(fmt::format("Total song: {}", ids.size())));
}

TEST_F(SampleMain, APageThatComesAfterItsListHasGoneAddsNothing) {
  Open("Demo");
  SearchSongResponse late{.total = 1};
  late.data.push_back(*Rows()[0]->GetSongData());
  // Silence holds this answer back until Release, after the list it was asked for has given way to
  // the artists. Later searches get the usual answers.
  server.On("/staging/v3/search").Silence(HttpReply::Json(ToJson(late))).PassOn();
  ui.Swipe("List", {0, 800}, 1);
  host.Step(2);
  Press({"ShowSettings", "Find an artist"});
  ui.Type("ArtistName", "beet");
  Press({"Find"});
  ASSERT_EQ(ui.TextOf("Total"), "Total artists: 1");
  server.Release();
  // The log line shows that the late page was handled; without this wait the checks below could
  // pass before it came.
  ASSERT_TRUE(host.StepUntil([&] { return log.Saw("[New]OnSearchSong: Total song: 1"); }));
  Settle();
  EXPECT_EQ(ui.TextOf("Total"), "Total artists: 1");
  EXPECT_TRUE(Rows().empty());
}

TEST_F(SampleMain, LaterPagesOfTheFormsSearchAreAskedForByTheirCursorAlone) {
  pageSize = 2;
  Open("Demo");
  Press({"ShowSearch"});
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
  ui.Type("Keyword", " e ");
  Choose("Type", "Artist Name");
  ui.Type("WhereKey", "BPM");
  Choose("Operator", ">=");
  ui.Type("WhereValue", "10");
  ui.Type("ParamKey", "lonely");
  ui.Tap("Sort");
  Choose("SortBy", "Duration");
  Choose("Direction", "Desc");
  Press({"Find"});
  // The blanks around the keyword are dropped, and key, operator and value are joined into one
  // condition, "song_params.BPM>=10". The ParamKey typed with no value beside it is not sent.
  const std::pair<const char*, const char*> sent[] = {
      {"keyword", "e"},        {"type", "artist"},    {"where", "song_params.BPM>=10"},
      {"sort_by", "duration"}, {"sort_type", "DESC"}, {"song_params_key", ""}};
  for (const auto& [key, value] : sent) EXPECT_EQ(LastSearch().Query(key), value);
  HttpRequest whole = LastSearch();
  Press({"LoadMore"});
  const HttpRequest next = LastSearch();
  EXPECT_FALSE(next.Query("page_token").empty());
  // The cursor stands for the whole search, so none of the form's fields is repeated.
  for (const auto& [key, value] : sent) EXPECT_EQ(next.Query(key), "") << key;
  EXPECT_TRUE(ui.Sees("LoadMore"));

  // The two pages hold what the form's search gives four at a time.
  whole.url = Replace(whole.url, "limit=50", "limit=4");
  std::vector<std::string> expected, shown;
  for (const SongData& song : FromJson<SearchSongResponse>(servers(whole).body).data) expected.push_back(song.id);
  for (const auto& row : Rows()) shown.push_back(row->GetSongData()->id);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shown.size(), 4u);
}

TEST_F(SampleMain, SettingsFindArtistsIdsAndFiles) {
  pageSize = 4;
  Open("Demo");
  // A copy, because later searches replace the row it comes from.
  const SongData song = *Rows()[0]->GetSongData();
  Press({"ShowSettings"});
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
  Press({"Search by ids", "Find"});
  EXPECT_EQ(Split(LastSearch().Query("id_list"), ',').size(), 3u);

  Press({"ShowSettings", "Find an artist"});
  ui.Type("ArtistName", "beet");
  Press({"Find"});
  EXPECT_EQ(ui.TextOf("Total"), "Total artists: 1");
  Press({"FindSongs"});
  EXPECT_EQ(LastSearch().Query("type"), "artist");

  Press({"ShowSettings", "Find a song"});
  ui.Type("SongId", song.id);
  Press({"Find"});
  EXPECT_EQ(LastSearch().Query("keyword"), song.name);

  Press({"ShowSettings", "Refresh token", "SwitchDownloader", "Notes"});
  EXPECT_TRUE(log.Saw("Refresh token result:"));
  EXPECT_TRUE(LumoSDK::Instance()->IsUseEngineDownloader());
  EXPECT_THAT(AllText("NotesText"), HasSubstr(song.id + "\n\n"));
  Press({"Back", "Download a song"});
  ui.Type("DownloadId", song.id);
  Press({"Download"});
  EXPECT_THAT(AllText("DownloadPage"), HasSubstr("Downloaded: MP3     , size: "));

  Press({"DownloadPage/Close", "Clear cache and quit"});
  EXPECT_FALSE(Preferences::HasKey("vel_id"));
  EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

TEST_F(SampleMain, PullingPastAPageOfArtistsAsksForSongsWithTheArtistsCursor) {
  // One artist to a page leaves a further page, and so a cursor for the pull to use.
  pageSize = 1;
  Open("Demo");
  Press({"ShowSettings", "Find an artist"});
  ui.Type("ArtistName", "e");
  Press({"Find"});
  ASSERT_EQ(ui.TextOf("Total"), "Total artists: 1");
  HttpRequest asked = server.Requests("/staging/v3/artists").back();
  // Asking the servers again with the same limit gives the cursor the screen was handed, to
  // compare with the one it sends on.
  asked.url = Replace(asked.url, "limit=50", "limit=1");
  const HttpReply artists = servers(asked);
  const std::string cursor = FromJson<ArtistResponse>(artists.body).paging.cursors.after;
  ASSERT_FALSE(cursor.empty());

  const size_t searches = server.Requests("/staging/v3/search").size();
  ui.Swipe("List", {0, 800}, 1);
  Settle();
  ASSERT_GT(server.Requests("/staging/v3/search").size(), searches);
  // searches is the count before the pull, so it is also the index of the first request after it.
  // More may have followed by the time the list settles.
  const HttpRequest next = server.Requests("/staging/v3/search")[searches];
  EXPECT_EQ(next.Query("page_token"), cursor);
  EXPECT_EQ(next.Query("keyword"), "");
  EXPECT_EQ(Scene::FindComponents<ArtistItem>().size(), 1u);
  EXPECT_THAT(ui.TextOf("Total"), testing::StartsWith("Total songs: "));
  EXPECT_FALSE(Rows().empty());
}

TEST_F(SampleMain, PreviewsPausesAndStopsWithItsList) {
  Open("Demo");
  const Ref<SongItem> row = Rows()[0];
  ScriptSong(0, {{.content_url = "tone.mp3", .file_type = "mp3", .slot_id = "mp3"},
                 {.content_url = "tune.mid", .file_type = "MID", .slot_id = "midi"}});
  server.On("/media/tone.mp3").Text(test::WavFile(test::Sine(440, 30)));
  server.On("/media/tune.mid").Text("MThd");
  row->OnClick_Play();
  row->OnClick_Play();  // Pauses while there is no session yet.
  ASSERT_TRUE(host.StepUntil([&] { return Scene::FindComponent<AudioSource>()->IsPlaying(); }));
  Settle();
  EXPECT_GT(test::Listen(host, 0.3f).Level(440), 0.1f);
  EXPECT_THAT(AllText("SongRow"), testing::AllOf(HasSubstr("MID | 4bytes | "), HasSubstr(" / 00:30"), HasSubstr("||")));
  Press({"||"});
  EXPECT_TRUE(test::Listen(host, 0.2f).IsSilent());
  Press({"|>"});
  EXPECT_FALSE(test::Listen(host, 0.2f).IsSilent());

  const std::filesystem::path cached = row->Mp3Path().substr(kFileScheme.size());
  // This entry's path starts in the data folder and climbs out of it to a file kept elsewhere.
  // Clearing must leave that file alone and still empty the record.
  const auto outside = serverFolder.Write("precious", "x");
  (*row->DownloadInfoById())["evil"].localPath =
      "file://" + (folder.Path() / std::filesystem::relative(outside, folder.Path())).string();
  ASSERT_TRUE(FileExists(cached));
  row->OnClick_Cache();
  host.Step();
  Press({"Clear"});
  EXPECT_FALSE(FileExists(cached));
  EXPECT_TRUE(FileExists(outside));
  EXPECT_TRUE(row->DownloadInfoById()->empty());

  // A new list takes the preview with the rows: no song of a row that has gone plays on, and its session ends.
  ASSERT_EQ(Sessions("end"), 0);
  Press({"SongCache/Close", "ShowSearch", "Find"});
  EXPECT_TRUE(test::Listen(host, 0.2f).IsSilent());
  EXPECT_EQ(Sessions("end"), 1);
  log.TakeErrors();
}

TEST_F(SampleMain, AFailedFileOfAnyTypeTakesTheMp3WithIt) {
  Open("Demo");
  const Content mp3{.content_url = "tone.mp3", .file_type = "mp3", .slot_id = "mp3"};
  const Content midi{.content_url = "gone.mid", .file_type = "MID", .slot_id = "midi"};
  const Ref<SongItem> row = Rows()[0];
  const auto finished = [&] { return row->DownloadInfoById()->size() == 2; };
  // The failure after the MP3 clears its path; an MP3 that comes after the failure sets it again.
  server.On("/media/gone.mid").Silence({.status = 404}).Status(404);
  server.On("/media/tone.mp3").Text(test::WavFile(test::Sine(440, 1)));
  ScriptSong(0, {mp3, midi});
  row->OnClick_Play();
  // The MP3 has to be in before the 404 is released, or the order under test would be the other
  // one.
  ASSERT_TRUE(host.StepUntil([&] { return row->DownloadInfoById()->contains("mp3"); }));
  EXPECT_FALSE(row->Mp3Path().empty());
  server.Release();
  ASSERT_TRUE(host.StepUntil(finished));
  EXPECT_EQ(row->Mp3Path(), "");
  EXPECT_EQ(row->Mp3Url(), "");
  EXPECT_THAT(AllText("SongRow"), HasSubstr("MID | bytes | 0.0s"));
  EXPECT_TRUE(log.Saw("Download MID, songName: "));
  // The failed file has no path to delete, which leaves the clearing incomplete: the record stays whole, to be tried
  // again, while the MP3 that did come is deleted all the same.
  const std::string cached = row->DownloadInfoById()->at("mp3").localPath.substr(kFileScheme.size());
  ASSERT_TRUE(FileExists(cached));
  row->OnClick_Cache();
  host.Step();
  // Errors so far are taken out, so the 1 counted below comes from the clearing.
  log.TakeErrors();
  Press({"Clear"});
  EXPECT_FALSE(FileExists(cached));
  EXPECT_EQ(log.TakeErrors("Cannot delete"), 1);
  EXPECT_EQ(row->DownloadInfoById()->size(), 2u);
  EXPECT_TRUE(ui.Find("Clear")->Get<Button>()->interactable);
  Press({"SongCache/Close"});

  const Ref<SongItem> next = Rows()[1];
  server.On("/media/gone.mid").Status(404);
  server.On("/media/other.mp3").Silence(HttpReply::Of(test::WavFile(test::Sine(440, 1)), "audio/mpeg"));
  // The other order: the MIDI fails at once while the MP3 is held back, and the path set by the
  // later MP3 stands.
  ScriptSong(1, {midi, {.content_url = "other.mp3", .file_type = "mp3", .slot_id = "mp3"}});
  next->OnClick_Play();
  ASSERT_TRUE(host.StepUntil([&] { return next->DownloadInfoById()->contains("midi"); }));
  server.Release();
  ASSERT_TRUE(host.StepUntil([&] { return next->DownloadInfoById()->size() == 2; }));
  EXPECT_THAT(next->Mp3Path(), testing::StartsWith("file://"));
  EXPECT_TRUE(Hears());
  log.TakeErrors();
}

TEST_F(SampleMain, AFailedOrOvertakenRowDoesNotPlay) {
  Open("Demo");
  ScriptSong(1, {});
  Rows()[0]->OnClick_Play();
  // Row 1 is chosen while row 0 still downloads. Row 0's files arrive all the same, but must
  // neither load a clip nor start a session.
  Rows()[1]->OnClick_Play();
  host.StepUntil([] { return Rows()[0]->DownloadInfoById()->size() == 2; });
  Settle();
  EXPECT_FALSE(Scene::FindComponent<AudioSource>()->Clip());
  EXPECT_TRUE(log.Saw("Download mp3 error, path: "));
  EXPECT_EQ(Rows()[1]->State(), PlayState::Playing);
  EXPECT_EQ(SessionsStarted(), 0);
  Rows()[0]->OnClick_Play();
  EXPECT_TRUE(Hears());
  EXPECT_EQ(Rows()[1]->State(), PlayState::Stop);
  EXPECT_EQ(SessionsStarted(), 1);
}

TEST_F(SampleMain, ARowChosenAgainWhileItsFilesComeFetchesThemOnce) {
  Open("Demo");
  const Ref<SongItem> row = Rows()[0];
  const HttpReply tone = HttpReply::Of(test::WavFile(test::Sine(440, 30)), "audio/mpeg");
  // The first request is held and a second would be answered at once, so a repeated fetch would
  // show as extra badges.
  server.On("/media/tone.mp3").Silence(tone).Reply(tone);
  server.On("/media/tune.mid").Text("MThd");
  ScriptSong(0, {{.content_url = "tone.mp3", .file_type = "mp3", .slot_id = "mp3"},
                 {.content_url = "tune.mid", .file_type = "MID", .slot_id = "midi"}});
  ScriptSong(1, {});
  row->OnClick_Play();
  ASSERT_TRUE(host.StepUntil([&] { return row->DownloadInfoById()->contains("midi"); }));
  Rows()[1]->OnClick_Play();
  host.Step(2);
  row->OnClick_Play();
  server.Release();
  EXPECT_TRUE(Hears());
  Settle();
  size_t badges = 0;
  // A finished file has a label with " | " in it; one MP3 and one MIDI make two.
  for (const Ref<Label>& label : row->GetNode().GetAllInChildren<Label>())
    badges += label->Text().find(" | ") != std::string::npos;
  EXPECT_EQ(badges, 2u);
  EXPECT_EQ(SessionsStarted(), 1);
  log.TakeErrors();
}

TEST_F(SampleMain, TheServerPickerOpensWhenASheetNeverComes) {
  server.On("/sheets/keys/export").Silence();
  Open("Demo");
  ui.Tap("ShowServer");
  host.Step(2);
  ASSERT_TRUE(CanvasLoading::IsShown());
  // The picker must not wait for ever: the loading cover goes within the 20 allowed, and the list
  // of games is left empty.
  EXPECT_TRUE(host.StepUntil([] { return !CanvasLoading::IsShown(); }, 20));
  EXPECT_THAT(Scene::Find("Games")->Get<Dropdown>()->Options(), IsEmpty());
  server.Release();
}

TEST_F(SampleMain, SwitchesServerAndKeepsTheKeySecret) {
  // One game comes out of three rows: "Short" lacks the fourth column, and "Again" repeats number
  // 2, where the first row stands.
  server.On("/sheets/keys/export").Text("h\n1,Short,x\n2,Mine,b5jyw0,n\r\n2,Again,zzz,n\n");
  // A blank first cell takes the number of the row above. "Orphan" has none above it, "Unknown"
  // and "Dropped" belong to 9, which is no known game, and "Everything" and "Missing" belong to 2.
  server.On("/sheets/playlists/export")
      .Text("h\n,,a,Orphan\n9,,b,Unknown\n,,c,Dropped\n2,,,Everything\n,,nope,Missing\n");
  Open("Demo");
  // All but the last four characters of a key are covered.
  EXPECT_EQ(ui.TextOf("Key/Value"), "******2kdt");
  Press({"ShowServer", "Expand", "Collapse"});
  EXPECT_THAT(Scene::Find("Games")->Get<Dropdown>()->Options(), testing::ElementsAre("[2] Mine"));
  EXPECT_THAT(Scene::Find("Playlists")->Get<Dropdown>()->Options(), testing::ElementsAre("Everything", "Missing"));
  ui.Type("KeyRest", "abc");
  Press({"OK"});
  ui.Type("KeyRest", "wrong");
  Press({"OK"});
  EXPECT_FALSE(SecureStore::HasKey("key_gamekey"));
  log.TakeErrors();

  Press({"ShowServer"});
  Scene::Find("KeyRest")->Get<InputField>()->SetText("b5jyw0ecfa3h");
  Press({"OK"});
  EXPECT_EQ(Preferences::GetString("key_endpoint"), server.Url("/dev/v3"));
  EXPECT_EQ(Rows().size(), 6u);
  Press({"ShowServer"});
  // The field takes a whole key but then shows the part after the six characters that the sheet
  // gives.
  EXPECT_EQ(Scene::Find("KeyRest")->Get<InputField>()->Text(), "ecfa3h");

  Press({"Popup_Server/Close", "More", "ShowDemos", "Bulk download"});
  EXPECT_EQ(ui.TextOf("Key/Value"), "********fa3h");
  // The preferences are written out first, so that their file is searched with the others.
  Preferences::Save();
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (!file.is_regular_file()) continue;
    const std::string text = ReadTextFile(file).value_or("");
    EXPECT_FALSE(Contains(text, "b5jyw0ecfa3h") || Contains(text, "7vxqpa2kdt")) << file;
  }
}

TEST_F(SampleMain, TheConsoleShowsItsLastLinesAndCopiesTheEnginesLog) {
  Open("Demo");
  ConsoleLayer::Debug("one");
  ConsoleLayer::Error("two");
  EXPECT_EQ(AllText("Lines"), "> one\n> <color=#C0392B>two</color>\n");
  for (int i = 0; i < 51; ++i) ConsoleLayer::SystemLog(std::string(1000, 'x'), LogType::Error);
  EXPECT_EQ(ui.TextOf("ErrorCount"), "51");
  ConsoleLayer::Instance->OnClick_CopySystemLog();
  // The copy is cut both in lines and in their length: 24 * 902 = 21648, where 51 lines of 1000
  // would come to 51000.
  EXPECT_EQ(Device::Clipboard().size(), 24u * 902);
  Press({"Strip", "System log", "System/Close"});
  EXPECT_TRUE(ui.CanTap("Strip"));
}

TEST_F(SampleMain, AppInfoRowsCanAskForATextOrACountry) {
  // A code that would name a flag file outside the data folder, with a picture behind it.
  const std::string outside = folder.Path().filename().string() + "-flag";
  // As a flag's file name this gives "flag_x/../../" plus the outside name, which climbs one
  // folder above the data folder.
  const std::string escaping = "x/../../" + outside;
  // real is a copy of the servers taken before the assignment; held by reference, the new function
  // would call itself without end.
  servers = [real = servers, outside](HttpRequest request) {
    // The address loses its dot segments on the way.
    request.url = Replace(request.url, "/" + outside + ".png", "/flags/ZM.png");
    return real(request);
  };
  server.On("/countries")
      .Json(
          R"({"Results": [{"Name": "Zambia", "CountryCodes": {"iso2": "ZM"}}, {"Name": "", "CountryCodes": {}},
      {"Name": "Åland", "CountryCodes": {"iso2": ")" +
          escaping + R"("}}, {"Name": "Spain", "CountryCodes": {"iso2": "ES"}}]})");
  Open("Demo");
  Press({"More", "ShowAppInfo"});
  const auto info = Scene::FindComponent<Popup_AppInfo>();
  info->Show();
  // Showing the popup again must leave five facts, not add to them.
  EXPECT_EQ(Scene::Find("Facts")->ChildCount(), 5);
  const Ref<ItemKeyValue> row = info->Create("Region", true, "old");
  info->Modify_Region(*row, {});
  host.Step();
  Press({"Edit"});
  // Countries stand under their first letter, with None under "#". The entry without a name is
  // dropped, and Å sorts after Z.
  EXPECT_EQ(AllText("Popup_Country/Content"), "#\nNone\nS\nSpain\nES\nZ\nZambia\nZM\nÅ\nÅland\n" + escaping + "\n");
  ui.Type("CountrySearch", "zM");
  host.Advance(1);
  EXPECT_FALSE(ui.Sees("Spain"));
  EXPECT_TRUE(FileExists(folder.Path() / "flag_ZM.png"));
  EXPECT_FALSE(FileExists(folder.Path().parent_path() / (outside + ".png")));
  Press({"Zambia"});
  EXPECT_EQ(row->Value(), "ZM");

  // The region's handler is removed first; otherwise Edit would ask for a country as well.
  row->OnModifyValue.Clear();
  info->Modify_Text(*row, {});
  ui.Tap("Edit");
  ui.Type("NewValue", "new");
  Press({"OK"});
  EXPECT_EQ(row->Value(), "new");

  std::string chosen;
  row->OnValueChanged.Add(Unowned([&](const std::string& value) { chosen = value; }));
  row->DropdownValues({"a", "b"});
  row->SelectDropdownValue("b");
  EXPECT_EQ(chosen, "b");
}

TEST_F(SampleMain, AMalformedCountryListCountsAsNone) {
  Open("DemoJsonTree");
  // The three answers fail at different depths: no JSON, no Results, and an entry without its
  // codes. None may leave a list behind.
  for (const char* answer : {"<html>", "{}", R"({"Results": [{"Name": "X"}]})"}) {
    server.On("/countries").Json(answer);
    const RoutineHandle fetch = RunRoutine(nullptr, DemoLayer::cFetchCountryList());
    ASSERT_TRUE(host.StepUntil([&] { return fetch.IsDone(); }));
    EXPECT_FALSE(DemoLayer::Countries()) << answer;
  }
  Templates::Instantiate("Sample/Popup_Country", Scene::Find("Screen"));
  Settle();
  EXPECT_EQ(AllText("Popup_Country/Content"), "#\nNone\n");
}

}  // namespace
}  // namespace tessaly::content_sdk::sample
