/*
 * Covers the content service: tokens, song search and paging, media files, body checks and the
 * exported sheets. Searches go through Ask, which signs in anew for each call, and their results
 * are compared as strings of one-letter song ids in page order. The expected orders follow from
 * the small catalog that the fixture writes, so a change there shifts many of these cases. Media
 * files and sheets are fetched without a token.
 */
#include "backend/server_fixture.h"
#include "platform/storage/files.h"

namespace tessaly::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ContentService : public ServerTest {
 protected:
  Json Init() { return Post("/v3/init", {{"access_key", "open-sesame"}}).json; }
  Answered Ask(const std::string& path) { return Get("/v3" + path, {{"x-access-token", Init().at("token")}}); }

  // Joins the ids without a separator, so "dac" means the songs d, a and c in that order.
  static std::string Ids(const Json& page) {
    std::string ids;
    for (const Json& id : Column(page.at("data"), "id")) ids += id.get<std::string>();
    return ids;
  }
};

TEST_F(ContentService, AnExpiredTokenIsRefusedAndItsRefreshTokenGivesANewOne) {
  // A lifetime of 0 makes the token expired as soon as it is issued. The refresh token must not
  // pass as an access token, nor, further down, the access token as a refresh token.
  config.contentTokenSeconds = 0;
  Restart();
  const Json login = Init();
  EXPECT_EQ(Get("/v3/search", {{"x-access-token", login["token"]}}).status, 401);
  EXPECT_EQ(Get("/v3/search", {{"x-access-token", login["refresh_token"]}}).status, 401);

  config.contentTokenSeconds = 60;
  // The refresh token was issued before this restart and must still be accepted after it.
  Restart();
  EXPECT_EQ(Post("/v3/refresh", {{"refresh_token", login["token"]}}).status, 401);
  const Json renewed = Post("/v3/refresh", {{"refresh_token", login["refresh_token"]}}).json;
  EXPECT_EQ(renewed["media"], "http://host:81/media/");
  const Answered search = Get("/v3/search", {{"x-access-token", renewed["token"]}});
  EXPECT_EQ(search.status, 200);
  EXPECT_EQ(search.reply.headers.Get("x-honeycomb-sampling-status"), "true");
}

TEST_F(ContentService, FiltersAndSorts) {
  // The levelUnlock values are the texts 1, 10 and 9 but compare as numbers: >= 9 finds b and c,
  // where a text comparison would lose b's 10. Song d has no such value and sorts last. An id_list
  // answers in catalog order, so d,b gives "bd", and skips unknown ids. Names sort without regard
  // to case: canon, Für Elise, Greensleeves, Ode.
  const std::pair<std::string, std::string> cases[] = {
      {"", "abcd"},
      {"playlist=top", "dac"},
      {"keyword=F%C3%9CR", "a"},
      {"keyword=fur&type=name", "a"},
      {"keyword=beet", "ab"},
      {"keyword=beet&type=name", ""},
      {"keyword=canon&type=artist", ""},
      {"keyword=jp&type=artist_id", "c"},
      {"keyword=calm&type=mood&playlist=top", "ac"},
      {"keyword=choir&type=tag", "b"},
      {"id_list=d%2Cb%2Cnone", "bd"},
      {"song_params_key=levelUnlock", "abc"},
      {"song_params_key=levelUnlock&song_params_value=9", "c"},
      {"where=song_params.levelUnlock%3E%3D9", "bc"},
      {"where=song_params.levelUnlock%3E9", "b"},
      {"where=song_params.levelUnlock%3C10", "ac"},
      {"where=song_params.levelUnlock%3C", ""},
      {"where=duration%3D45", "d"},
      {"sort_by=name", "cadb"},
      {"sort_by=duration&sort_type=DESC", "acbd"},
      {"sort_by=song_params.levelUnlock&sort_type=ASC", "acbd"},
      {"order_by=speed+DESC", "bdac"},
  };
  for (const auto& [query, ids] : cases) EXPECT_EQ(Ids(Ask("/search?" + query).json), ids) << query;
  EXPECT_EQ(Ids(Ask("/artists?keyword=PACH").json), "jp");

  // A query that cannot be understood is refused rather than ignored, while a well-formed name of
  // an unknown playlist gives 404.
  for (const std::string query : {"where=nonsense", "where=1%3D1", "sort_by=id%3B", "limit=ten", "page_token=zz",
                                  "keyword=x&type=colour", "sort_by=name&sort_type=UP"}) {
    EXPECT_EQ(Ask("/search?" + query).status, 400) << query;
  }
  EXPECT_EQ(Ask("/search?playlist=unknown").status, 404);
}

TEST_F(ContentService, APageTokenAloneContinuesItsSearch) {
  const Json first = Ask("/search?playlist=top&limit=2").json;
  EXPECT_EQ(Ids(first), "da");
  EXPECT_EQ(first["total"], 3);
  const std::string next = first["paging"]["next"];
  // A single "=" means that the link is one parameter, so the token itself must carry the
  // playlist. Without that, the second request would search all four songs instead of answering
  // "c".
  ASSERT_EQ(std::ranges::count(next, '='), 1);

  const Json second = Ask("/search?limit=50&" + next).json;
  EXPECT_EQ(Ids(second), "c");
  // An empty next link marks the last page.
  EXPECT_EQ(second["paging"]["next"], "");
  EXPECT_EQ(Ids(Ask("/search?" + second["paging"]["previous"].get<std::string>()).json), "da");
}

TEST_F(ContentService, ASongDiffersBetweenSearchAndDetail) {
  // Search gives the duration as a number and the song's own page gives it as text. The cover link
  // shows the catalog's "{server}" replaced by the address of the request, and include_contents
  // narrows the two contents to one.
  const Json found = Ask("/search?id_list=a&include_contents=midi").json["data"][0];
  EXPECT_EQ(found["duration"], 100);
  EXPECT_EQ(found["thumbnail_url"], "http://host:81/media/covers/a.svg");
  EXPECT_THAT(Column(found["contents"], "slot_id"), ElementsAre("midi"));

  const Json detail = Ask("/song/a?language=en-US").json;
  EXPECT_EQ(detail["duration"], "100");
  EXPECT_EQ(detail["contents"].size(), 2u);
  EXPECT_EQ(Ask("/song/zzz").status, 404);
}

TEST_F(ContentService, FilesStayInsideTheirFolders) {
  ReplaceFile(config.contentFolder / "media/songs/a.mp3", std::string_view("music"));
  ReplaceFile(config.samplesFolder / "Grand Piano/60.ogg", std::string_view("note"));
  // This file exists inside the samples folder, so its 404 below shows that being there is not
  // enough to be served.
  ReplaceFile(config.samplesFolder / "key.txt", std::string_view("secret"));
  EXPECT_EQ(Get("/media/songs/a.mp3").reply.body, "music");
  EXPECT_EQ(Get("/backup/songs/a.mp3").reply.body, "music");
  EXPECT_EQ(Get("/SoundFont/Grand%20Piano/60.ogg").reply.body, "note");

  // Paths that climb out, are absolute or hold a zero byte are refused with 400, also when
  // percent-encoded. A folder or a 5000-character name is simply not found, and a known route with
  // the wrong method gives 405.
  const std::pair<std::string, int> refused[] = {{"/media/../catalog.json", 400},
                                                 {"/media/%2e%2e%2Fcatalog.json", 400},
                                                 {"/media//etc/passwd", 400},
                                                 {"/SoundFont/key.txt%00.ogg", 400},
                                                 {"/SoundFont/key.txt", 404},
                                                 {"/media/songs", 404},
                                                 {"/media/" + std::string(5000, 'x'), 404},
                                                 {"/nowhere", 404},
                                                 {"/v3/init", 405}};
  for (const auto& [path, status] : refused) {
    const Answered answer = Get(path);
    EXPECT_EQ(answer.status, status) << path;
    EXPECT_FALSE(TextOf(answer.json, "message").empty()) << path;
  }
}

TEST_F(ContentService, MalformedBodiesAreRefused) {
  // The 100,000 open brackets must be refused without exhausting the stack. The 2 MiB of spaces
  // fail on size, hence 413. A key of the wrong type is a bad request, but a missing key in a
  // sound body is a failed sign-in.
  const std::pair<std::string, int> cases[] = {{"", 400},
                                               {"{", 400},
                                               {"[]", 400},
                                               {R"({"access_key": 5})", 400},
                                               {R"({"a":)" + std::string(100'000, '['), 400},
                                               {std::string(2 << 20, ' '), 413},
                                               {"{}", 401}};
  for (const auto& [body, status] : cases) {
    EXPECT_EQ(Send({"POST", "/v3/init", {}, body}).status, status) << body.substr(0, 20);
  }
}

TEST_F(ContentService, ADamagedDatabaseIsSetAside) {
  // The file is replaced after the servers were made and without a restart, so the damage has to
  // be dealt with while they serve.
  ReplaceFile(config.dataFolder / "service.db", std::string(4096, 'x'));
  EXPECT_EQ(Ask("/search").status, 200);
  EXPECT_TRUE(FileExists(config.dataFolder / "service.db.damaged"));
}

TEST_F(ContentService, SheetsKeepTheirColumnsAndHoldBackHalfOfEachKey) {
  const auto sheet = [&](const std::string& name) { return Get("/sheets/" + name + "/export?format=csv").reply.body; };
  // Of the 11 characters in "open-sesame" the sheet shows the first 5, half rounded down.
  EXPECT_THAT(sheet("keys"), HasSubstr("\n1,Tessaly Keys,open-,"));
  EXPECT_THAT(sheet("playlists"), HasSubstr("\n1,Tessaly Keys,top,Top\n"));
  // The catalog's "Ode, to Joy" loses its comma here, and the tags below are joined by a
  // semicolon, since a comma inside a value would shift the columns after it.
  EXPECT_THAT(sheet("songs"), HasSubstr("\n2,Ode to Joy,Beethoven,,b\n"));
  EXPECT_THAT(sheet("overrides"), HasSubstr("\nb,0,120,easy;choir\n"));
}

}  // namespace
}  // namespace tessaly::backend
