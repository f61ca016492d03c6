/*
 * Plays songs made of short note lists on a real board and checks where tiles are laid, which
 * touches count and what they pay. Most tests call Load or Begin, let Play tap some tiles, then
 * take a tile from Await, Due or TileAt and turn it into a touch position with PointOn. The
 * outcome is read from the tile, Counter and Stage(). Several later tests move the track ahead of
 * the tiles to make the board drop them or lay them anew.
 */
#include "gameplay/run_fixture.h"

#include "platform/canvas/label.h"
#include "platform/gui/gui.h"
#include "platform/host/screen.h"
#include "songs/catalog/instrument_config_model.h"
#include "support/sound.h"

namespace tessaly::gameplay {
namespace {

using BoardTest = RunTest;

/// A tap, a hold of three rows, and taps after it.
std::vector<test::TestNote> WithHold() {
  std::vector<test::TestNote> notes{{0, kBeat}, {kBeat, 3 * kBeat}};
  // The hold fills beats 1 to 3, so the taps go on at beat 4. With beats 4 to 15 the list has 14
  // notes.
  for (int beat = 4; beat < 16; ++beat) notes.push_back({beat * kBeat, kBeat});
  return notes;
}

TEST_F(BoardTest, StacksTilesByTheirMusic) {
  // The 720 long note at 3440 reaches to 4160. The next starts 240 after its end (1920 - 1680),
  // which puts it at 4400. The last follows after a rest of only 40, which is ignored, so it
  // stands at 4400 + 480 = 4880. It ends at 5360, and the next pass begins 8000 above that, at
  // 13360.
  Load({{0, 480}, {480, 480}, {480, 480, 64}, {960, 720}, {1920, 480}, {2440, 480}});
  // A pair stands level, a hold is as high as it is long, a rest is a gap unless it is very short, and a pass ends.
  const std::pair<float, int> expected[] = {{2480, 480}, {2960, 480}, {2960, 480}, {3440, 720},
                                            {4400, 480}, {4880, 480}, {13360, 480}};
  for (int i = 0; i < std::ssize(expected); ++i) {
    EXPECT_NEAR(TileAt(i)->BoardY(), expected[i].first, 0.01) << i;
    EXPECT_EQ(TileAt(i)->Height(), expected[i].second) << i;
  }
  // The tiles of the pair, 1 and 2, stand two columns apart.
  for (const auto& [tile, column] : {std::pair(0, 0), {1, 1}, {2, 3}, {3, 0}})
    EXPECT_EQ(TileAt(tile)->Column(), column);
  // An assertion, since the loop below reaches tile 11. That loop also crosses from one pass to
  // the next, where neighbours must change column too.
  ASSERT_EQ(Board().GetCountNoteActive(), 12);
  for (int i = 1; i < 12; ++i) EXPECT_NE(TileAt(i)->Column(), TileAt(i - 1)->Column()) << i;
}

TEST_F(BoardTest, AHoldGrowsUnderTheFingerAndPaysWhenComplete) {
  Begin(WithHold());
  Play(1);
  const Ref<NoteMulti> hold = Await().As<NoteMulti>();
  const Vec2 finger = PointOn(*hold, 100);
  host.Press(finger);
  host.Step();
  EXPECT_EQ(hold->ActiveHeight(), 320);
  // The first tap and the press of the hold bring 3 each. Growing pays nothing, and the rest comes
  // at completion, which takes the score from 6 to 8.
  EXPECT_EQ(Counter::score, 6);
  host.Advance(0.5f);
  // The bar rises 480 in half a second, the 960 units a second at which the board runs.
  EXPECT_NEAR(hold->ActiveHeight(), 320 + 480, 1);
  EXPECT_TRUE(Scene::FindComponent<NoteTouchEffect>()->IsShown());
  EXPECT_EQ(Counter::score, 6);

  ASSERT_TRUE(host.StepUntil([&] { return hold->IsMoveCompleted(); }, 1));
  EXPECT_EQ(Counter::score, 8);
  EXPECT_EQ(hold->GetNode().GetInChildren<NumericSprite>()->Text(), "+3");
  host.Advance(0.2f);
  EXPECT_FALSE(Scene::FindComponent<NoteTouchEffect>()->IsShown());
}

TEST_F(BoardTest, AHoldLetGoEarlyPaysNoMoreAndIsNoLoss) {
  Begin(WithHold());
  Play(4);
  // Four tiles at 3 each make 12. One of them is the hold, which adds nothing for its length when
  // it is let go early.
  EXPECT_EQ(Counter::score, 12);
  EXPECT_EQ(Stage(), GameState::Playing);
}

TEST_F(BoardTest, LettingAHoldGoEarlyCancelsItsLaterNotesWhenTheInstrumentAsksForThat) {
  // The track is muted so that the level measured at 880 Hz comes from the instrument. MIDI note
  // 81 is that pitch: 440 Hz for note 69, doubled by the twelve semitones above it.
  song->mp3Vol = 0;
  // The high note is too short for a tile. Each hold is given it, a second after its own.
  Begin({{0, 4 * kBeat, 45}, {2 * kBeat, 100, 81}, {4 * kBeat, 4 * kBeat, 45}});
  // Indexed by the flag, so levels[1] belongs to the run in which letting go cancels the later
  // notes.
  float levels[2];
  for (const bool cancels : {true, false}) {
    songs::FindInstrument("Piano")->StopTouchUp = cancels;
    // Tile data is handed out as const, so the cast is what lets the test rewrite it. Both rounds
    // copy the song's first two notes, which gives the second hold the same pair of notes as the
    // first and makes the two levels comparable.
    auto& notes = const_cast<songs::TileData&>(Due()->Data()).notes;
    notes = Controller().CachedLevelData()->playbackData;
    notes.resize(2);
    Play(1);
    // The high note falls a second after the hold's own, so the window from 1.05 to 1.3 s opens
    // just after it was due.
    levels[cancels] = test::Listen(host, 1.3f).Between(1.05f, 1.3f).Level(880);
  }
  EXPECT_GT(levels[false], 10 * levels[true]);
}

TEST_F(BoardTest, AHeldTileStandsStillWithTheBoard) {
  Begin(WithHold());
  Play(1);
  const Ref<NoteMulti> hold = Await().As<NoteMulti>();
  host.Press(PointOn(*hold));
  host.Step(3);
  // The finger stays down while the game is ended. A hold of three rows is 1440 high and would
  // fill within the following 3 s at 960 a second, so an unfinished one has truly stopped.
  Controller().ChangeStatusToGameOver();
  host.Advance(3);
  EXPECT_FALSE(hold->IsMoveCompleted());
  EXPECT_EQ(Counter::score, 6);
}

TEST_F(BoardTest, APairTakesTwoFingersInEitherOrder) {
  Begin({{0, 480}, {0, 480, 64}, {480, 480}, {480, 480, 64}, {960, 480}, {1440, 480}});
  // The second pair is pressed in reverse order. Both fingers go down before a single step, so the
  // two presses are handled in the same frame.
  for (const auto& [first, second] : {std::pair(0, 1), {3, 2}}) {
    Await();
    const Vec2 one = PointOn(*TileAt(first)), other = PointOn(*TileAt(second));
    host.Press(one, 0);
    host.Press(other, 1);
    host.Step();
    EXPECT_TRUE(TileAt(first)->GetFinish() && TileAt(second)->GetFinish()) << first;
    host.Release(one, 0);
    host.Release(other, 1);
    host.Step();
  }
  EXPECT_EQ(Counter::score, 12);
}

TEST_F(BoardTest, APlayedHoldBesideTheDuePairIsNotPressedAgain) {
  std::vector<test::TestNote> notes{{0, 2 * kBeat}, {0, 2 * kBeat, 64}, {2 * kBeat, kBeat}, {2 * kBeat, kBeat, 64}};
  for (int beat = 3; beat < 16; ++beat) notes.push_back({beat * kBeat, kBeat});
  Begin(notes);
  Await();
  const Ref<NoteMulti> hold = TileAt(1).As<NoteMulti>();
  const Vec2 one = PointOn(*TileAt(0), 100), other = PointOn(*hold, 100);
  host.Press(one, 0);
  host.Press(other, 1);
  // The fingers are lifted only after completion, as an early release would leave the hold
  // unfinished.
  ASSERT_TRUE(host.StepUntil([&] { return hold->IsMoveCompleted(); }, 2));
  host.Release(one, 0);
  host.Release(other, 1);
  host.Step();
  // The due pair's neighbour in the list is this played hold, and its bar stays full.
  const float bar = hold->ActiveHeight();
  host.Tap(PointOn(*hold, 400));
  EXPECT_EQ(hold->ActiveHeight(), bar);
  EXPECT_EQ(Stage(), GameState::Playing);
}

/// A developer window over the whole screen.
class DeveloperWindow : public Component {
  void OnCreated() override {
    Gui::Attach(this, [] {
      // The content is empty, so the window does nothing but cover the screen. Its size is read
      // whenever the function runs and so follows a change of resolution.
      Gui::Window(0, Rect::FromSize({0, 0}, {float(Screen::Width()), float(Screen::Height())}), "", [] {});
    });
  }
};

TEST_F(BoardTest, ATapOnADeveloperWindowIsLeftToIt) {
  Begin(Taps(30));
  Play(1);
  const Ref<NoteSimple> due = Await(300);
  // Added only after the first tile is played, because the window would take that tap as well.
  Node::Create("Console")->Add<DeveloperWindow>();
  host.Step(2);
  // Two columns beside the due tile, where a tap normally loses the game. The second tap, on the
  // tile itself, shows that correct touches are withheld too.
  host.Tap(PointOn(*due, 100, 2));
  EXPECT_EQ(Stage(), GameState::Playing) << "A tap beside the due tile";
  host.Tap(PointOn(*due));
  EXPECT_FALSE(due->GetFinish());
}

TEST_F(BoardTest, OnlyATapBesideALiveTileIsWrong) {
  Begin(Taps(30));
  const Ref<NoteSimple> first = Await(300);
  host.Tap(PointOn(*TileAt(1)));
  EXPECT_EQ(Counter::score, 0) << "A tile above the lowest one waits its turn";
  // The arguments after the tile are a height above its base and a number of columns to the side.
  // A touch 200 below the lowest tile is ignored, and so is one beside a tile already played; only
  // the one beside the due tile ends the run.
  host.Tap(PointOn(*first, -200, 2));
  Play(1);
  host.Tap(PointOn(*first, 100, 2));
  EXPECT_EQ(Stage(), GameState::Playing);
  host.Tap(PointOn(*Due(), 400, 2));
  EXPECT_EQ(Stage(), GameState::GameOver);
}

TEST_F(BoardTest, AFingerRightAtATilesBaseIsForgiven) {
  Begin(WithHold());
  for (const int index : {0, 1}) {
    const Ref<NoteSimple> tile = Await(100);
    // With its collider off the tile cannot be hit directly, so the tap can succeed only through
    // the allowance for its base. Indices 0 and 1 try it on a tap tile and on a hold.
    tile->Get<BoxCollider>()->SetEnabled(false);
    host.Tap(PointOn(*tile, 0.1f));
    EXPECT_TRUE(tile->GetFinish()) << index;
  }
}

TEST_F(BoardTest, AFarTapMovesTheSyncLineAndLaysTheUnseenTilesByTheTrack) {
  song->startTimeAudio = 3;
  Begin(Taps(30));
  Play(1);
  // Kept for comparison: once the line has moved by about 400, tile 8, still out of view, must
  // have moved by about as much. Tile 3 is in view and must still stand one row above tile 2.
  const float laid = TileAt(8)->BoardY();
  Play(1, 0, 400);
  EXPECT_EQ(Board().SyncLineY(), Board().PerfectLineY()) << "Near enough";

  // This tile is tapped 400 units, and so as many of the track, before its time.
  Play(1, 400);
  EXPECT_NEAR(Board().SyncLineY() - Board().PerfectLineY(), 400, 20);
  EXPECT_NEAR(TileAt(8)->BoardY(), laid + 400, 40);
  EXPECT_EQ(TileAt(3)->BoardY(), TileAt(2)->BoardY() + kRowHeight) << "In view, so left alone";
}

TEST_F(BoardTest, AFarTapLeavesTheTilesAloneWhileTheTrackStandsStill) {
  Begin(Taps(30));
  Play(4);
  // The track stops a second beyond the missed tile, and waits there until a tile is tapped.
  Miss();
  // Just enough for the first continue, which costs 5.
  player::Record().ruby = 5;
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  host.Tap(PointOn(*Due(), -100, 2));
  Play(1, 0, 600);
  ASSERT_GT(Board().SyncLineY() - Board().PerfectLineY(), 250);
  EXPECT_EQ(Controller().GetNumTileConsumed(), 5);
  // The sync line has moved by more than 250, yet tile 12 is still where it was first laid: 2480 +
  // 12 * 480 = 8240.
  EXPECT_NEAR(TileAt(12)->BoardY(), 2480 + 12 * kRowHeight, 1);

  // As when its file could not be had.
  Controller().audioBackground->Stop();
  Play(1, 0, 100);
  EXPECT_NEAR(TileAt(12)->BoardY(), 2480 + 12 * kRowHeight, 1);
}

TEST_F(BoardTest, DroppedTilesCountForStarsAndNothingIsStackedOnThem) {
  Begin(Taps(30));
  Play(1);
  // The music is so far ahead that every tile out of sight is overdue, the newest too.
  Controller().audioBackground->PlayAtTime(8);
  Play(1, 400);
  // Tiles 0 and 1 were tapped and 2 and 3 are in view. The eight from 4 to 11 are dropped and
  // count as consumed, which makes 10, enough for the first star.
  EXPECT_EQ(Controller().GetNumTileConsumed(), 10);
  EXPECT_EQ(Counter::star, 1);

  Play(2);
  const Ref<NoteSimple> next = Due();
  // After the two tiles in view comes 12. It stands at the height its own index gives, so the
  // dropped ones leave an open gap beneath it.
  EXPECT_EQ(next->TileIndex(), 12);
  EXPECT_NEAR(next->BoardY(), 2480 + 12 * kRowHeight, 0.1);
  EXPECT_EQ(Stage(), GameState::Playing);
}

TEST_F(BoardTest, TilesLaidAgainAfterADropTakeNewColumnsAndPairsFollowTheirRule) {
  // Taps, two pairs in a row (tiles 7 to 10), and taps.
  std::vector<test::TestNote> notes;
  for (int beat = 0; beat < 7; ++beat) notes.push_back({beat * kBeat, kBeat});
  // Each of these beats holds two notes, so beat 7 makes tiles 7 and 8, and beat 8 makes 9 and 10.
  for (const int beat : {7, 8}) notes.insert(notes.end(), {{beat * kBeat, kBeat}, {beat * kBeat, kBeat, 64}});
  for (int beat = 9; beat < 30; ++beat) notes.push_back({beat * kBeat, kBeat});
  Begin(notes);
  Play(1);
  // The music is far enough ahead that the three tiles above those in view no longer fit, and the pairs do.
  Controller().audioBackground->PlayAtTime(1.5f);
  Play(1, 400);
  for (const int dropped : {4, 5, 6}) EXPECT_FALSE(TileAt(dropped)) << dropped;
  EXPECT_EQ(Controller().GetNumTileConsumed(), 5);

  // A dual tile after a single one goes beside it, the second of a pair two columns on, and once a pair has been
  // laid every dual tile that follows goes beside the one before it.
  for (const auto& [tile, step] : {std::pair(7, 1), {8, 2}, {9, 1}, {10, 1}}) {
    // With 4 to 6 gone, the tile laid before 7 is 3, and its column is what the rule starts from.
    const int before = tile == 7 ? 3 : tile - 1;
    EXPECT_EQ(TileAt(tile)->Column(), (TileAt(before)->Column() + step) % kColumns) << tile;
  }
  EXPECT_EQ(TileAt(7)->BoardY(), TileAt(8)->BoardY());
  EXPECT_EQ(TileAt(9)->BoardY(), TileAt(10)->BoardY());
}

TEST_F(BoardTest, ASongWhoseLastTileIsDroppedStillEndsWithThreeStars) {
  Begin(Taps(6));
  Play(1);
  Controller().audioBackground->PlayAtTime(8);
  Play(1, 400);
  // Four tiles are tapped in a song of six. The last two were out of sight and dropped, and they
  // still count towards the third star and let the song end.
  Play(2);
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(state::Session().result.Star, 3);
}

TEST_F(BoardTest, FitsATallerScreenAndItsBarsFollowTheTrack) {
  Screen::SetResolution(540, 1200);
  Begin(Taps(30));
  // The world is 1080 units wide, so 540 x 1200 pixels show 2400 units of height. The line lies a
  // quarter of the way up, 600 below the camera, which is 300 pixels from the bottom.
  EXPECT_NEAR(Board().PerfectLineY() - CameraY(), -600, 0.01);
  EXPECT_NEAR(Board().GetPerfectLinePosYInScreen(), 300, 0.01);

  const auto bar = [](int band) { return Scene::Find(fmt::format("child{}", band))->place.scale.y; };
  // 256 bands share 24000 Hz, or 93.75 Hz each, so this is the band nearest to the track's tone.
  // It rests at 50 before play, and band 25 serves as the quiet comparison afterwards.
  const int trackBand = RoundToInt(kTrackHertz / 24000 * 256);
  EXPECT_EQ(bar(trackBand), 50);
  Play(2);
  EXPECT_GT(bar(trackBand), 3 * bar(25));
}

TEST_F(BoardTest, AMovableLineStaysWhereThePlayerTappedAndIsStored) {
  Begin(Taps(30));
  state::Session().isMovePerfectLine = true;
  Play(1, 400);
  // The visible height is 1080 * 1136 / 640 = 1917 units, and a quarter of that is 479.25.
  EXPECT_EQ(Preferences::GetString("PREF_PERFECT_LINE_POS"), "0:-479.25:0") << "A quarter up a screen of 640 x 1136";
  Miss();
  EXPECT_NEAR(Board().SyncLineY() - Board().PerfectLineY(), 400, 20);
  Board().ResetNornmalPerfectLine(true);
  EXPECT_FALSE(Scene::Find("effect_line"));
}

TEST_F(BoardTest, ASpeedRampWidensTheHitAreasOfNewTiles) {
  Begin(Taps(30));
  EXPECT_EQ(TileAt(0)->Get<BoxCollider>()->size, Vec2(280, 800));
  // Going from 960 to 1440 gives the ratio of 1.5 checked below. Tile 0 was laid before the ramp
  // and has the plain area of 280 x 800; tile 12 comes later and gets 1.2 times the width and 1.15
  // times the height.
  Controller().SmoothIncreasingSpeed(960, 1440, 1, 1);
  Play(6);
  EXPECT_EQ(Controller().GetSpeedRatio(), 1.5f);
  EXPECT_EQ(TileAt(12)->Get<BoxCollider>()->size, Vec2(280 * 1.2f, 920));
}

TEST_F(BoardTest, TilesOutOfSightCanBeDroppedAndATileIsCountedOnce) {
  Begin(Taps(30));
  const Ref<NoteSimple> tile = Await();
  Board().RemoveOffscreenNote();
  // Tiles 0 to 3 are the ones in view, so 3 becomes the newest after the removal.
  EXPECT_EQ(Board().GetLastNoteGenerate()->TileIndex(), 3);

  Play(1);
  // Reported twice on purpose: the second report must not raise the count of bad tiles.
  tile->SetOnCompleteOutScene();
  tile->SetOnCompleteOutScene();
  EXPECT_EQ(Counter::bad, 1);
  EXPECT_FALSE(tile->IsOverPerfectLine());
  Board().GetRootPositionHit({.position = PointOn(*tile)});
  // Reading the answer also clears it, so a hit is reported once and a caller that needs it again
  // must keep it.
  EXPECT_TRUE(tile->IsOverPerfectLine());
  EXPECT_FALSE(tile->IsOverPerfectLine());
}

TEST_F(BoardTest, AScoreStringLevelHasItsOwnPaceAndItsDuetTilesChooseAVoice) {
  Load(Taps(30));
  songs::LevelDataModel& level = *Controller().CachedLevelData();
  // The entry itself marks the level, even with a null value. It has to be there before
  // PrepareNewGame, which sets the speed: 400 / 240 * 2, about 3.33.
  level.dicNotePlay[level.noteData.front()] = nullptr;
  const auto voice = std::make_shared<songs::NoteList>(1, level.playbackData.back());
  songs::StaveDuetNote& duet = level.dicDuetNote.emplace(0, 0).first->second;
  // Both voices are the same list, so the expected notes are known whichever one the tile takes.
  duet.AddNote1(voice);
  duet.AddNote2(voice);
  Controller().PrepareNewGame();
  EXPECT_FLOAT_EQ(Controller().GetCurrentSpeed(), 400.f / 240 * 2);
  EXPECT_EQ(Gameplay::coffSpeedStave, Controller().GetCurrentSpeed());

  const_cast<songs::TileData&>(Due()->Data()).duetNode = 1;
  Due()->Press(nullptr);
  EXPECT_EQ(TileAt(0)->Data().notes, *voice);
}

TEST_F(BoardTest, ABonusTileSendsADiamondFlying) {
  Begin(Taps(30));
  const Ref<NoteBonus> bonus = Board().CreateBonusTile(BonusType::Diamond);
  host.Tap(PointOn(*bonus));
  EXPECT_TRUE(bonus->GetFinish());
  // The diamond must exist directly after the tap and be gone a second later, so no flying node
  // stays behind.
  EXPECT_TRUE(Scene::Find("Diamond1"));
  EXPECT_EQ(Scene::Find("DiamondAmount")->Get<Label>()->Text(), "+1");
  host.Advance(1);
  EXPECT_FALSE(Scene::Find("Diamond1"));
}

}  // namespace
}  // namespace tessaly::gameplay
