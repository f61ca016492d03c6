// A player with no sense and bad luck. It taps what it has tapped least, plays tiles well or badly, drags, types and
// presses Back at any moment, while the network, the disk, the ads and the clock misbehave around it.
#pragma once

#include <map>
#include <set>

#include "app/monkey/faulty_servers.h"
#include "platform/graphics/draw_list.h"
#include "platform/storage/disk_faults.h"
#include "support/game/game.h"
#include "support/mutator.h"

namespace tessaly {
class Control;
}

namespace tessaly::test {

/// How often each thing was met or done, by lines such as "dialog UIUserProfile" or "song 7".
using Tally = std::map<std::string, int>;

/// Prints the last lines of the game's log, in which the monkey notes all that it does.
void ShowEndOfLog(const std::filesystem::path& dataFolder);

/// Fails the test on a logged exception, on 30 s in which nothing takes input, on a place that cannot be left, and on a
/// song that goes on behind a menu. Other error lines are counted: the game writes many of them for things that it
/// copes with.
class Monkey : public Object {
 public:
  /// `tally` may hold what earlier starts of the game have met.
  Monkey(Game& game, FaultyServers& servers, Tally& tally, uint64_t seed);
  ~Monkey() override;

  /// Plays until so many frames have run, the game asks to quit, or the test has failed.
  void Play(int frames);
  void EndBadLuck();
  /// Without it only the player misbehaves.
  bool hasBadLuck = true;

 private:
  // monkey.cpp
  void Act();
  void TapControl();
  void TapAnywhere();
  void Drag();
  void TypeSomething();
  void SignIn();
  void PressBack() { PressKey(Key::Back); }
  void PressKey(Key key);
  void Wait();
  void OpenUnlinkedDialog();
  void PlayTiles();
  void Touch(Vec2 point, int finger = 0);
  Vec2 Anywhere();
  /// Rarely tapped controls come first.
  Ref<Control> ChooseControl();

  // monkey_luck.cpp
  void Pause();
  void JumpClock();
  void ChangeLuck();

  // monkey_watch.cpp
  void Step(int frames = 1);
  void Look();
  void OnLogLine(const LogEntry& entry);
  void Fail(const std::string& what);
  /// Counts an action, and leaves it in the game's log.
  void Note(const std::string& action, const std::string& detail = "");
  static std::vector<Ref<Control>> ReachableControls();
  static Vec2 PointOf(const Node& node);
  /// Whether a finger would get to a board that reads it.
  static bool IsBoardOpen();

  Game& game;
  FaultyServers& servers;
  Tally& tally;
  Dice dice;
  ExceptionWatch exceptions;
  DrawList picture;
  std::optional<DiskFaults> disk;

  std::set<std::string> inSight;
  std::string place;
  bool hasGivenUp = false;
  /// In unscaled seconds.
  double lastInput = 0, lastChange = 0, nextLuck = 0;
  /// Until the next mistake on the board.
  int goodTaps = 0;
};

}  // namespace tessaly::test
