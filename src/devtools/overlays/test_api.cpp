/*
 * Runs typed console commands, keeps their history and shows the log. The GUI callback draws two
 * windows: one edits and executes `command`, the other shows what `HandleLog` has gathered. Room
 * events take the same road, since `OnRoomEvent` writes them to the log, from which `HandleLog`
 * receives them once `OnStarted` has attached it. The history is written to the preferences at
 * each change, so nothing has to be saved at the end.
 */
#include "devtools/overlays/test_api.h"

#include <algorithm>

#include "devtools/console/console_commands.h"
#include "devtools/console/console_kit.h"
#include "devtools/console/gm_command.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"
#include "platform/storage/preferences.h"

namespace tessaly::devtools {
namespace {

using core::MessageBus;
using enum core::MessageBusType;

struct RoomEvent {
  core::MessageBusType kind;
  const char* loggedAs;
};

// Subscribing, unsubscribing and naming all read this table, so a new event needs just a row here.
constexpr RoomEvent kRoomEvents[] = {
    {Evt_Room_Join_Status, "OnRoomJoinStatus"},
    {Evt_Room_MoveTo_Gameplay, "OnRoomMoveToGamePlay"},
    {Evt_Room_Sync_Status, "OnRoomSyncStatus"},
    {Evt_Room_Ready_To_Play, "OnRoomReadyToPlay"},
    {Evt_Room_Finish, "OnRoomFinish"},
    {Evt_HasError, "OnHasError"},
    {Evt_Kick_out, "OnRoomKickout"},
    {Evt_Room_Chat, "OnRoomChat"},
    {Evt_SyncBehaviorToRoom, "OnRoomSyncBehavior"},
    {Evt_Room_Error_To_Play, "OnRoomErrorToPlay"},
};

Rect At(float x, float y, float width, float height) { return Rect::FromSize({x, y}, {width, height}); }

}  // namespace

REGISTER_CLASS(TestAPI);

void TestAPI::Reflect(Type<TestAPI>& type) {
  type.Field("command", &TestAPI::command).Field("resolution", &TestAPI::resolution);
}

void TestAPI::OnCreated() {
  static std::unique_ptr<GMCommand> cmdInstance;
  if (!cmdInstance) Log::Info("Init XCommand");
  GMCommand::RegisterOnce(cmdInstance);
  if (resolution != Vec2(0)) Screen::SetResolution(int(resolution.x), int(resolution.y));
  Gui::Attach(this, &TestAPI::OnDrawGui);
}

void TestAPI::OnStarted() {
  LoadCommand();
  // Attached before the bus is initialized, so that lines logged during that step reach the
  // window.
  Log::Written().Add(this, &TestAPI::HandleLog);
  MessageBus::Instance()->Initialize();
}

void TestAPI::OnActivated() {
  for (const RoomEvent& event : kRoomEvents) MessageBus::Subscribe(event.kind, {this, &TestAPI::OnRoomEvent});
}

void TestAPI::OnDeactivated() {
  for (const RoomEvent& event : kRoomEvents) MessageBus::Unsubscribe(event.kind, {this, &TestAPI::OnRoomEvent});
}

void TestAPI::OnRoomEvent(const core::Message& message) {
  // The result is used without a check for the end. That holds as long as this handler is
  // subscribed for kinds from the table only.
  const RoomEvent* event = std::ranges::find(kRoomEvents, message.messageType, &RoomEvent::kind);
  Log::Warning("{}:{}", event->loggedAs, ToJson(message.data));
}

// The line break comes first, so the text begins with an empty line. `line` counts entries: one
// that spans three lines still adds 1.
void TestAPI::HandleLog(const LogEntry& entry) {
  output += '\n';
  output += entry.text;
  ++line;
}

void TestAPI::LoadCommand() {
  listSaveCommand = Split(Preferences::GetString(SAVE_COMMAND), '\n');
  // The saved text ends in a line break, so "help\nlist\n" splits into "help", "list" and an empty
  // piece, which must not become an entry.
  std::erase(listSaveCommand, "");
}

void TestAPI::SaveCommand() const {
  std::string text;
  for (const std::string& entry : listSaveCommand) text += entry + "\n";
  Preferences::SetString(SAVE_COMMAND, text);
}

void TestAPI::Execute(const std::string& text) {
  // A failed command leaves the history and the position in it as they were. One that succeeds is
  // put in front even if it is there already.
  if (ConsoleCommands::IsFailure(ConsoleCommands::ExecuteCommand(text))) return;
  listSaveCommand.insert(listSaveCommand.begin(), text);
  current = 0;
  SaveCommand();
}

void TestAPI::Recall(int index) {
  // An index outside the history changes neither the field nor the position, so stepping past
  // either end does nothing.
  if (index >= 0 && index < int(listSaveCommand.size())) command = listSaveCommand[current = index];
}

void TestAPI::OnDrawGui() {
  const Vec2 screen = Screen::Size();
  Gui::Window(0, At(5, screen.y - 90, screen.x - 10, 85), "Execute Command", [this] { OnCommand(); });
  Gui::Window(1, At(5, 5, screen.x - 10, screen.y - 100), "Log Screen", [this] { OnLog(); });
}

void TestAPI::OnCommand() {
  const float width = Screen::Size().x;
  Gui::Label(At(30, 30, 100, 30), "Command:");
  Gui::TextField(At(20, 50, width - 140, 30), command);
  if (Gui::Button(At(width - 100, 50, 80, 30), "Execute")) Guarded("a console command", [this] { Execute(command); });
  // At the newest entry this asks for 0 and puts that entry back over an edited field, whereas the
  // key below asks for -1 and leaves the field alone.
  if (Gui::Button(At(width - 250, 10, 60, 30), "Up")) Recall(std::max(current - 1, 0));
  if (Gui::Button(At(width - 180, 10, 60, 30), "Down")) Recall(current + 1);
  if (Gui::Button(At(width - 110, 10, 60, 30), "Clear")) {
    listSaveCommand.clear();
    current = 0;
    SaveCommand();
  }

  if (Input::WasPressed(Key::Up) || Input::WasPressed(Key::PageUp)) {
    Recall(current - 1);
  } else if (Input::WasPressed(Key::Down) || Input::WasPressed(Key::PageDown)) {
    Recall(current + 1);
  }
}

void TestAPI::OnLog() {
  const Vec2 screen = Screen::Size();
  {
    const Gui::Scope area = Layout::Area(At(10, 30, screen.x - 30, screen.y - 180));
    const Gui::Scope view = Layout::Scroll(scrollPosition, 0);
    // The text area may edit the string it is given; it gets a copy, so typing there cannot alter
    // the log.
    std::string shown = output;
    Gui::TextArea({}, shown);
  }
  if (Gui::Button(At(float(Screen::Width() / 2 - 50), screen.y - 140, 100, 30), "Clear")) {
    output.clear();
    line = 0;
  }
}

}  // namespace tessaly::devtools
