/*
 * Checks the display components one at a time, on nodes made from a template or from inline
 * markup, with no song being played. A test calls a component's public method, lets the host's
 * clock run where frames have to pass, and reads the result back from sprites, labels, alphas and
 * active flags. Several tests call the same component repeatedly and expect state left by the
 * previous call, so the order of rows and calls matters. Spelled turns a row of sprite slots into
 * text, which lets the digit displays be compared as strings.
 */
#include <gmock/gmock.h>

#include "gameplay/display/coin_effects.h"
#include "gameplay/display/game_play_background_effect.h"
#include "gameplay/display/particle_helpers.h"
#include "gameplay/display/tile_views.h"
#include "gameplay/tiles/numeric_sprite.h"
#include "platform/graphics/effects/trail_renderer.h"
#include "platform/scene/templates.h"
#include "support/engine_test.h"

namespace tessaly::gameplay {
namespace {

using DisplayTest = test::EngineTest;
using songs::TileType;

/// The names of the sprites that show in those slots.
std::string Spelled(const Node& parent, std::initializer_list<const char*> slots) {
  std::string text;
  for (const char* name : slots) {
    // A hidden slot may still hold the sprite of an earlier value, so both the image and its node
    // have to be on before its name counts.
    const Ref<Image> slot = parent.Find(name)->Get<Image>();
    if (slot->IsEnabled() && slot->GetNode().IsActive()) text += slot->sprite->name;
  }
  return text;
}

TEST_F(DisplayTest, ACoinAmountIsSpelledWithItsSign) {
  const Ref<Node> amount = Templates::Instantiate("Gameplay/CoinAmount");
  // The rows share one instance and must stay in this order. 1000 and 0 leave the +25 of the row
  // before in place, while -5 leaves the sign with no digits.
  const std::pair<int, const char*> rows[] = {{999, "+999"}, {25, "+25"}, {1000, "+25"}, {0, "+25"}, {-5, "+"}};
  for (const auto& [coins, shown] : rows) {
    amount->Get<EffectCoin>()->OnShowEffect(coins);
    EXPECT_EQ(Spelled(*amount, {"Sign", "Hundreds", "Tens", "Units"}), shown) << coins;
  }
}

TEST_F(DisplayTest, ABackgroundFadesByItsAlphaAloneAndACoinFliesToTheAmount) {
  Image picture;
  picture.color = Color{0.2f, 0.4f, 0.6f, 1};
  GamePlayBackgroundEffect::SetAlphaSpriteRenderer(picture, 0.25f);
  // The three colour channels must come through unchanged.
  EXPECT_EQ(picture.color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));

  const Ref<Node> amount = Templates::Instantiate("Gameplay/CoinAmount");
  const Ref<EffectCoin> display = amount->Get<EffectCoin>();
  EXPECT_EQ(&display->GetTransform(), amount.Get());
}

TEST_F(DisplayTest, ANumericSpriteShowsWhatItHasGlyphsAndSlotsFor) {
  const Ref<Node> points = Templates::Instantiate("Gameplay/HoldTile")->Find("Points");
  host.Step();
  // Order matters here too. The ? has no glyph, so the first slot keeps the + of +7 while 8
  // replaces the 7; an empty text changes nothing; and of six digits the four slots show the first
  // four.
  const std::pair<const char*, const char*> rows[] = {
      {"+12", "+12"}, {"+7", "+7"}, {"?8", "+8"}, {"", "+8"}, {"123456", "1234"}};
  for (const auto& [text, shown] : rows) {
    points->Get<NumericSprite>()->SetText(text);
    EXPECT_EQ(Spelled(*points, {"P0", "P1", "P2", "P3"}), shown) << text;
  }
}

TEST_F(DisplayTest, ARowOfTilesIsTappedFlashedAndRecovered) {
  std::string tiles;
  for (const char* name : {"A", "B", "C", "D"}) {
    tiles += fmt::format(
        "<Node name='{}'><Tile touchSprite='#Touch'/><Node name='Touch' size='9 40'><Image/></Node></Node>", name);
  }
  const Ref<TilesRow> row = test::Build("<Node><TilesRow tiles='#A #B #C #D'/>" + tiles + "</Node>")->Get<TilesRow>();
  host.Step();
  // The height is shared by the Tile class and comes from the 9 by 40 Touch node in the markup
  // above.
  EXPECT_EQ(Tile::touchSpriteInitialHeight, 40);
  for (const auto& [index, type] : {std::pair(1, TileType::Normal), {2, TileType::Bonus}}) {
    row->SetTileData(index, std::make_shared<songs::TileData>(songs::TileData{.notes = {}, .type = type}));
    row->GetTileAt(index)->Tap();
  }
  const Ref<Tile> main = row->GetTileAt(1);
  // Tile 1 stays on the board as Tapped, while the bonus tile hides once tapped and is not listed.
  // Tiles 0 and 3 were given no data and are not listed either.
  EXPECT_THAT(row->GetMainTiles(), testing::ElementsAre(main));
  EXPECT_EQ(main->CurrentType, TileType::Tapped);
  EXPECT_FALSE(row->GetTileAt(2)->GetNode().IsActive());

  row->FlashError();
  EXPECT_EQ(main->CurrentType, TileType::Error);
  // Recover brings the tile back to Normal, not to Tapped. The tap that follows would turn it to
  // Tapped again if the row still took input.
  row->Recover();
  row->SetInteractable(false);
  main->Tap();
  EXPECT_EQ(main->CurrentType, TileType::Normal);
  row->Reset(0);
  EXPECT_EQ(main->GetBaseType(), TileType::Normal);
  row->Reset(480);
  EXPECT_EQ(main->GetBaseType(), TileType::Empty);
}

TEST_F(DisplayTest, AnInfoTileDimsItsStarsAndHidesItsCrowns) {
  std::string awards;
  for (int i = 0; i < 6; ++i) awards += "<Node><Image/></Node>";
  const Ref<Node> card = test::Build(
      "<Node><InfoTile lbSongTitle='.' lbHighScore='#Best' achievement='#Awards'/><Label/>"
      "<Node name='Best'><Label/></Node><Node name='Awards'>" +
      awards + "</Node></Node>");
  card->Get<InfoTile>()->SetSongInfo("Study", "90", false);
  EXPECT_EQ(card->Find("Best")->Get<Label>()->Text(), "90");
  // The first three awards are stars and the last three crowns: child 2 is the third star, dimmed
  // to 0.3, and child 3 the first crown, hidden.
  EXPECT_EQ(card->Find("Awards")->Child(2).Get<Image>()->Alpha(), 0.3f);
  EXPECT_FALSE(card->Find("Awards")->Child(3).IsActive());
}

TEST_F(DisplayTest, ARecordViewCountsAndFades) {
  const Ref<Node> node =
      test::Build("<Node><CanvasGroup/><RecordView recordItem='#A #B'/><Node name='A'/><Node name='B'/></Node>");
  const Ref<RecordView> view = node->Get<RecordView>();
  host.Step();
  view->ShowNumRecord(1, false);
  // The view has two record items, so a count of three goes beyond them, and B must still be
  // hidden afterwards.
  view->ShowNumRecord(3, true);
  EXPECT_FALSE(node->Find("B")->IsActive());
  view->SetVisible(false, 0.5f);
  host.Advance(0.4f);
  EXPECT_TRUE(node->IsActive());
  host.Advance(0.2f);
  EXPECT_FALSE(node->IsActive());
  view->SetVisible(true, 0);
  EXPECT_EQ(node->Get<CanvasGroup>()->alpha, 1);

  // Shown again in the middle of a fade, it stays.
  view->SetVisible(false, 0.5f);
  // The second call has to cancel the fade's ending as well as restore the alpha. By the last
  // check 0.7 seconds have passed, well beyond the half second at which the fade would have
  // switched the node off.
  host.Advance(0.2f);
  view->SetVisible(true, 0);
  host.Advance(0.5f);
  EXPECT_TRUE(node->IsActive());
  EXPECT_EQ(node->Get<CanvasGroup>()->alpha, 1);
}

TEST_F(DisplayTest, AParticleEffectWidensItsTrailsAndRemovesItself) {
  const Ref<Node> effect = test::Build(
      "<Node><ParticleSystem duration='1'/><ParticleAutoKill/><ParticleScale/><TrailRenderer startWidth='10'/></Node>");
  effect->Get<ParticleScale>()->ScaleTrailRenderers(3);
  EXPECT_EQ(effect->Get<TrailRenderer>()->startWidth, 30);
  // With a duration of one second the effect is still there at 2.9 seconds and gone by 3.1. The
  // Ref held here turns false once the node is destroyed.
  host.Advance(2.9f);
  EXPECT_TRUE(effect);
  host.Advance(0.2f);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace tessaly::gameplay
