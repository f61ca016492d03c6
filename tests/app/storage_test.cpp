// A data folder that the game cannot write: the game still opens, and says so where a player sees it.
#include "platform/storage/disk_faults.h"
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

TEST(Storage, AFolderThatTakesNoNewFileOpensTheGameWithTheStorageDialogOnce) {
  const test::TempFolder folder;
  // As a folder at mode 555 is for all but root: its files can be written, but no file can be made in it.
  std::optional<DiskFaults> noNewFile(std::in_place, [&](FileStep step, const fs::path& path) {
    return step == FileStep::Create && path.parent_path() == folder.Path() ? EACCES : 0;
  });
  test::Game game("", folder.Path());
  game.Start();
  // The start finds it, before any save has been refused.
  EXPECT_THAT(Engine::Current().StorageProblem(), testing::HasSubstr("Cannot write to the data folder"));
  EXPECT_TRUE(game.ui.WaitFor("Storage is full"));
  EXPECT_TRUE(game.log.Saw("Cannot write to the data folder"));
  game.host.PressKey(Key::Back);
  game.host.Advance(1);
  EXPECT_FALSE(game.ui.Sees("Storage is full"));
  // The saves that are tried again every minute are refused again, and are not told again.
  game.host.Advance(61);
  EXPECT_FALSE(game.ui.Sees("Storage is full"));
  EXPECT_GT(game.log.TakeErrors("Cannot write: "), 0);
  noNewFile.reset();  // So that the saves at the end go through.
}

}  // namespace
}  // namespace tessaly
