// tessaly-server: the game's servers over HTTP on loopback, for several players and for tests on the wire.
#include <fmt/core.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstring>

#include "backend/servers.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/storage/files.h"
#include "platform/web/listener.h"

namespace tessaly::app {
namespace {

struct Flags {
  int port = 8470;
  std::filesystem::path dataFolder;
  std::filesystem::path settingsFile;
};

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tessaly-server";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/tessaly-server";
}

std::string ReadSettings(const std::filesystem::path& file) {
  if (file.empty()) return {};
  const std::optional<std::string> text = ReadTextFile(file);
  if (!text) throw Error("Cannot read the settings file {}", file.string());
  return *text;
}

/// Kept so that a desktop's soft limit of descriptors, often 1,024, does not stall every client behind a thousand idle
/// ones (a server that stops serving): the hard limit is what the system allows this process.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  const rlim_t soft = limit.rlim_cur;
  limit.rlim_cur = limit.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    Log::Warning("The limit of open files stays at {}: {}", soft, std::strerror(errno));
  }
}

void Serve(const Flags& flags) {
  // Blocked before any thread starts, so that they reach only the wait below.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  // Kept so that the memory of large bodies goes back to the system when they end, rather than staying with the
  // process after a crowd of them (a server that stops serving): each has an allocation of its own.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  Settings::Load(ReadSettings(flags.settingsFile));
  std::filesystem::create_directories(flags.dataFolder / "logs");
  Log::Open(flags.dataFolder / "logs/server.log");
  RaiseDescriptorLimit();
  const backend::WireServers servers =
      backend::OpenWireServers(backend::ServerConfig::FromSettings(flags.dataFolder / "server"));
  const HttpListener listener(
      [&servers](const HttpRequest& request) {
        HttpReply reply = servers.handler(request);
        // Without the query, which may hold a token.
        Log::Info("{} {} {}", request.method, request.url.substr(0, request.url.find('?')), reply.status);
        return reply;
      },
      flags.port,
      {.bodyLimit = servers.maxBodyBytes, .refuseFromHead = servers.refuseFromHead, .isHeavy = servers.isHeavy});
  // The process id lets the one who started it stop this server alone, among others of the same user.
  fmt::print("Listening on {} (process {})\n", listener.Address(), getpid());
  std::fflush(stdout);

  int ending = 0;
  sigwait(&endings, &ending);
}

}  // namespace
}  // namespace tessaly::app

int main(int count, char** arguments) {
  tessaly::app::Flags flags{.dataFolder = tessaly::app::DefaultDataFolder()};
  CLI::App parser("The servers of Tessaly Keys. A game uses them when its setting \"server\" is the address printed.");
  parser.add_option("--port", flags.port, "Port on 127.0.0.1; 0 takes a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  parser.add_option("--data-dir", flags.dataFolder, "Folder of the databases and the log")->capture_default_str();
  parser.add_option("--settings", flags.settingsFile, "JSON file that is merged over assets/settings.json");
  try {
    parser.parse(count, arguments);
    tessaly::app::Serve(flags);
    return 0;
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "tessaly-server: {}\n", failure.what());
    return 1;
  }
}
