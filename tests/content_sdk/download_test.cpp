// Getting a song's files, through either downloader.
#include "content_sdk/download/downloader_async.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/storage/caches.h"
#include "content_sdk/storage/file_service.h"
#include "platform/data/assets.h"
#include "platform/storage/files.h"
#include "platform/web/web.h"
#include "sdk_fixture.h"

namespace tessaly::content_sdk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A failure yields its message in place of the text, so a failed comparison shows the reason.
std::string TextOf(const SdkResponse<DownloadInfo>& answer) {
  return answer.IsSuccess() ? std::string(AsText(answer.Data().Bytes)) : answer.ErrorMessage();
}

class Downloading : public SdkTest {
 protected:
  Downloading() {
    LogIn();
    ServeSong("s", "a/song.mp3");
  }
};

/// The parameter chooses the engine downloader.
class EitherDownloader : public Downloading, public testing::WithParamInterface<bool> {
 protected:
  EitherDownloader() { sdk->SetUseEngineDownloader(GetParam()); }
  // The engine downloader asks the backup link three times, the other one twice.
  size_t BackupTries() const { return GetParam() ? 3 : 2; }
};
INSTANTIATE_TEST_SUITE_P(, EitherDownloader, testing::Bool());

TEST_P(EitherDownloader, AFailingCdnUsesUpBothLinksAndLeavesNoFile) {
  // The main link breaks off after three bytes on each try. Both links have to be used up before
  // the download fails, and the error names the status of the last one.
  server.On("/media/*").CutAfter(3, "a whole song");
  server.On("/backup/*").Status(503);
  const auto answer = Download("mp3", "s");
  EXPECT_EQ(answer.ResultCode(), ResultCode::DownloadFailure);
  EXPECT_THAT(answer.ErrorMessage(), HasSubstr("503"));
  EXPECT_EQ(server.Requests("/media/a/song.mp3").size(), 3u);
  EXPECT_EQ(server.Requests("/backup/a/song.mp3").size(), BackupTries());
  EXPECT_EQ(server.Requests("/backup/*").at(0).headers.Get("Cookie"), "bundleID=com.velmora.tessalykeys");
  // The three bytes that came must not remain as a file.
  EXPECT_THAT(ContentFiles(), ElementsAre());
  EXPECT_EQ(At(Events("lumo_get_content_result").at(0), "result"), "lumo_result_fail");
  EXPECT_EQ(Scene::Root().ChildCount(), 1);
}

TEST_P(EitherDownloader, ASilentCdnIsLeftAfterFifteenSecondsATryEvenAcrossASceneLoadAndAPause) {
  // The main link never answers, and the backup fails once before it delivers. The scene load and
  // the pause fall into the first try.
  server.On("/media/*").Silence();
  server.On("/backup/*").Status(500).Text("music");
  sdk->GameService().SetSamplingValue(CallFamily::Content, 1);
  const auto answer = Await(
      sdk->OnResponse_DownloadContent,
      [&] {
        sdk->DownloadContent("mp3", "s", {}, {});
        host->Advance(1);
        Scene::Load("Gallery");
        Engine::Current().SetPaused(true);
        host->Stall(10);
        Engine::Current().SetPaused(false);
      },
      60);
  EXPECT_EQ(TextOf(answer), "music");
  EXPECT_EQ(answer.Data().Url, server.Url("/backup/a/song.mp3"));
  // Three silent tries of 15 s make 45,000 ms. The 10 s stalled during the pause are not counted,
  // which leaves 35,000.
  EXPECT_NEAR(answer.Data().DownloadedTime, 3 * 15'000 - 10'000, 300);
  EXPECT_EQ(At(Events("lumo_download_content_success").at(0), "retry_time"), "2");
  EXPECT_TRUE(Spans("lumo_download_content").at(0).contains("app.resume_engine_time_ms"));
}

TEST_P(EitherDownloader, AStalledTransferIsCutAtTheWholeFileLimit) {
  // Six of ten characters arrive before the stall. The second try starts afresh, so the result is
  // "again" and not "012345again".
  server.On("/media/*").StallAfter(6, "0123456789").Text("again");
  const auto answer = Download("mp3", "s", 80);
  EXPECT_EQ(TextOf(answer), "again");
  // The limit for a whole file differs: 67.5 s with the engine downloader, 45 s with the other.
  // The 80 s allowed above leave room for both.
  EXPECT_NEAR(answer.Data().DownloadedTime, GetParam() ? 67'500 : 45'000, 300);
}

TEST_F(Downloading, ADownloaderUsesItsOwnHeadersAndBudgetAndFallsSilentOnceDisposed) {
  // Five replies in order: the first downloader takes three failures and the success, and the
  // disposed one gets the stalled transfer.
  server.On("/file").Status(500).Status(500).Status(500).Text("fourth").StallAfter(2, "never whole");
  int retries = 0;
  const Answer<std::optional<Bytes>> content;
  DownloaderAsync patient;
  patient.SetRetry(3)
      .SetHeader("x-tags", std::vector<std::string>{"a", "b"})
      .OnRetryDownload(Unowned([&] { ++retries; }))
      .OnDownloadSuccess(Unowned([&](const std::string& path, const std::string&, int) {
        FileService::ReadBytesAsync(path, content.Receiver<std::optional<Bytes>>());
      }))
      .DownloadFileAsyncWithRetry(server.Url("/file"), "kept");
  ASSERT_TRUE(host->StepUntil([&] { return content.IsDone(); }));
  EXPECT_EQ(AsText(content->value()), "fourth");
  // The budget counts retries and not tries, so three retries mean four requests.
  EXPECT_EQ(retries, 3);
  EXPECT_EQ(server.Requests("/file").back().headers.Get("x-tags"), "a,b");

  DownloaderAsync disposed;
  // Any report of failure after Dispose fails the test.
  disposed.OnDownloadFailure([](const std::string& error) { ADD_FAILURE() << error; })
      .DownloadFileAsyncWithRetry(server.Url("/file"), "dropped");
  host->Advance(1);
  disposed.Dispose();
  host->Advance(50);
  // Four requests of the first downloader and one of the second: Dispose also stops the retries.
  EXPECT_EQ(server.Requests("/file").size(), 5u);
  EXPECT_FALSE(FileExists(folder.Path() / "dropped"));
}

TEST_F(Downloading, ADownloadKilledHalfWayIsFetchedAgain) {
  server.On("/media/*").StallAfter(20'000, std::string(40'000, 'x')).Text("whole");
  sdk->DownloadContent("mp3", "s", {}, {});
  host->Advance(1);
  // What a kill leaves behind is what lies on the disk at that moment.
  const test::TempFolder atTheKill;
  constexpr auto kAll = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  // The unfinished download must already lie on the disk, or the copy would prove nothing.
  ASSERT_EQ(ContentFiles().size(), 1u);
  std::filesystem::copy(folder.Path(), atTheKill.Path(), kAll);
  // Taking the host down in good order may tidy up files, which a kill would not. The copy is
  // therefore made before and put back after.
  host.reset();
  std::filesystem::copy(atTheKill.Path(), folder.Path(), kAll);

  Start();
  LogIn();
  EXPECT_EQ(TextOf(Download("mp3", "s")), "whole");
  // The remains of the first attempt are gone, and just the whole file is left.
  EXPECT_THAT(ContentFiles(), ElementsAre(testing::EndsWith("song.mp3")));
}

TEST_F(Downloading, EverySongAndVersionHasAFileOfItsOwn) {
  ServeSong("t", "b/song.mp3");
  // The body repeats the path of the request, so the text tells which link a file came from.
  server.On("/media/*").Handle([](const HttpRequest& request) { return HttpReply{.body = request.Path()}; });
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(TextOf(Download("mp3", "s")), "/media/a/song.mp3");
    EXPECT_EQ(TextOf(Download("mp3", "t")), "/media/b/song.mp3");
  }
  // Two rounds for two songs, yet two requests: the second round is served from what was kept,
  // song details included.
  EXPECT_EQ(server.Requests("/media/*").size(), 2u);
  EXPECT_EQ(server.Requests("/v3/song/*").size(), 2u);

  // The same song now names another link. After a restart its old file must not be taken for the
  // new version.
  ServeSong("s", "v2/song.mp3");
  Start();
  LogIn();
  EXPECT_EQ(TextOf(Download("mp3", "s")), "/media/v2/song.mp3");
}

TEST_F(Downloading, HostileNamesTouchNothingOutsideTheContentFolder) {
  const auto profile = folder.Write("playerprofile", "saved game");
  // The stored map points song s at a file outside the content folder. Following it would return
  // the saved game in place of the download.
  folder.Write(CacheSongService::CACHE_FILE_NAME, R"({"s": {"mp3": "../playerprofile"}})");
  Start();
  LogIn();
  server.On("/media/*").Text("evil");
  EXPECT_EQ(TextOf(Download("mp3", "s")), "evil");

  int number = 0;
  for (const char* url : {"playerprofile", "x/../playerprofile", "..\\playerprofile", "a\r\nb.mp3"}) {
    // Both outcomes are tried, because a failed download could also touch a file outside the
    // folder when it cleans up.
    for (const int status : {500, 200}) {
      const std::string id = std::to_string(++number);
      ServeSong(id, url);
      server.On("/media/*").Status(status, "evil");
      const auto answer = Download("mp3", id);
      ASSERT_EQ(answer.IsSuccess(), status == 200) << url;
      if (!answer.IsSuccess()) continue;
      EXPECT_EQ(std::filesystem::path(answer.Data().LocalPath).parent_path(), CacheSongService::ContentFolder());
    }
  }
  EXPECT_EQ(ReadTextFile(profile), "saved game");
  // The pattern allows no slash, backslash or line break, so no part of a hostile link survives as
  // a path.
  EXPECT_THAT(ContentFiles(), testing::Each(testing::MatchesRegex("[-_.0-9a-z]+")));
  EXPECT_EQ(TextOf(Download("mp3", "../s")), "Invalid song id or slot id");
  EXPECT_EQ(TextOf(Download("x\\y", "s")), "Invalid song id or slot id");
}

TEST_F(Downloading, AnEmbeddedFileComesFirstUnlessTheLicenceForbidsLocalCopies) {
  const test::TempFolder shipped;
  for (const std::string id : {"s", "t"}) shipped.Write("streaming/EmbeddedMusicFiles/" + id + "&mp3.raw", "shipped");
  Assets::AddFolder(shipped.Path());
  // The last argument marks song t as one that may not be kept locally, so its shipped file is
  // passed over.
  ServeSong("t", "t.mp3", true);
  server.On("/media/*").Text("streamed");
  EXPECT_EQ(Download("mp3", "s").Data().Url, "Embed File");
  EXPECT_EQ(TextOf(Download("mp3", "t")), "streamed");

  Web::SetOffline(true);
  // Offline, the shipped file still serves song s, while t is refused because of its licence and
  // not for want of a connection.
  EXPECT_EQ(TextOf(Download("mp3", "s")), "shipped");
  EXPECT_EQ(Download("mp3", "t").ResultCode(), ResultCode::LicenseOfflineRestriction);
  EXPECT_EQ(TextOf(Download("mp3", "unknown")), "Get song data failed");
  EXPECT_EQ(TextOf(Download("midi", "s")), "Content Url is empty. slotId : midi, songId: s , songName: Tune");
}

TEST_F(Downloading, TheFortiethSongDetailDropsTheTenOldest) {
  for (int id = 1; id <= 40; ++id) {
    // The link is empty, as this test counts just the requests for song details.
    ServeSong(std::to_string(id), "");
    Download("mp3", std::to_string(id));
  }
  Download("mp3", "11");
  // Storing the fortieth detail drops 1 to 10, so 11 is still there and needs no request. Song 10
  // then makes the 41st.
  EXPECT_EQ(server.Requests("/v3/song/*").size(), 40u);
  Download("mp3", "10");
  EXPECT_EQ(server.Requests("/v3/song/*").size(), 41u);
}

TEST_F(Downloading, SavesInQuickSuccessionAllReachTheDiskAndDamagedFilesReadAsEmpty) {
  folder.Write(CacheSongService::CACHE_FILE_NAME, "{broken");
  CacheSongService files;
  EXPECT_TRUE(log.Saw("Load SongIdLocalPathMap got problem "));
  // Fifty saves without a step between them, so they are all pending together. None may overwrite
  // a later one with an older state.
  for (int slot = 0; slot < 50; ++slot) files.UpdateSongIdSlotIdLocalName("s", std::to_string(slot), "name");
  CacheSongParamConfigService().SetSongParamConfig({{{.id = "s"}}});
  host->Step();
  // A new object has to load the map from the disk, so this checks the file and not the memory of
  // the first one.
  EXPECT_EQ(CacheSongService().DictionarySongIdSlotIdLocalName().at("s").size(), 50u);
  EXPECT_EQ(CacheSongParamConfigService().GetSongParamConfig()->configs.at(0).id, "s");

  const Answer<std::optional<std::string>> text;
  const Answer<std::string> problem;
  // UTF-16 with its byte order mark, and a surrogate pair for the second character. The length is
  // given because the text contains a zero byte, at which a plain literal would end.
  const auto path = folder.Write("wide", std::string("\xFF\xFE\xE9\x00\x3C\xD8\xB5\xDF", 8));
  FileService::WriteAsync(path, "", true, problem.Receiver());
  FileService::ReadTextAsync(path, text.Receiver<std::optional<std::string>>());
  host->Step();
  // The write reports a problem and must leave the file as it was, since the read after it still
  // finds the text.
  EXPECT_NE(*problem, "");
  EXPECT_EQ(*text, "é🎵");
}

}  // namespace
}  // namespace tessaly::content_sdk
