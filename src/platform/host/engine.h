// The frame loop, and the owner of everything that lives as long as the run.
#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/host/host.h"

namespace tessaly {

/// The moments of a frame at which systems run, in order.
enum class Phase {
  Input,    ///< This frame's touches and keys are known.
  Deliver,  ///< Answers from other threads. Then come fixed steps, `OnFrame` and routines.
  Animate,  ///< Tweens, clips and particles. Then comes `OnLateFrame`.
  Layout,
  Draw,  ///< Then come the routines that wait for the end of the frame, and destroyed objects are freed.
};

/// A part of the platform with one instance for the run, made by the first `Engine::Use`.
class System : public Object {
 public:
  virtual void Run(Phase) {}
  /// The headless host calls this before each frame. Wait here for work on other threads, so that a manual clock
  /// does not outrun it.
  virtual void Settle() {}
};

class Engine {
 public:
  /// Reads the settings, takes the data folder and opens the log. Throws with one clear line when another run holds the
  /// folder; a folder or log that cannot be written is only noted in `StorageProblem`.
  Engine(Host& host, const LaunchOptions& options);
  /// Destroys every node, then the systems, newest first.
  ~Engine();
  Engine(const Engine&) = delete;

  static bool Exists() { return current != nullptr; }
  /// Throws when none runs.
  static Engine& Current();

  /// The run's one `T`. Main thread only.
  template <std::derived_from<System> T>
  static T& Use() {
    if (!instance<T>) {
      auto system = std::make_unique<T>();
      T* made = system.get();
      Current().systems.push_back({std::move(system), [] { instance<T> = nullptr; }});
      instance<T> = made;
    }
    return *instance<T>;
  }

  /// Null unless something has used it.
  template <std::derived_from<System> T>
  static T* Find() {
    return instance<T>;
  }

  /// Runs one frame, `seconds` of real time after the last.
  void Step(float seconds);
  void Settle();

  /// Raises `OnAppPause` on a change. The host runs no frames while paused.
  void SetPaused(bool pause);
  bool IsPaused() const { return paused; }

  enum class Exit { PauseFirst, SkipPause };
  /// Ends the run after this frame. The pause comes first, since that is when the game saves.
  void RequestQuit(Exit how = Exit::PauseFirst);
  bool IsQuitRequested() const { return quitRequested; }
  /// Raises the pause and `OnAppQuit`, once. The host calls it as it stops.
  void Quit();

  Host& GetHost() const { return host; }
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  /// Why the data folder or its log cannot be written; empty when they can. The run goes on all the same.
  const std::string& StorageProblem() const { return storageProblem; }

  /// For listeners that are not components; raised after the components' hooks.
  Event<bool> Paused;
  Event<> Quitting;

 private:
  struct Slot {
    std::unique_ptr<System> system;
    void (*forget)();
  };

  void Run(Phase phase);

  static inline Engine* current = nullptr;
  template <class T>
  static inline T* instance = nullptr;

  Host& host;
  std::filesystem::path dataFolder;
  int folderLock = -1;
  std::string storageProblem;
  std::vector<Slot> systems;
  bool paused = false;
  bool quitRequested = false;
  bool hasQuit = false;
  Exit exit = Exit::PauseFirst;
};

/// The persistent data folder, as an absolute path.
const std::filesystem::path& DataFolder();

}  // namespace tessaly
