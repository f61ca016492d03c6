// The whole game with a made-up song in its game scene, and a player whose fingers go through the real input path.
#pragma once

#include <gmock/gmock.h>

#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/scene/scene.h"
#include "player/player_data_service.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "support/game/game.h"
#include "support/midi_writer.h"
#include "ui/host/ui_host.h"

namespace tessaly::gameplay {

using GameState = Gameplay::GameState;
using state::Counter;
using state::GetTutorialStep;
using state::SONG_DIFFICULTY;
using state::TutorialStep;

/// At 120 beats a minute a tile is a quarter note: 480 ticks, 480 units and half a second.
constexpr int kBeat = 480;
constexpr float kTrackHertz = 1000;

/// Taps back to back, all on the A of 440 Hz.
std::vector<test::TestNote> Taps(int count);

class RunTest : public testing::Test, protected test::Game {
 protected:
  explicit RunTest(const std::string& settings = "");

  /// Loads the game scene with `song` made of these notes, and a steady tone as its backing track.
  void Open(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty = SONG_DIFFICULTY::MEDIUM);
  /// The same, until the board is ready.
  void Load(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty = SONG_DIFFICULTY::MEDIUM);
  void WaitUntilReady();
  void TapStartTile();
  /// Loads, and taps the start tile.
  void Begin(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty = SONG_DIFFICULTY::MEDIUM);

  static Gameplay& Controller() { return *Gameplay::instance; }
  static InGameUIController& Board() { return *InGameUIController::instance; }
  static GameState Stage() { return Controller().CurrentGameStage(); }
  static float TrackTime() { return Controller().audioBackground->GetCurrentTimePlayed(); }
  static float CameraY() { return Board().noteCamera->GetNode().WorldPosition().y; }
  /// The lowest tile still to be played.
  static Ref<NoteSimple> Due() { return Board().GetLastNoteCanTouch(); }
  /// By its running index; empty when it is not on the board.
  static Ref<NoteSimple> TileAt(int index);
  /// The screen point `height` above a tile's base, in its own column or so many further right.
  static Vec2 PointOn(const NoteSimple& tile, float height = kRowHeight / 2, int columnsAside = 0);

  /// Runs frames until the middle of the due tile's first row is at most `above` the perfect line.
  Ref<NoteSimple> Await(float above = 0);
  /// Taps the next tiles when they are that far above the line, at that height above their base.
  void Play(int tiles, float above = 0, float fingerHeight = kRowHeight / 2);
  /// Lets the due tile go by, and waits for the continue dialog.
  void Miss();
  bool WaitForStage(GameState stage, float limit = 10);
  static bool IsOpen(const std::string& dialog) { return ui::UIHost::Instance()->IsShowingDialog(dialog); }
  /// The game time that passes until `condition` holds.
  float SecondsUntil(const std::function<bool()>& condition, float limit = 20);
  bool WaitForResult();

  /// Change it before loading.
  std::shared_ptr<songs::SongDataModel> song;
  state::GAME_PLAY_MODE mode = state::GAME_PLAY_MODE::NORMAL;
};

}  // namespace tessaly::gameplay
