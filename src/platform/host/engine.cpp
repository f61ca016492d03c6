#include "platform/host/engine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/host/input.h"
#include "platform/scene/stage.h"
#include "platform/storage/files.h"
#include "platform/time/random.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"

namespace tessaly {
namespace {

/// Two games on one folder would overwrite each other's saves. The lock ends with the process, however that ends. A
/// folder that is there but whose lock file cannot be made, as on a disk that has become read-only, is locked itself,
/// and `problem` says why it cannot be written; one that cannot even be made is refused.
int LockFolder(const std::filesystem::path& folder, std::string& problem) {
  std::error_code notMade;
  std::filesystem::create_directories(folder / "logs", notMade);
  int file = open((folder / "logs/.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (file < 0) {
    // A folder that could not be made says more than the file that is then missing from it.
    const std::string reason = errno == ENOENT && notMade ? notMade.message() : std::strerror(errno);
    file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) throw Error("Cannot write to the data folder {}: {}", folder.string(), reason);
    problem = fmt::format("Cannot write to the data folder {}: {}", folder.string(), reason);
  }
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    close(file);
    throw Error("The game is already running on the data folder {}", folder.string());
  }
  return file;
}

/// Why the folder takes no new file, or nothing when it does. Saves write a draft beside their file and rename it, so
/// a folder whose files can still be written may refuse every save.
std::string NewFileProblem(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".write-check";
  try {
    ReplaceFile(probe, std::string_view(), {.durable = false});
    RemoveFile(probe);
    return {};
  } catch (const FileError& error) {
    const std::string reason = error.code ? std::generic_category().message(error.code) : error.what();
    return fmt::format("Cannot write to the data folder {}: {}", folder.string(), reason);
  }
}

}  // namespace

Host& Host::Current() { return Engine::Current().GetHost(); }

const std::filesystem::path& DataFolder() { return Engine::Current().DataFolder(); }

Engine::Engine(Host& host, const LaunchOptions& options)
    : host(host), dataFolder(std::filesystem::absolute(options.dataFolder)) {
  if (current) throw Error("One process runs one engine at a time");
  Settings::Load(options.settings);
  folderLock = LockFolder(dataFolder, storageProblem);
  // Kept so that a folder that cannot be written opens the window and says so there, rather than stopping with a line
  // that a player who started the game from a menu never sees (a failure reported nowhere).
  bool logOpened = true;
  try {
    Log::Open(dataFolder / "logs/game.log");
  } catch (const std::exception& error) {
    Log::OpenStandardError();
    logOpened = false;
    if (storageProblem.empty()) storageProblem = fmt::format("Cannot write the log: {}", error.what());
  }
  // Kept so that a folder that takes no new file is told at the start (a failure reported nowhere): its lock and its
  // log are files that are there already, but every save would fail.
  if (storageProblem.empty()) storageProblem = NewFileProblem(dataFolder);
  if (!storageProblem.empty()) {
    Log::Warning("{}{}", storageProblem, logOpened ? "" : "; the log goes to standard error");
  }
  Random::Seed(host.RandomSeed());
  Time::Reset();
  current = this;
  Use<Background>();
}

Engine::~Engine() {
  Use<Stage>().Clear();
  Use<Scheduler>().Clear();
  Use<Background>().Drain();
  while (!systems.empty()) {
    Slot slot = std::move(systems.back());
    systems.pop_back();
    slot.system.reset();
    slot.forget();
  }
  current = nullptr;
  Log::Close();
  if (folderLock >= 0) close(folderLock);
}

Engine& Engine::Current() {
  if (!current) throw Error("No engine is running");
  return *current;
}

void Engine::Step(float seconds) {
  Stage& stage = Use<Stage>();
  Scheduler& scheduler = Use<Scheduler>();

  Time::BeginFrame(seconds);
  stage.SwapScene();
  stage.StartNewComponents();
  Use<Input>().BeginFrame();
  Run(Phase::Input);
  Run(Phase::Deliver);
  stage.StartNewComponents();
  while (Time::TakeFixedStep()) stage.FixedStep();
  stage.Frame();
  scheduler.Resume(Scheduler::Moment::Frame);
  Run(Phase::Animate);
  stage.StartNewComponents();
  stage.LateFrame();
  stage.DestroyDue();
  Run(Phase::Layout);
  Run(Phase::Draw);
  scheduler.Resume(Scheduler::Moment::EndOfFrame);
  stage.DestroyDue();
  stage.FreeDestroyed();
}

void Engine::Run(Phase phase) {
  for (size_t i = 0; i < systems.size(); ++i) {
    Guarded("a platform system", [&] { systems[i].system->Run(phase); });
  }
}

void Engine::Settle() {
  for (size_t i = 0; i < systems.size(); ++i) systems[i].system->Settle();
}

void Engine::SetPaused(bool pause) {
  if (std::exchange(paused, pause) == pause) return;
  Use<Stage>().AppPause(pause);
  Guarded("a pause listener", [&] { Paused.Raise(pause); });
}

void Engine::RequestQuit(Exit how) {
  if (!std::exchange(quitRequested, true)) exit = how;
}

void Engine::Quit() {
  if (std::exchange(hasQuit, true)) return;
  if (exit == Exit::PauseFirst) SetPaused(true);
  Use<Stage>().AppQuit();
  Guarded("a quit listener", [&] { Quitting.Raise(); });
}

}  // namespace tessaly
