// A data folder that the game cannot write: the game still opens, and says so where a player sees it.
#include "platform/storage/files.h"
#include "support/game/game.h"
#include "support/screenshot.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(Storage, ALogThatCannotBeWrittenOpensTheGameWithTheStorageDialog) {
  const struct {
    const char* what;
    const char* inTheWay;  ///< A file where the log's folder goes, or a folder where the log goes.
    bool isFolder;
  } cases[] = {{"logs-a-file", "logs", false}, {"log-a-folder", "logs/game.log", true}};
  for (const auto& given : cases) {
    const test::TempFolder folder;
    const fs::path inTheWay = folder.Path() / given.inTheWay;
    if (given.isFolder) {
      fs::create_directories(inTheWay / "inside");
    } else {
      folder.Write(given.inTheWay, "a player's own notes");
    }
    {
      test::Game game("", folder.Path());
      game.Start();
      EXPECT_TRUE(game.ui.WaitFor("Storage is full")) << given.what;
      test::Screenshot(game.host, fmt::format("storage-{}", given.what));
      EXPECT_TRUE(game.log.Saw("the log goes to standard error")) << given.what;
      game.log.TakeErrors();
    }
    if (given.isFolder) {
      EXPECT_TRUE(fs::exists(inTheWay / "inside")) << given.what;
    } else {
      EXPECT_EQ(ReadTextFile(inTheWay), "a player's own notes") << given.what;
    }
  }
}

}  // namespace
}  // namespace tessaly
