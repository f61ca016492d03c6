/*
 * Runs the game program from a shell with bad options, bad settings or no display, and checks that
 * each run fails with a single line of output that names the cause.
 */
#include <algorithm>
#include <cstdlib>

#include "support/engine_test.h"
#include "support/virtual_display.h"

namespace tessaly {
namespace {

TEST(CommandLine, BadInputGivesOneClearLineAndAFailure) {
  const test::VirtualDisplay display;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // The graphics driver never frees its last few bytes.
  const test::TempFolder folder;
  // The object is cut off after its key, so it cannot be parsed.
  folder.Write("broken.json", "{\"server\": ");
  const struct {
    const char *environment, *flags, *message;
  } cases[] = {
      {"", "--fly", "--fly"},
      {"", "--settings missing.json", "missing.json"},
      {"", "--settings broken.json", "settings"},
      {"", "--data-dir broken.json/data", "data folder"},
      {"", "--scene Nowhere", "Nowhere"},
      {"-u DISPLAY", "", "no display"},
  };
  for (const auto& row : cases) {
    // `env -u DISPLAY` takes the variable away from the one run. The working folder and the data
    // home are the same, so `broken.json/data` lies beneath a plain file and cannot be created.
    const auto [status, output] =
        test::RunCommand(fmt::format("cd '{0}' && env {1} XDG_DATA_HOME='{0}' '{2}' {3} 2>&1", folder.Path().string(),
                                     row.environment, TESSALY_GAME_PROGRAM, row.flags));
    EXPECT_GT(status, 0) << row.flags;
    EXPECT_THAT(output, testing::HasSubstr(row.message));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
  }
  EXPECT_TRUE(exists(folder.Path() / "tessaly-keys/logs/game.log"));
}

}  // namespace
}  // namespace tessaly
