// The game's way through the real content service, and what the service sees of it.
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/web/url.h"
#include "sdk_fixture.h"

namespace tessaly::content_sdk {
namespace {

using Journey = SdkTest;
using testing::ElementsAre;
using testing::MatchesRegex;

TEST_F(Journey, InitialisesOnlyWhenAskedAndSendsItsHeaders) {
  // Creating the SDK alone sends nothing; the first request comes with the login.
  EXPECT_TRUE(server.Requests().empty());
  LogIn();
  const HttpRequest init = server.Requests("/v3/init").at(0);
  EXPECT_EQ(FromJson<InitRequest>(init.body).access_key, "tessaly-keys-local");
  EXPECT_EQ(init.headers.Get("version"), "3.2.4");
  EXPECT_EQ(init.headers.Get("Cookie"), "bundleID=com.velmora.tessalykeys");
  EXPECT_EQ(init.headers.Get("cdn-provider"), "aws");
  // The trace id has 32 hexadecimal digits and the parent id 16. Both vary, so just the shape is
  // compared.
  EXPECT_THAT(init.headers.Get("x-honeycomb-trace"), MatchesRegex("1;trace_id=[0-9a-f]{32},parent_id=[0-9a-f]{16}"));
  EXPECT_NE(sdk->GameName(), "");
  EXPECT_EQ(sdk->ProductCodeFull(), sdk->ProductCode() + "a");
  EXPECT_EQ(At(Events("lumo_init").at(0), "use_engine_downloader"), "False");
}

TEST_F(Journey, PagesThroughSongsAndFindsArtists) {
  LogIn();
  const auto first = Await(sdk->OnResponse_SearchSong, [&] { sdk->SearchSong("").Limit(15).Run(); }).Data();
  // Compared as one string, so the order of the parameters counts as well as their values.
  EXPECT_EQ(Url::Parse(server.Requests("/v3/search").at(0).url).query,
            "only_playlist=false&language=" + sdk->Locale() + "&limit=15");
  // The link to the next page holds the token after its first equals sign, so part 1 of the split
  // is what the second search sends.
  const auto second = Search({.pageToken = Split(first.paging.next, '=').at(1)}).Data();
  EXPECT_EQ(first.data.size(), 15u);
  // The first page has 15 songs and the second the rest, so together they must reach the total,
  // and no further page is offered.
  EXPECT_EQ(int(first.data.size() + second.data.size()), first.total);
  EXPECT_EQ(second.paging.next, "");

  const auto artists = Await(sdk->OnResponse_SearchArtist, [&] { sdk->SearchArtist("beethoven", "", {}, {}); });
  EXPECT_THAT(artists.Data().data, ElementsAre(testing::Field(&Artist::name, testing::HasSubstr("Beethoven"))));
  // No limit was passed, and the request carries 50.
  EXPECT_EQ(Url::Parse(server.Requests("/v3/artists").at(0).url).query,
            "keyword=beethoven&language=" + sdk->Locale() + "&limit=50");
}

TEST_F(Journey, DownloadsBothFilesOfASongSideBySideAndKeepsThemForTheNextStart) {
  LogIn();
  const SongData listed = Search({.playlist = kPopular}).Data().data.at(0);
  const SingleSongResponse song = GetSong(listed.id).Data();
  EXPECT_EQ(song.duration, std::to_string(listed.duration));

  std::map<std::string, DownloadInfo> files;
  float progress = 0;
  for (const Content& content : song.ContentList()) {
    // Both downloads start before the host takes a step, so they run side by side. The slot is
    // copied into the callback, which runs after the loop has ended, while the map and the
    // progress are shared by reference.
    sdk->DownloadContent(content.slot_id, song.id, {},
                         Unowned([&, slot = content.slot_id](const DownloadInfo& file) { files[slot] = file; }),
                         Unowned([&](float value) { progress = value; }));
  }
  ASSERT_TRUE(host->StepUntil([&] { return files.size() == 2; }));
  EXPECT_EQ(progress, 1);

  // Starts the SDK again on the same folder, so the files below can come from the disk alone.
  Start();
  LogIn();
  for (const Content& content : song.ContentList()) {
    const DownloadInfo& file = files[content.slot_id];
    EXPECT_EQ(file.Url, server.Url("/media/" + content.content_url));
    // Compared inside EXPECT_TRUE to keep binary content out of a failure message.
    EXPECT_TRUE(AsText(file.Bytes) == Assets::Read("server/media/" + content.content_url));
    const DownloadInfo again = Download(content.slot_id, song.id).Data();
    EXPECT_EQ(again.Url, "LocalCache - NA");
    EXPECT_TRUE(again.Bytes == file.Bytes);
  }
  // Still the two requests from before the restart, so the repeated downloads did not reach the
  // server.
  EXPECT_EQ(server.Requests("/media/*").size(), 2u);
}

}  // namespace
}  // namespace tessaly::content_sdk
