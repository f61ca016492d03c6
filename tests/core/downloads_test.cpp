/*
 * Runs the three download services against a local test server and a temporary data folder. Each
 * test scripts the server's answers in order, starts a download and steps the host until a
 * callback has stored the outcome. Because successive answers differ, the text that comes back
 * shows whether a request was made or a kept copy was used. Restarting the host on the same folder
 * separates what is on disk from what is only in memory.
 */
#include "core/files/file_utilities.h"
#include "core/net/asset_downloader.h"
#include "core/net/download_file_util.h"
#include "core/net/resource_loader_manager.h"
#include "platform/data/assets.h"
#include "platform/storage/disk_faults.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace tessaly::core {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Width and height differ on purpose: the sprites below measure 200 by 200, so the height of 301
// is not simply taken over.
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="301"/>)";

class Downloads : public testing::Test {
 protected:
  // emplace destroys the running host before it builds the next one, so only what was written to
  // the folder carries over.
  void Restart() { host.emplace(LaunchOptions{folder.Path(), ""}); }

  /// The body, or "failed: " and the message.
  template <class Start>
  std::string Outcome(Start start) {
    // Both callbacks write to this local by reference, so the host has to be stepped here, before
    // the function returns. If neither is called by the time StepUntil gives up, the result is "no
    // answer".
    std::optional<std::string> outcome;
    start(AssetDownloader::Fail(&log, [&](const std::string& error) { outcome = "failed: " + error; }),
          AssetDownloader::Finished(&log, [&](const WebRequest& request) { outcome = request.Text(); }));
    host->StepUntil([&] { return outcome.has_value(); });
    return outcome.value_or("no answer");
  }

  std::string Cached(const char* path, int version) {
    return Outcome([&](auto fail, auto finished) {
      AssetDownloader::Instance()->DownloadAndCacheAsset(server.Url(path), version, {}, fail, finished, 2);
    });
  }

  std::string Retried(const char* path, float timeout, bool cache) {
    std::optional<std::string> outcome;
    const auto take = [&](const WebRequest* request) {
      // A null request means that no answer came at all. An HTTP error still arrives as a request,
      // with its status in Error().
      outcome = request ? request->Error() + request->Text() : "none";
    };
    DownloadFileUtil::Instance()->OnDownloadFile(server.Url(path), {&log, take}, {}, timeout, cache, 2);
    host->StepUntil([&] { return outcome.has_value(); });
    return outcome.value_or("no answer");
  }

  test::TempFolder folder;
  test::LogWatch log;
  test::TestServer server;
  // Declared last because its initializer needs the folder's path, and so that the host is
  // destroyed before the server, the log and the folder it uses.
  std::optional<HeadlessHost> host{std::in_place, LaunchOptions{folder.Path(), ""}};
};

TEST_F(Downloads, ACachedVersionIsNotFetchedAgainAfterARestart) {
  // Both addresses end in "song", so a cache that went by the last part of the path would mix them
  // up.
  server.On("/a/song").Text("first").Text("second").Text("third");
  server.On("/b/song").Text("other");
  EXPECT_EQ(Cached("/a/song", 2), "first");
  EXPECT_EQ(Cached("/b/song", 2), "other");
  Restart();
  EXPECT_EQ(Cached("/a/song", 2), "first");
  EXPECT_EQ(server.Requests("/a/song").size(), 1u);
  // Version 1 is lower than the kept 2 and is fetched all the same: the version has to be equal,
  // not merely recent enough.
  EXPECT_EQ(Cached("/a/song", 1), "second");
  // The removal must reach the disk as well, since the restart that follows would otherwise bring
  // the entry back and "third" would never be requested.
  AssetDownloader::Instance()->RemoveAsset(server.Url("/a/song"));
  Restart();
  EXPECT_EQ(Cached("/a/song", 1), "third");
  // The list of kept files is stored encoded under this name. Either address may come first, hence
  // version 1 or 2, and the local file name is a number that may be negative.
  EXPECT_THAT(FileUtilities::DecodeData(FileUtilities::LoadText("4823754324275785482736").value()),
              testing::MatchesRegex(R"(\{"assets":\{"http[^"]*":\{"url":"http[^"]*","localPath":"[^"]*/[-0-9]+",)"
                                    R"("version":[12],"dateCreated":"2025-[^"]*\.[0-9]{7}Z"\}.*)"));
}

TEST_F(Downloads, AFullDiskOrADamagedListStillDeliversTheFile) {
  server.On("/song").Text("first").Text("second").Text("third");
  // Decodes properly but is not valid JSON, so the failure comes from parsing the list and not
  // from the cipher.
  folder.Write("4823754324275785482736", FileUtilities::EncodeData("{cut"));
  int told = 0;
  FileUtilities::StorageFull().Add(&log, [&] { ++told; });
  {
    const DiskFaults full = DiskFaults::FullDisk();
    EXPECT_EQ(Cached("/song", 1), "first");
  }
  EXPECT_EQ(told, 0) << "a failed write is only logged";
  EXPECT_EQ(log.TakeErrors("Cannot write: "), 2);
  {
    const DiskFaults full = DiskFaults::FullDiskNoFolder();
    EXPECT_EQ(Cached("/song", 1), "second");
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(log.TakeErrors("Error: "), 1);
  EXPECT_EQ(log.TakeErrors("Cannot write: "), 1);
  // Neither earlier attempt could leave a usable copy, so the same version goes to the server a
  // third time.
  EXPECT_EQ(Cached("/song", 1), "third");
}

TEST_F(Downloads, StallsAndErrorsEndInTheFailureCallback) {
  server.On("/stall").StallAfter(10, std::string(100, 'x'));
  EXPECT_EQ(Cached("/stall", 1), "failed: Request timed out");
  // Cached passes 2 as its last argument, and the stalled request ends about 2.2 seconds into the
  // run.
  EXPECT_NEAR(Time::Real(), 2.2, 0.2);
  EXPECT_EQ(Cached("/absent", 1), "failed: HTTP/1.1 404 Not Found");
  // DownloadAsset adds the address on a second line of the message, which the caching variant
  // above does not do.
  EXPECT_THAT(Outcome([&](auto fail, auto finished) {
                AssetDownloader::Instance()->DownloadAsset(server.Url("/absent"), {}, fail, finished, 2);
              }),
              HasSubstr("Not Found\nurl: http://"));
}

TEST_F(Downloads, BundleAddressesAreEscaped) {
  server.On("/my*").Text("bundle");
  // Nothing has been kept for this address yet, and the deletion is logged nevertheless.
  AssetDownloader::Instance()->DeleteCachedAsset(server.Url("/my song"), 1);
  EXPECT_EQ(Outcome([&](auto fail, auto finished) {
              AssetDownloader::Instance()->DownloadAndCacheAssetBundle(server.Url("/my song"), 1, {}, fail, finished,
                                                                       2);
            }),
            "bundle");
  EXPECT_TRUE(log.Saw("Deleted : "));
}

TEST_F(Downloads, OnlyStallsAreRetriedAndOnlySuccessesAreCached) {
  server.On("/silent").Silence();
  EXPECT_EQ(Retried("/silent", -2, true), "none");
  // Two retries make three attempts, and with the timeout of -2 each lasts ten frames, so the
  // count is 30.
  EXPECT_EQ(Time::FrameCount(), 3 * 10);
  EXPECT_EQ(server.Requests("/silent").size(), 3u);

  server.On("/table").Status(500).Text("rows").Text("newer rows");
  // An error status is an answer, so it is handed over without a retry. It is not kept either, or
  // the next call would return it again instead of "rows".
  EXPECT_THAT(Retried("/table", 10, true), StartsWith("HTTP/1.1 500"));
  EXPECT_EQ(Retried("/table", 10, true), "rows");
  // Passing false for cache does not bypass a copy that is already kept; otherwise "newer rows"
  // would come back.
  EXPECT_EQ(Retried("/table", 10, false), "rows");
}

TEST_F(Downloads, EveryoneWhoWaitsForASpriteGetsItAlsoAfterAFailure) {
  server.On("/face").Status(404).Text("no picture").Text(kPicture);
  std::vector<std::shared_ptr<Sprite>> got;
  const auto ask = [&] {
    ResourceLoaderManager::Instance()->DownloadSprite(server.Url("/face"), {&log, [&](auto s) { got.push_back(s); }});
  };
  // Each round asks twice but costs one request. The 404 and the unreadable body call nobody back
  // and must not block the next round; the third round serves both callers.
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_TRUE(got.empty());
    ask();
    ask();
    host->Step(3);
  }
  // The last call is answered without another step or request, even after RemoveTexture, and gets
  // the very same sprite as the others.
  ResourceLoaderManager::Instance()->RemoveTexture(server.Url("/face"));
  ask();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_THAT(got, testing::Each(got[0]));
  EXPECT_EQ(got[0]->PixelSize(), Vec2(200, 200));
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(Downloads, AnAnswerThatIsNoPictureGivesNoneAndIsNotKept) {
  // The first body arrives with a good status but is no picture. If it were kept, the second call
  // could never reach the real one.
  server.On("/face").Text("sign in to the hotel network").Text(kPicture).Text("sign in again");
  std::vector<std::shared_ptr<Sprite>> got;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ResourceLoaderManager::Instance()->DownloadSprite(server.Url("/face"), {&log, [&](auto s) { got.push_back(s); }});
    host->Step(3);
  }
  ASSERT_EQ(got.size(), 1u) << "the second call fetched the address again";
  EXPECT_EQ(got[0]->PixelSize(), Vec2(200, 200));

  std::vector<bool> textures;
  bool gaveUp = false;
  // The query makes this a new address, so the sprite kept for /face does not answer and the
  // server's third text is used. The callback gets an empty texture, and that counts as an answer,
  // not as a reason to retry.
  ResourceLoaderManager::Instance()->DownLoadTexture(server.Url("/face?2"),
                                                     {&log, [&](auto t) { textures.push_back(bool(t)); }},
                                                     {&log, [&] { gaveUp = true; }}, true, 2);
  host->Step(3);
  EXPECT_EQ(textures, std::vector{false}) << "an answer is handed over, picture or not";
  EXPECT_FALSE(gaveUp || log.Saw("retry: "));
}

TEST_F(Downloads, ADownloadStartedJustBeforeASceneLoadStillAnswers) {
  folder.Write("assets/scenes/Plain.xml", "<Scene/>");
  Assets::AddFolder(folder.Path() / "assets");
  server.On("/version").Text("7");
  std::optional<std::string> got;
  DownloadFileUtil::Instance()->OnDownloadFile(
      server.Url("/version"), {&log, [&](const WebRequest* request) { got = request ? request->Text() : "none"; }}, {},
      10, false, 0);
  // The load comes before any frame has been stepped, so the request is still under way when the
  // old scene is torn down.
  Scene::LoadNow("Plain");
  host->StepUntil([&] { return got.has_value(); });
  EXPECT_EQ(got, "7");
}

TEST_F(Downloads, ATextureIsRetriedAfterItsWaitAndThenGivenUp) {
  bool gaveUp = false;
  ResourceLoaderManager::Instance()->DownLoadTexture(server.Url("/x"), {}, {&log, [&] { gaveUp = true; }}, true, 2, 3);
  ASSERT_TRUE(host->StepUntil([&] { return gaveUp; }));
  // Two retries mean three attempts, and 9 seconds is three times the wait of 3, so the wait also
  // applies to the last attempt before giving up.
  EXPECT_NEAR(Time::Real(), 9, 0.3);
  EXPECT_EQ(log.TakeErrors("retry: 1") + log.TakeErrors("retry: 0"), 2);
}

}  // namespace
}  // namespace tessaly::core
