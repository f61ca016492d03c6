/*
 * Plays the game at random from a seed, by feeding touches, keys and text into it. Play repeats
 * Act until the frames are used up, the game wants to quit or a check has failed. Act first looks
 * for a situation that needs fitting input, such as the tutorial, an open board, a focused field
 * or the sign-in dialog, and otherwise rolls for one of the general actions. The tally belongs to
 * the caller and steers ChooseControl towards controls that were tapped less often. At the end the
 * servers must not have failed at any request.
 */
#include "app/monkey/monkey.h"

#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "gameplay/tutorial/tutorial_manager.h"
#include "home/catalog/song_module.h"
#include "platform/base/text.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/host/screen.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {
namespace {

using gameplay::Gameplay;
using gameplay::InGameUIController;

// clang-format off
constexpr const char* kTexts[] = {"a", "o", "canon", "ode to", "Mozart", "  ", "zzz", "Für", "Tiếng Việt 🎹", "<b>{0}%s",
                                  "'; --", "../..", "\xFF\xC3", "line\nbreak"};
// clang-format on
constexpr Key kEditingKeys[] = {Key::Backspace, Key::Delete, Key::Left,  Key::Right, Key::Home,
                                Key::End,       Key::Copy,   Key::Paste, Key::Tab,   Key::Enter};
constexpr const char* kAccounts[] = {"Clara", "Robert"};
/// No control leads to the first two, and the rating prompt comes only after several songs, and once.
constexpr const char* kUnlinkedDialogs[] = {"UILeaderBoard", "UISuggestionPopup", "UIRatingPopup"};

/// The song that a row's control starts or sells, as the tally names it; empty for any other control.
std::string SongOf(const Node& node) {
  const Ref<home::SongModule> row = node.GetInParents<home::SongModule>();
  const bool leadsToSong = row && row->DataInstance() && Contains(node.Path(), "/Action/");
  // Song 7 becomes "song 07". ChooseControl looks up the tally by this very text, so the format
  // must match that of whoever counts the songs.
  return leadsToSong ? fmt::format("song {:02}", row->DataInstance()->SongId) : "";
}

/// The rows of songs count one by one, so that every song gets its turn.
std::string NameOf(const Control& control) {
  const Node& node = control.GetNode();
  const std::string song = SongOf(node);
  return song.empty() ? node.Path() : node.Name() + " of " + song;
}

}  // namespace

Monkey::Monkey(Game& game, FaultyServers& servers, Tally& tally, uint64_t seed)
    : game(game), servers(servers), tally(tally), dice(seed) {
  Log::Written().Add(this, &Monkey::OnLogLine);
}

Monkey::~Monkey() {
  EndBadLuck();
  EXPECT_THAT(servers.Failures(), testing::IsEmpty());
}

void Monkey::Play(int frames) {
  // Counted in the engine's frames, not in turns of the loop, as one action can take many. The end
  // is checked only between actions, so the last one may run past it.
  const int end = Time::FrameCount() + frames;
  lastInput = lastChange = Time::UnscaledNow();
  while (Time::FrameCount() < end && !Engine::Current().IsQuitRequested() && !testing::Test::HasFailure()) {
    if (hasBadLuck && Time::UnscaledNow() >= nextLuck) ChangeLuck();
    Act();
  }
}

void Monkey::Act() {
  if (const auto lesson = Scene::FindComponent<gameplay::TileTutorial>(); lesson && !dice.OneIn(60)) {
    // The mark is a quarter of the way up.
    const Vec2 point = PointOf(lesson->GetNode());
    // Touches only while the mark is between 0.15 and 0.35 of the screen's height, which is 360 to
    // 840 on a screen 2400 high, and then in one turn out of four.
    if (std::abs(point.y / Screen::Size().y - 0.25f) < 0.1f && dice.OneIn(4)) Touch(point);
    return Step();
  }
  // The rare exceptions let the general actions reach an open board too: one turn in 500 during a
  // run, one in 40 otherwise.
  if (IsBoardOpen() && !dice.OneIn(Gameplay::instance->IsRunning() ? 500 : 40)) return PlayTiles();
  if (InputField::Focused() && !dice.OneIn(3)) return TypeSomething();
  if (game.ui.CanTap("PasswordField") && dice.OneIn(2)) return SignIn();

  using Action = void (Monkey::*)();
  // The shares must add up to 100, the bound of the roll, or the search below could run off the
  // table. A roll of 75 loses 55 and then 18; the 2 that remain are less than 7, so TapAnywhere is
  // chosen.
  static constexpr std::pair<Action, size_t> kPercentages[] = {
      {&Monkey::TapControl, 55}, {&Monkey::Drag, 18}, {&Monkey::TapAnywhere, 7}, {&Monkey::PressBack, 5},
      {&Monkey::Wait, 6},        {&Monkey::Pause, 4}, {&Monkey::JumpClock, 2},   {&Monkey::OpenUnlinkedDialog, 3}};
  size_t roll = dice.Below(100);
  const auto* choice = kPercentages;
  while (roll >= choice->second) roll -= choice++->second;
  (this->*choice->first)();
  // Often the next action falls into the motion that this one began.
  Step(dice.OneIn(2) ? dice.Between(0, 4) : dice.Between(5, 25));
}

// Draws one control in a single pass, with a chance in proportion to its weight; the result is
// null if none can be reached.
Ref<Control> Monkey::ChooseControl() {
  Ref<Control> choice;
  float total = 0;
  for (const Ref<Control>& control : ReachableControls()) {
    const std::string song = SongOf(control->GetNode());
    const float appeal = !song.empty() && tally[song] > 0 ? 0.1f : 1;
    // A control tapped three times weighs 1/4, or 0.025 if it leads to a song already in the
    // tally.
    const float weight = appeal / float(1 + tally["control " + NameOf(*control)]);
    total += weight;
    // Each control replaces the choice with the chance weight / total so far. For weights 1, 0.5
    // and 0.5 the last wins 1/4, the second 1/3 of the other 3/4, and the first keeps 1/2.
    if (dice.Fraction() * total <= weight) choice = control;
  }
  return choice;
}

void Monkey::TapControl() {
  // Now and then two fingers, on one control or on two, in the same frame.
  for (int finger = dice.OneIn(8) ? 1 : 0; finger >= 0; --finger) {
    const Ref<Control> control = ChooseControl();
    if (!control) break;
    // Counted at once, so a second finger is already less likely to choose the same control.
    ++tally["control " + NameOf(*control)];
    Note("tap", NameOf(*control));
    lastInput = Time::UnscaledNow();
    const Vec2 point = PointOf(control->GetNode());
    Touch(point, finger);
    if (dice.OneIn(8)) Touch(point, finger);
  }
  Step(2);
}

void Monkey::TapAnywhere() {
  Note("stray tap");
  Touch(Anywhere());
  Step(2);
}

void Monkey::Touch(Vec2 point, int finger) {
  game.host.Press(point, finger);
  game.host.Release(point, finger);
}

Vec2 Monkey::Anywhere() { return Screen::Size() * Vec2{dice.Fraction(), dice.Fraction()}; }

void Monkey::Drag() {
  Note("drag");
  Vec2 from = Anywhere();
  Vec2 to = Anywhere();
  // Two drags in three are straight up or down.
  if (!dice.OneIn(3)) to.x = from.x;
  // Lists begin at their top, so most drags lead down them.
  if (from.y > to.y && dice.OneIn(2)) std::swap(from, to);
  // A finger of its own, which sometimes stays down into the next actions.
  constexpr int kFinger = 2;
  game.host.Press(from, kFinger);
  // The loop includes both ends, so the finger reaches exactly `to` before it is released there.
  for (int frame = 0, frames = dice.Between(2, 10); frame <= frames; ++frame) {
    game.host.Move(Lerp(from, to, float(frame) / float(frames)), kFinger);
    Step();
  }
  if (dice.OneIn(8)) TapControl();
  game.host.Release(to, kFinger);
  if (dice.OneIn(4)) Engine::Use<Input>().FeedWheel({0, float(dice.Between(-9, 9))});
  Step();
}

void Monkey::TypeSomething() {
  const std::string text = dice.OneIn(20) ? std::string(500, 'W') : dice.Pick(kTexts);
  Note("typing", text);
  Engine::Use<Input>().FeedText(text);
  Step();
  const Key key = dice.Pick(kEditingKeys);
  // One key is drawn for the whole burst, and about half of the presses are Backspace instead.
  for (int left = dice.Between(0, 6); left > 0; --left) PressKey(dice.OneIn(2) ? key : Key::Backspace);
}

void Monkey::SignIn() {
  Note("sign-in");
  game.ui.Find("NameField")->Get<InputField>()->SetText(dice.Pick(kAccounts));
  game.ui.Find("PasswordField")->Get<InputField>()->SetText("open sesame");
  for (const char* button : {"SignInDialog/Create", "SignInDialog/Enter"}) {
    if (game.ui.CanTap(button)) Touch(PointOf(*game.ui.Find(button)));
    Step(6);
  }
}

void Monkey::PressKey(Key key) {
  if (key == Key::Back) Note("Back");
  for (const bool down : {true, false}) {
    Engine::Use<Input>().FeedKey(key, down);
    Step();
  }
}

void Monkey::Wait() { Step(dice.OneIn(12) ? 400 : 40); }

void Monkey::OpenUnlinkedDialog() {
  if (!game.ui.CanTap("SongListTab/Button")) return;
  const char* dialog = dice.Pick(kUnlinkedDialogs);
  Note("opening", dialog);
  ui::UIHost::Instance()->ShowDialog(dialog);
}

void Monkey::PlayTiles() {
  const InGameUIController& board = *InGameUIController::instance;
  const bool isRunning = Gameplay::instance->IsRunning();
  Ref<gameplay::NoteSimple> tile = board.GetLastNoteCanTouch();
  if (Gameplay::instance->CurrentGameStage() == Gameplay::GameState::Initialized) {
    tile = Scene::FindComponent<gameplay::NoteStart>();
  }
  // Drawn again on each turn outside a run, so the last draw before the start counts. With 5, that
  // turn's tap uses one, four tiles of the run are played, and the next one due is missed. One
  // draw in eight allows a long run.
  if (!isRunning) goodTaps = dice.OneIn(8) ? dice.Between(60, 400) : dice.Between(0, 12);
  // During a run a tile is left alone until it has come down to the line.
  if (!tile || (isRunning && tile->WorldY() > board.PerfectLineY())) return Step();

  if (--goodTaps < 0 && isRunning) return dice.OneIn(2) ? TapAnywhere() : Step(30);
  const Vec2 spot(gameplay::kTileWidth / 2, gameplay::kRowHeight * (0.2f + 0.6f * dice.Fraction()));
  const Vec2 point = board.noteCamera->WorldToScreen(tile->GetNode().WorldPosition() + spot);
  // Four fingers take turns, so a long tile is held until its finger is needed again.
  const int finger = 3 + ++tally["did tile"] % 4;
  // The fingers are 3 to 6, apart from 0 and 1 of TapControl and 2 of Drag. Releasing first ends a
  // long tile that this finger may still hold from four tiles ago.
  game.host.Release(point, finger);
  game.host.Press(point, finger);
  if (tile->Kind() != gameplay::TypeNote::Long || dice.OneIn(3)) game.host.Release(point, finger);
  Step(2);
}

}  // namespace tessaly::test
