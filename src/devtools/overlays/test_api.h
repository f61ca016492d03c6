// The network test console: a command line whose history outlasts the run, and a window with the log, to which it
// writes the room server's events.
#pragma once

#include "core/bus/message_bus.h"

namespace tessaly::devtools {

class TestAPI : public Component {
 public:
  static constexpr char SAVE_COMMAND[] = "SAVE_COMMAND";

  static void Reflect(Type<TestAPI>& type);

  /// A command that succeeds goes into the history.
  void Execute(const std::string& text);

  std::string command = "help";
  /// The log since the last clear, and the number of its lines.
  std::string output;
  int line = 0;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnEnabled() override { OnActivated(); }
  void OnDisabled() override { OnDeactivated(); }
  /// The room server's events reach the log while the console is active.
  void OnActivated();
  void OnDeactivated();

  void LoadCommand();
  void SaveCommand() const;
  /// Moves to an entry of the history, if there is one.
  void Recall(int index);
  void HandleLog(const LogEntry& entry);
  void OnRoomEvent(const core::Message& message);

  void OnDrawGui();
  void OnCommand();
  void OnLog();

  /// The logical size that the screen is given, since the windows measure in its pixels; 0 leaves it alone.
  Vec2 resolution{};
  std::vector<std::string> listSaveCommand;  ///< Newest first.
  int current = 0;
  Vec2 scrollPosition{};
};

}  // namespace tessaly::devtools
