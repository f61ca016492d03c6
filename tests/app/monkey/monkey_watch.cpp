// What the monkey sees, and what it will not put up with.
#include "app/monkey/monkey.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/base/text.h"
#include "platform/canvas/controls/control.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/graphics/renderer.h"
#include "platform/storage/files.h"
#include "songs/catalog/song_data_model.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "support/screenshot.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {
namespace {

using gameplay::Gameplay;
using gameplay::GameplayState;
using gameplay::InGameUIController;

// Seconds of unscaled time, as are the 150 below.
constexpr double kLongestDeafness = 30;
/// Controls that take taps and lead nowhere trap a player as well.
constexpr double kLongestStay = 150;
// Counted on the engine's frame number, so that single steps add up to a look as well as long ones
// do.
constexpr int kFramesPerLook = 10;

// Each line serves both as a key of the tally and as part of the place. A star won in a song is
// therefore a new place too.
std::set<std::string> WhatIsInSight() {
  std::set<std::string> seen{"scene " + Scene::Name()};
  const Ref<ui::UIHost> host = ui::UIHost::Instance();
  if (host->CurrentScreen && host->CurrentScreen->IsActive()) seen.insert("screen " + host->CurrentScreen->ClassName());
  if (const Ref<ui::UIHostDialog> dialog = host->TopDialog()) seen.insert("dialog " + dialog->ClassName());
  if (Gameplay::instance && Gameplay::instance->IsRunning()) {
    seen.insert(fmt::format("song {:02}", state::Session().song->ID));
    seen.insert(fmt::format("difficulty {}", EnumName(state::Session().difficulty)));
    seen.insert(fmt::format("stars {}", state::Counter::star));
  }
  return seen;
}

}  // namespace

// Prints at most 80 lines of 240 bytes each. A log that cannot be read counts as empty text.
void ShowEndOfLog(const std::filesystem::path& dataFolder) {
  const std::vector<std::string> lines = Split(ReadTextFile(dataFolder / "logs/game.log").value_or(""), '\n');
  for (size_t index = lines.size() - std::min<size_t>(lines.size(), 80); index < lines.size(); ++index) {
    fmt::print("{}\n", lines[index].substr(0, 240));
  }
}

// The middle of the part that can be seen. The middle of a control half scrolled out of its clip
// might itself be hidden.
Vec2 Monkey::PointOf(const Node& node) { return ScreenRect(node).Intersection(ScreenClip(node)).Center(); }

std::vector<Ref<Control>> Monkey::ReachableControls() {
  std::vector<Ref<Control>> controls = Scene::FindComponents<Control>();
  std::erase_if(controls, [](const Ref<Control>& control) {
    const Node& node = control->GetNode();
    if (!control->IsUsable() || !IsOnScreen(node)) return true;
    // Asks at the very point that PointOf() gives, so a control under an overlay drops out. A hit
    // on a child, such as a label, counts for the control above it.
    const Ref<Node> hit = HitTest(PointOf(node));
    return !hit || hit->GetInParents<Control>() != control;
  });
  return controls;
}

// A time scale of 0, an open dialog or a finished game shuts the board, even when its own state
// says READY.
bool Monkey::IsBoardOpen() {
  if (!Gameplay::instance || !InGameUIController::instance) return false;
  const InGameUIController& board = *InGameUIController::instance;
  return board.gameplayState >= GameplayState::READY && board.canTouch && !ui::UIHost::Instance()->TopDialog() &&
         Gameplay::instance->CurrentGameStage() != Gameplay::GameState::GameOver && Time::Scale() > 0;
}

void Monkey::Step(int frames) {
  for (; frames > 0; --frames) {
    // One frame in 400 takes a random time, as in a hitch. The others last one or two regular
    // frames.
    game.host.StepBy(dice.OneIn(400) ? dice.Fraction() : HeadlessHost::kFrameSeconds * float(dice.Between(1, 2)));
    ++tally["frames"];
    if (Time::FrameCount() % kFramesPerLook == 0) Look();
  }
}

void Monkey::Look() {
  if (dice.OneIn(4)) RenderFrame(picture, 540, 960);
  game.log.TakeErrors();

  const std::set<std::string> seen = WhatIsInSight();
  // Counts arrivals, not looks: a dialog that stays for five looks adds 1, and adds 1 more if it
  // closes and is seen again.
  for (const std::string& thing : seen) tally[thing] += !inSight.contains(thing);
  inSight = seen;

  const double now = Time::UnscaledNow();
  // With the score in the text, a long song with rising points is not taken for a place without a
  // way on.
  const std::string here = fmt::format("{}, score {}", Join({seen.begin(), seen.end()}, ", "), state::Counter::score);
  if (std::exchange(place, here) != here) {
    lastChange = now;
    Log::Info("Monkey: at {}", here);
  }
  // Searching all controls waits until the last success is over a second old. That time can thus
  // lag by about a second, for which the limit below allows one more.
  if (now - lastInput > 1 && (IsBoardOpen() || !ReachableControls().empty())) lastInput = now;
  if (now - lastInput > kLongestDeafness + 1) Fail("Nothing has taken input for 30 s");
  if (now - lastChange > kLongestStay) Fail("There is no way on from here");

  // Nothing is saved while a song counts as playing.
  const bool isInMenu = seen.contains("screen UIMainMenu") || seen.contains("screen UIResultScreen");
  const bool songGoesOn = state::Session().IsGamePlaying || (Gameplay::instance && Gameplay::instance->IsRunning());
  // A change of screen gets two seconds to put the song away.
  if (isInMenu && songGoesOn && now - lastChange > 2) Fail("A song goes on behind the menu");
}

void Monkey::OnLogLine(const LogEntry& entry) {
  // The key ends at the first colon, brace or line break, or after 60 characters, so that one
  // error with varying details stays one entry. "Load failed: a.mid" counts under "error Load
  // failed". Without such a mark, find_first_of() gives npos and the 60 applies.
  if (entry.IsError())
    ++tally[fmt::format("error {}", entry.text.substr(0, std::min<size_t>(entry.text.find_first_of(":{\n"), 60)))];
}

void Monkey::Fail(const std::string& what) {
  // Only the first failure is told, as later looks would find the same trouble again.
  if (std::exchange(hasGivenUp, true)) return;
  ADD_FAILURE() << what << ": " << place << "\nThe screen reads: " << Join(game.ui.Texts(), " | ");
  Screenshot(game.host, "monkey");
}

void Monkey::Note(const std::string& action, const std::string& detail) {
  // The detail goes to the log alone. In the key it would split one action into many entries.
  ++tally["did " + action];
  Log::Info("Monkey: frame {}, {} {}", Time::FrameCount(), action, detail);
}

}  // namespace tessaly::test
