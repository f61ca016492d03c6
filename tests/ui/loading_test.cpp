/*
 * Checks how pictures come from the built-in resources, a server and the data folder, and how
 * often they are really loaded. Answers arrive through callbacks that append to `pictures`, so a
 * test can check their order and, by comparing pointers, whether two requests got the same object.
 * The fixture is itself an Object because it owns those callbacks. Downloads and uncached
 * resources need frames to answer; cached ones answer inside the call.
 */
#include "support/engine_test.h"
#include "support/test_server.h"
#include "ui/loading/image_factory.h"
#include "ui/loading/resource_factory.h"

namespace tessaly::ui {
namespace {

using Picture = ImageFactory::Picture;

class Loading : public test::EngineTest, public Object {
 protected:
  // The side tells the replies apart, since a test can read it back as the width of the picture.
  static std::string Png(int side) { return Bitmap(side, side).EncodePng(); }
  ImageFactory::PictureCallback Collect() {
    return {this, [this](const Picture& picture) { pictures.push_back(picture); }};
  }

  ImageFactory& images = *ImageFactory::Instance();
  std::vector<Picture> pictures;
};

TEST_F(Loading, TheCacheDropsItsOldestPathHoweverOftenItWasUsed) {
  const Picture coin = ResourceFactory::Load<Sprite>("Shared/coin");
  EXPECT_EQ(ResourceFactory::Load<Sprite>("Shared/nothing"), nullptr);
  // With the coin these make 20 entries, and the failed load adds none. The coin came first and so
  // is the oldest.
  for (int i = 0; i < 19; ++i) ResourceFactory::Cache(std::to_string(i), coin);
  // The path is cached as a sprite, so asking for it as another type throws.
  EXPECT_THROW(ResourceFactory::Load<Node>("Shared/coin"), Error);

  const Picture star = Sprite::Load("Shared/star");
  // Without the last argument a path that is already cached keeps its old value; with true it is
  // replaced.
  ResourceFactory::Cache("Shared/coin", star);
  EXPECT_EQ(ResourceFactory::Load<Sprite>("Shared/coin"), coin);
  ResourceFactory::Cache("Shared/coin", star, true);
  EXPECT_EQ(ResourceFactory::Load<Sprite>("Shared/coin"), star);

  // The 21st entry pushes out the coin. Neither the loads nor the replacement just before made it
  // any younger.
  ResourceFactory::Cache("newest", coin);
  EXPECT_FALSE(ResourceFactory::IsCached("Shared/coin"));
  EXPECT_TRUE(ResourceFactory::IsCached("0"));
}

TEST_F(Loading, ALoadAnswersLaterUnlessItIsCached) {
  const Callback<Picture> collect{this, [this](Picture picture) { pictures.push_back(picture); }};
  ResourceFactory::LoadAsync<Sprite>("Shared/coin", collect);
  ResourceFactory::LoadAsync<Sprite>("Shared/nothing", collect);
  EXPECT_TRUE(pictures.empty());
  host.Step(2);
  // This one is cached by now and answers at once, as no frame runs before the check. The missing
  // resource has answered with null in its turn.
  ResourceFactory::LoadAsync<Sprite>("Shared/coin", collect);
  const Picture coin = Sprite::Load("Shared/coin");
  EXPECT_THAT(pictures, testing::ElementsAre(coin, nullptr, coin));
  EXPECT_FALSE(Scene::Find("AsyncResourceLoader"));
}

TEST_F(Loading, RequestsForOneAddressShareOneDownload) {
  test::TestServer server;
  server.On("/a").Text(Png(6));
  const std::string url = server.Url("/a");
  images.LoadSprite(url);
  images.LoadSprite(url, Collect());
  images.LoadSprite(url, Collect());
  images.LoadTexture(url, Collect());
  host.Step(2);
  // The first four requests wait for one download. These two are answered without another frame:
  // the sprite is a new object, while the texture is the one that pictures[0] already holds.
  images.LoadSprite(url, Collect());
  images.LoadTexture(url, Collect());

  ASSERT_EQ(pictures.size(), 5u);
  EXPECT_EQ(pictures[0], pictures[4]);
  EXPECT_EQ(pictures[1], pictures[2]);
  EXPECT_NE(pictures[2], pictures[3]);
  EXPECT_EQ(pictures[3]->PixelSize().x, 6);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Loading, DownloadsThatEndInOneFrameAnswerInTheOrderInWhichTheyWereAskedFor) {
  test::TestServer server;
  server.On("/b").Text(Png(2));
  server.On("/a").Text(Png(3));
  images.LoadSprite(server.Url("/b"), Collect());
  images.LoadTexture(server.Url("/a"), Collect());
  // It joins the download that /b already has, so both its callbacks run together, before the
  // answer of /a, which was asked for in between.
  images.LoadSprite(server.Url("/b"), Collect());
  host.Step(2);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->PixelSize().x, 2);
  EXPECT_EQ(pictures[1], pictures[0]);
  EXPECT_EQ(pictures[2]->PixelSize().x, 3);
}

TEST_F(Loading, AnAnswerWithNoPictureGivesNoneAndMayBeAskedForAgainFromItsCallback) {
  test::TestServer server;
  // The content decides, not the status: an error text and a plain text give no picture, but a PNG
  // sent with 404 does.
  server.On("/a").Status(500, "oops").Text("no picture").Status(404, Png(6));
  ImageFactory::PictureCallback retry;
  retry = {this, [&](const Picture& picture) {
             pictures.push_back(picture);
             // The retry is asked for while the failed download is still answering. It has to
             // start a new download and not join the finished one. The lambda holds `retry` by
             // reference because it is assigned only after its declaration.
             if (!picture) images.LoadSprite(server.Url("/a"), retry);
           }};
  images.LoadSprite(server.Url("/a"), retry);
  host.Step(6);
  EXPECT_THAT(pictures, testing::ElementsAre(nullptr, nullptr, testing::NotNull()));
}

TEST_F(Loading, ALocalPictureIsAFileOfTheDataFolderOrABuiltInSprite) {
  folder.Write("avatars/me.png", Png(4));
  // This file has the name of a built-in sprite but holds no picture. The file takes precedence,
  // so the load fails instead of falling back to the sprite.
  folder.Write("Shared/star.png", "0123456789");
  const test::TempFolder outside;
  const std::string escape = std::filesystem::relative(outside.Write("secret.png", Png(9)), folder.Path());

  const Picture mine = images.LoadLocalSprite("avatars/me.png", Collect());
  ASSERT_TRUE(mine);
  // Each call answers twice, through its return value and its callback, and the second call gives
  // the same object again.
  EXPECT_EQ(images.LoadLocalSprite("avatars/me.png", Collect()), mine);
  EXPECT_EQ(pictures.size(), 2u);
  // No such file exists in the folder, so the name without its extension is looked up among the
  // built-in sprites.
  EXPECT_EQ(images.LoadLocalSprite("Shared/coin.png"), Sprite::Load("Shared/coin"));

  // A broken file, a path without a name and a path that leads out of the data folder fail alike,
  // even though a valid picture lies at the last one.
  for (const std::string& path : {std::string("Shared/star.png"), std::string(".png"), escape}) {
    std::string failure;
    EXPECT_EQ(images.LoadLocalSprite(path, {}, {this, [&](const std::string& text) { failure = text; }}), nullptr);
    EXPECT_EQ(failure, "Could not load local file: " + path);
  }
}

}  // namespace
}  // namespace tessaly::ui
