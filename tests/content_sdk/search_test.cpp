// Searches and song details: their queries, their stored copies, and the overrides on their answers.
#include "content_sdk/overrides/song_reader.h"
#include "content_sdk/service/game_service.h"
#include "platform/storage/files.h"
#include "platform/web/url.h"
#include "platform/web/web.h"
#include "sdk_fixture.h"

namespace tessaly::content_sdk {
namespace {

using Searching = SdkTest;
using testing::ElementsAre;
using Params = std::vector<SongParam>;

// Joins the ids in answer order, so one comparison checks both content and sorting. A failed
// answer gives its error message instead, which makes an unexpected failure readable in the test
// output.
std::string Ids(const SdkResponse<SearchSongResponse>& answer) {
  if (!answer.IsSuccess()) return answer.ErrorMessage();
  std::string ids;
  for (const SongData& song : answer.Data().data) ids += song.id;
  return ids;
}

// The three songs cover parameters that are present, left out and null.
constexpr char kPage[] = R"({"data": [
    {"id": "a", "song_params": [{"key": "tempo", "value": "100"}, {"key": "level", "value": "3"}]},
    {"id": "b"}, {"id": "c", "song_params": null}], "total": 3})";

TEST_F(Searching, WithoutAKeyTheAnswerComesInsideTheCall) {
  std::vector<std::string> errors;
  const ErrorCallback note = Unowned([&](const std::string& error) { errors.push_back(error); });
  sdk->Search({}, note, {});
  sdk->GetSong("1", note, {});
  sdk->SearchArtist("", "", note, {});
  EXPECT_THAT(errors, ElementsAre("No AccessKey to calling API", "AccessKey is empty.", "AccessKey is empty."));
  // The three direct calls above must not log this. The action below is a temporary that ends with
  // its statement, without `Run`, and that must.
  EXPECT_FALSE(log.Saw("SearchAction is NOT executed"));
  (void)sdk->SearchSong("forgotten");
  EXPECT_TRUE(log.Saw("SearchAction is NOT executed"));
}

TEST_F(Searching, AnActionThatItsOwnAnswerDestroysIsNotTouchedAgain) {
  // On the heap, so that the callback can destroy the action while its `Run` is still on the
  // stack. Any use of a member after the callback would then touch freed memory.
  auto action = std::make_unique<LumoSearchAction>(sdk->SearchSong("gone"));
  action->OnError(Unowned([&](const std::string&) { action.reset(); }));
  action->Run();  // Without a key, the answer comes inside the call.
  EXPECT_FALSE(action);
}

TEST_F(Searching, SendsEveryCriterionInOrderAndSortsByTheIdsAskedFor) {
  LogIn();
  server.On("/v3/search").Json(kPage);
  const auto answer = Await(sdk->OnResponse_SearchSong, [&] {
    sdk->SearchSong_ByGenre("r&b hits")
        .InPlaylist("p")
        .ParamKey("k")
        .ParamValue("v")
        .PageToken("t")
        .SortBy_SongParam(Sort_Type::DESC, "BPM")
        .Where(true)
        .SongIds({"b", "a"})
        .IncludeContentIds({"mp3", "midi"})
        .Limit(7)
        .Where("speed>9")
        .OrderBy("name")
        .Run();
  });
  // The order is the query's own, not that of the calls: `playlist` stands between `keyword` and
  // `type`, which both come from the genre shortcut. The two `Where` overloads fill different
  // fields, `only_playlist` and `where`. Lists are joined with commas before they are escaped,
  // hence `%2C`.
  EXPECT_EQ(Url::Parse(server.Requests("/v3/search").at(0).url).query,
            "keyword=r%26b%20hits&playlist=p&type=music_genres&song_params_key=k&song_params_value=v&page_token=t"
            "&sort_by=song_params.BPM&sort_type=DESC&only_playlist=true&id_list=b%2Ca&include_contents=mp3%2Cmidi"
            "&language=" +
                sdk->Locale() + "&limit=7&where=speed%3E9&order_by=name");
  // The page holds a, b, c and the ids asked for are b, a. Songs not asked for come first, then
  // the others in the order asked: c, b, a.
  EXPECT_EQ(Ids(answer), "cba");
  EXPECT_EQ(At(Events("lumo_search").at(0), "result_cache_succeeded"), "False");

  Await(sdk->OnResponse_SearchSong, [&] { sdk->LoadFirstSonglist(); });
  EXPECT_EQ(server.Requests("/v3/search").back().Query("playlist"), kPopular);
  sdk->preferredSongIds = {"c"};
  // The same sorting with only c preferred: a and b stay in front and c moves behind them.
  EXPECT_EQ(Ids(Await(sdk->OnResponse_SearchSong, [&] { sdk->LoadFirstSonglist(); })), "abc");
  EXPECT_EQ(server.Requests("/v3/search").back().Query("id_list"), "c");
}

TEST_F(Searching, EachShortcutAsksForItsOwnKindOfMatch) {
  LogIn();
  server.On("/v3/search").Json(kPage);
  // Each expected text runs on past the value to the next parameter, so an extra one in between
  // fails the test. For `SearchSong`, `only_playlist` right after the keyword shows that no `type`
  // is sent.
  const std::pair<LumoSearchAction (LumoSDK::*)(std::string), const char*> shortcuts[] = {
      {&LumoSDK::SearchSong, "?keyword=x&only_playlist"},
      {&LumoSDK::SearchPlaylist, "?playlist=x&"},
      {&LumoSDK::SearchSong_ByName, "?keyword=x&type=name&"},
      {&LumoSDK::SearchSong_ByMood, "?keyword=x&type=mood&"},
      {&LumoSDK::SearchSong_ByInstrument, "?keyword=x&type=instrument&"},
      {&LumoSDK::SearchSong_ByTag, "?keyword=x&type=tag&"},
      {&LumoSDK::SearchSong_ByArtistId, "?keyword=x&type=artist_id&"},
      {&LumoSDK::SearchSong_ByArtistName, "?keyword=x&type=artist&"},
      {&LumoSDK::SearchSong_ByPageToken, "?page_token=x&"}};
  for (const auto& [shortcut, query] : shortcuts) {
    Await(sdk->OnResponse_SearchSong, [&] { ((*sdk).*shortcut)("x").Run(); });
    EXPECT_THAT(server.Requests("/v3/search").back().url, testing::HasSubstr(query));
  }
}

TEST_F(Searching, WithTheServerGoneAPlaylistComesFromTheCacheOrElseFromTheEmbeddedCopyIfNoneWasStored) {
  LogIn();
  // The real server's page, kept to compare with the embedded copy at the end.
  const std::string shipped = Ids(Search({.playlist = kPopular}));
  server.On("/v3/search").Json(kPage).Status(500);
  Search({.playlist = kPopular});
  sdk->GameService().SetSamplingValue(CallFamily::Search, 1);
  // The server now answers 500, so "abc" can only be the page stored by the search before. That
  // one had no `sortBy`, so a stored page serves the playlist whatever sorting is asked for.
  EXPECT_EQ(Ids(Search({.playlist = kPopular, .sortBy = "name"})), "abc");
  EXPECT_EQ(At(Spans("lumo_get_search_song").back(), "search.result.from_cache"), "True");

  Web::SetOffline(true);
  // None of these may fall back to a copy: a keyword narrows the playlist, a page token counts
  // even when blank, and an unknown playlist has neither a stored nor an embedded page.
  for (const SearchQuery& query : {SearchQuery{.keyword = "a", .playlist = kPopular},
                                   {.playlist = kPopular, .pageToken = "  "},
                                   {.playlist = "unknown"}}) {
    EXPECT_EQ(Ids(Search(query)), "SearchSongResponse is null");
  }
  const auto stored = folder.Write(std::string(kPopular) + ".playlist", R"({"data": [{"id)");
  EXPECT_EQ(Ids(Search({.playlist = kPopular})), "SearchSongResponse is null")
      << "a damaged page hides the shipped one";
  // Only with the stored file gone does the embedded copy get its turn.
  std::filesystem::remove(stored);
  EXPECT_EQ(Ids(Search({.playlist = kPopular})), shipped);
}

TEST_F(Searching, HostileIdsStayInsideTheirAddressAndOutOfTheFiles) {
  LogIn();
  server.On("/v3/search").Json(kPage).Status(500);
  EXPECT_TRUE(Search({.playlist = "logs/../stolen"}).IsSuccess());
  // Joined unchanged to the data folder, the id would lead to this very file.
  EXPECT_FALSE(FileExists(folder.Path() / "stolen.playlist"));
  // A valid page, placed where the unchanged id would lead. As the server now answers 500, a
  // success could only come from reading it.
  folder.Write("secret.playlist", kPage);
  EXPECT_FALSE(Search({.playlist = "logs/../secret"}).IsSuccess());

  // Dots need no escaping in ordinary percent-encoding, but a bare `..` as a path segment would
  // climb from `/v3/song/` to `/v3/`, so they are escaped here as well.
  for (const auto& [id, path] : {std::pair{"../init?x=\r\n", "..%2Finit%3Fx%3D%0D%0A"}, {"..", "%2E%2E"}}) {
    EXPECT_EQ(GetSong(id).ResultCode(), ResultCode::ContentNotFound);
    EXPECT_THAT(server.Requests("/v3/*").back().url, testing::HasSubstr(fmt::format("/v3/song/{}?language=", path)));
  }
}

TEST_F(Searching, AnUnreadableBodyIsNotFound) {
  LogIn();
  // Empty, JSON null, no JSON at all, and valid JSON whose `data` has the wrong type.
  for (const char* body : {"", "null", "<html>", R"({"data": 7})"}) {
    server.On("/v3/artists").Json(body);
    const auto answer = Await(sdk->OnResponse_SearchArtist, [&] { sdk->SearchArtist("", "", {}, {}); });
    EXPECT_EQ(answer.ResultCode(), ResultCode::ContentNotFound) << body;
  }
}

TEST_F(Searching, OverridesReplaceAndAddParametersAndABadTableChangesNothing) {
  LogIn();
  server.On("/v3/search").Json(kPage);
  server.On("/v3/song/c").Json(R"({"id": "c"})");
  (void)Search({});
  EXPECT_TRUE(log.Saw("Override song count: 0")) << "Also without a table";
  // The header's line ending is no part of its last name.
  sdk->SetOverrideData("tempo,lumo_id\r\n1,b\r\n");
  EXPECT_TRUE(log.Saw("lumoId header: lumo_id"));
  sdk->SetOverrideData("tempo,lumo_id,color\r\n120,a,red\r\n\r\n90,c\r\n");
  // No content, no `lumo_id` column, and a last row too short to reach its id. The table set
  // before must survive all three, which the expectations below rely on.
  for (const char* bad : {" \n", "id,tempo\na,1", "tempo,lumo_id\n1,a\n2"}) sdk->SetOverrideData(bad, Delimiter::Comma);

  const SearchSongResponse page = Search({}).Data();
  // For a, tempo goes from 100 to 120 in its place, level stays, and color is added at the end.
  EXPECT_EQ(page.data[0].song_params, (Params{{"tempo", "120"}, {"level", "3"}, {"color", "red"}}));
  EXPECT_EQ(page.data[1].song_params, Params{});
  // The row `90,c` ends before the color column, so c gains no color, not even an empty one.
  EXPECT_EQ(GetSong("c").Data().song_params, (Params{{"tempo", "90"}}));
  // Only a had a tempo of its own to replace; c merely gained one and is not listed.
  EXPECT_THAT(sdk->GameService().GetSongIdOfOverridedParams(), ElementsAre("a"));

  sdk->SetSongParams(SongReaderJSON::ReadFromJson(R"({"configs": [{"id": "a", "song_params": [{"key": "Tempo"}]}]})"));
  // The page's tempo and level plus `Tempo`, a separate key because case counts. The color of the
  // earlier table is gone, and since nothing was replaced the list below is empty.
  EXPECT_EQ(Search({}).Data().data[0].song_params.size(), 3u);
  EXPECT_THAT(sdk->GameService().GetSongIdOfOverridedParams(), ElementsAre());
}

TEST(SongParamConfig, GivesTheParametersOfAListedSongOnly) {
  const auto config = FromJson<SongParamConfig>(
      R"({"configs": [{"id": "a"}, {"id": "b", "song_params": [{"key": "tempo", "value": "90"}]}]})");
  EXPECT_EQ(SongOverrides::GetNewSongParam("b", config), (Params{{"tempo", "90"}}));
  // A song listed without parameters gives the same as one not listed.
  for (const char* id : {"a", "c"}) EXPECT_FALSE(SongOverrides::GetNewSongParam(id, config)) << id;
}

TEST_F(Searching, TheLastRowOfAnIdWinsAndCellsAreTakenAsWritten) {
  // The second é row replaces the first as a whole, so x becomes empty rather than staying 1. Its
  // fourth cell has no header and is dropped, as is the last row, whose id is blank.
  const auto table = SongReaderCSV::ReadFromText("lumo_id\tx\ty\né\t1\né\t\t 2\t3\n \t4", Delimiter::Tab, "lumo_id");
  EXPECT_THAT(table->GetLumoSongIds(), ElementsAre("é", "é"));
  EXPECT_EQ(table->SongCount(), 1);
  EXPECT_EQ(table->GetSongParams("é"), (Params{{"x", ""}, {"y", " 2"}}));
  // Counted in characters: in UTF-8 the text takes 29 bytes, two for each é.
  EXPECT_EQ(table->ContentSize(), 27);
  EXPECT_TRUE(log.Saw("Duplicate lumoId: é"));

  // A space before or after the name, or a capital letter, is enough for the id column not to be
  // found.
  for (const char* header : {"x, lumo_id\n1,a", "x,Lumo_id\n1,a", "x,lumo_id \n1,a"}) {
    EXPECT_EQ(SongReaderCSV::ReadFromText(header, Delimiter::Comma, "lumo_id")->SongCount(), 0) << header;
  }
}

}  // namespace
}  // namespace tessaly::content_sdk
