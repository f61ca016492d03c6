// The fixtures that tests stand on: a data folder, a headless engine in it, and a watch on the log.
#pragma once

#include <gmock/gmock.h>

#include "platform/base/log.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"

namespace tessaly::test {

/// An empty folder that is removed with this object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  /// Writes a file, with its folders, and gives its path.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path;
};

/// Ways in which a disk damages a file that was whole.
enum class Damage { Cut, Flipped };

/// Cuts the file to a third of its length, or inverts every byte of its middle third. Gives what it then holds.
std::string DamageFile(const std::filesystem::path& file, Damage damage);

/// Records the log. An error line that the test did not take fails it when the watch ends.
class LogWatch : public Object {
 public:
  LogWatch();
  ~LogWatch() override;

  /// Whether any line so far, of any level, contains `part`.
  bool Saw(std::string_view part) const;
  /// Accepts the error lines so far that contain `part`, and says how many there were.
  int TakeErrors(std::string_view part = "");

 private:
  /// Every line, each ended by a NUL, in room made beforehand: the watch itself allocates nothing for a line, so that
  /// the allocations that benchmarks count are the game's.
  std::string lines;
  std::vector<std::string> errors;
};

/// Runs `body` in a child process, as one start of the game: static state ends with it and only files remain. Its
/// failures fail the test. Call it while no engine or other thread runs in this process.
void InOwnProcess(const std::function<void()>& body);

/// Builds a node from template XML, in the scene.
Ref<Node> Build(const std::string& xml, const Ref<Node>& parent = {});

/// A running engine with an empty scene. For other settings, give a derived fixture a constructor.
class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(std::string settings = "") : host({folder.Path(), std::move(settings)}) {}

  TempFolder folder;
  LogWatch log;
  HeadlessHost host;
};

}  // namespace tessaly::test
