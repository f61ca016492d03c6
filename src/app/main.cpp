// The game's entry point. Its flags stand in for the device, and game code never sees them.
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/wiring.h"
#include "content_sdk/sample/common/sample_app.h"
#include "platform/base/error.h"
#include "platform/host/window_host.h"
#include "platform/scene/scene.h"
#include "platform/storage/files.h"

namespace tessaly::app {
namespace {

// Also names the data folder, so a change here makes the game look for its saves in another place.
constexpr char kProgram[] = "tessaly-keys";
constexpr int kFailure = 1, kBadUsage = 2;

struct Flags {
  // Empty until the flag is given; Play then picks the default, which depends on the scene.
  std::string dataFolder;
  std::string settingsFile;
  std::string scene = "Home";
};

/// The sample app has a folder of its own, since its "Clear cache" wipes every preference.
std::filesystem::path DefaultDataFolder(const std::string& scene) {
  const std::string name = kProgram + std::string(scene.starts_with(content_sdk::sample::kMainScene) ? "-sample" : "");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME comes next:
  // /home/me gives /home/me/.local/share/tessaly-keys.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return std::filesystem::path(data) / name;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share" / name;
  throw Error("There is no home folder to keep the game's data in; name one with --data-dir");
}

std::string ReadSettings(const std::string& path) {
  if (path.empty()) return "";
  const auto text = ReadFile(path);
  // No path means no changes to the settings, but a path that cannot be read stops the start.
  if (!text) throw Error("Cannot read the settings file {}", path);
  return std::string(AsText(*text));
}

void Play(const Flags& flags) {
  WindowHost host({flags.dataFolder.empty() ? DefaultDataFolder(flags.scene) : std::filesystem::path(flags.dataFolder),
                   ReadSettings(flags.settingsFile)});
  // Connected before the scene loads, so that events raised by the first scene already find their
  // handlers.
  Wire();
  Scene::LoadNow(flags.scene);
  host.Run();
}

int Refuse(const std::exception& error, int status) {
  fmt::print(stderr, "{}: {}\n", kProgram, error.what());
  return status;
}

int Main(int count, char** arguments) {
  Flags flags;
  CLI::App parser("Tessaly Keys, a four-column rhythm game", kProgram);
  parser.add_option("--data-dir", flags.dataFolder, "Where saves, caches and logs are kept")->type_name("DIR");
  parser.add_option("--settings", flags.settingsFile, "JSON to merge over assets/settings.json")->type_name("FILE");
  parser.add_option("--scene", flags.scene, "The first scene (default: Home)")->type_name("NAME");
  try {
    parser.parse(count, arguments);
    Play(flags);
    return EXIT_SUCCESS;
  } catch (const CLI::CallForHelp& help) {
    // In CLI11 a CallForHelp is also a ParseError, and that is a std::exception, so the handlers
    // go from narrowest to widest. In another order, asking for help would end as bad usage.
    return parser.exit(help);
  } catch (const CLI::ParseError& error) {
    return Refuse(error, kBadUsage);
  } catch (const std::exception& error) {
    return Refuse(error, kFailure);
  }
}

}  // namespace
}  // namespace tessaly::app

int main(int count, char** arguments) { return tessaly::app::Main(count, arguments); }
