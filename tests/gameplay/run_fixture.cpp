/*
 * Puts a made-up song into the game's list and drives the game scene through screen taps. Loading
 * is layered: Open writes the song's files and loads the scene, Load also waits for the board, and
 * Begin also taps the start tile. From there the helpers step frames until the board reaches a
 * wanted state. WaitUntilReady, Await and Miss throw when that state does not come, while the
 * other waits hand back a flag or a time for the test to judge.
 */
#include "gameplay/run_fixture.h"

#include "ads/ads_manager.h"
#include "core/files/file_utilities.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "support/sound.h"

namespace tessaly::gameplay {

std::vector<test::TestNote> Taps(int count) {
  std::vector<test::TestNote> notes;
  // Each note starts where the one before it ends: the third starts at 960 and lasts until 1440.
  for (int i = 0; i < count; ++i) notes.push_back({i * kBeat, kBeat, 69});
  return notes;
}

RunTest::RunTest(const std::string& settings) : Game(settings), song(std::make_shared<songs::SongDataModel>()) {
  StartAtHome();
  // Such a long interval keeps interstitials out of the runs. A test that wants one shortens it
  // after this constructor.
  ads::AdsManager::Instance()->TimeIntervalAds = 1e6f;
  song->ID = 900;
  song->name = "Study";
  song->author = "Nobody";
  song->songURL = "https://example.invalid/study.mid";
  song->audioURL = "https://example.invalid/study.mp3";
  song->maxBPM = 400;
  song->ticksPerTile = kBeat;
  // In an endless run each pass adds a quarter of the first speed: 960 units a second, then 1200,
  // then 1440.
  song->speedIncreaseToLoop = 0.25f;
  song->StopMp3InLoop = 2;
  song->mp3Vol = 0.5f;
  song->changePitch = true;

  const Ref<state::GameManager> manager = state::GameManager::Instance();
  manager->songData->songList.push_back(song);
  manager->songData->OnDataLoaded();
  manager->isUsingLumo = false;
}

void RunTest::Open(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty) {
  // Both files have to be on disk before the scene loads, as the song's addresses lead nowhere.
  // The steady tone makes a change of speed audible as pitch: 1000 Hz becomes 1250 Hz in the
  // second pass.
  core::FileUtilities::SaveFile(test::MidiFile({{"View", notes, {}}, {"Piano", notes, {}}}), "songs/0study.mid");
  core::FileUtilities::SaveFile(AsBytes(test::WavFile(test::Sine(kTrackHertz, 20))), "songs/0study.mp3");
  songs::AudioEffectManager::Instance()->StopBG(true);
  state::GameManager::Instance()->SetSongToPlay(song, "song_list", mode, difficulty);
  ui::UIHost::Instance()->LoadEngineScene("MainGame");
  Settle();
}

void RunTest::Load(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty) {
  Open(notes, difficulty);
  WaitUntilReady();
}

void RunTest::WaitUntilReady() {
  // The instance is tested first because Board() dereferences it, and it is null until the scene
  // has made its controller.
  const auto isReady = [] { return InGameUIController::instance && Board().gameplayState == GameplayState::READY; };
  if (!host.StepUntil(isReady)) throw Error("The song did not load");
}

void RunTest::TapStartTile() {
  // The start tile is locked for a moment after the board is ready, and a tap in that time would
  // not start the run.
  host.Advance(0.6f);
  host.Tap(PointOn(*Scene::FindComponent<NoteStart>()));
}

void RunTest::Begin(const std::vector<test::TestNote>& notes, SONG_DIFFICULTY difficulty) {
  Load(notes, difficulty);
  TapStartTile();
}

Ref<NoteSimple> RunTest::TileAt(int index) {
  for (const Ref<NoteSimple>& tile : Board().GetListNoteActive()) {
    // A tile that went back to the pool does not count, even if its index still matches.
    if (tile->TileIndex() == index && !tile->IsInPool()) return tile;
  }
  return nullptr;
}

Vec2 RunTest::PointOn(const NoteSimple& tile, float height, int columnsAside) {
  // The column wraps round at the right edge. With four columns, two aside from column 3 is (3 +
  // 2) % 4 = 1, a shift of -2. The half added below aims at the middle of the column.
  const int shift = (tile.Column() + columnsAside) % kColumns - tile.Column();
  return Board().noteCamera->WorldToScreen(tile.GetNode().WorldPosition() + Vec2((shift + 0.5f) * kTileWidth, height));
}

Ref<NoteSimple> RunTest::Await(float above) {
  // The due tile is looked up again on every frame, so the wait follows whichever tile is due at
  // that moment.
  if (!host.StepUntil([&] { return Due()->WorldY() + kRowHeight / 2 - Board().PerfectLineY() <= above; })) {
    throw Error("Tile {} did not come", Due()->TileIndex());
  }
  return Due();
}

void RunTest::Play(int tiles, float above, float fingerHeight) {
  for (int i = 0; i < tiles; ++i) host.Tap(PointOn(*Await(above), fingerHeight));
}

void RunTest::Miss() {
  // Either of the two dialogs counts as the offer to continue.
  if (!host.StepUntil([] { return IsOpen("UIContinuePopup") || IsOpen("UINewContinuePopup"); })) {
    throw Error("No continue was offered");
  }
}

bool RunTest::WaitForStage(GameState stage, float limit) {
  return host.StepUntil([=] { return Stage() == stage; }, limit);
}

float RunTest::SecondsUntil(const std::function<bool()>& condition, float limit) {
  const double start = Time::Now();
  host.StepUntil(condition, limit);
  // When the condition does not hold within the limit, this is about the limit itself, not an
  // error. The subtraction is done in double, so a long-running clock does not cost precision.
  return float(Time::Now() - start);
}

bool RunTest::WaitForResult() { return WaitForScreen("UIResultScreen"); }

}  // namespace tessaly::gameplay
