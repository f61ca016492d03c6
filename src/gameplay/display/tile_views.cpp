/*
 * Keeps the state of a still board and fills its song card and record counter. A tile holds its
 * level data apart from its current type, so a tap or an error changes only the latter and Recover
 * can restore it from the data. A row is reset first and then given data tile by tile, which also
 * collects the tiles to be played. The record view shows or hides itself at once or by a fade.
 */
#include "gameplay/display/tile_views.h"

#include "platform/animation/tween.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

using songs::TileType;

// Bonus and heart tiles are left out, so a row neither lists them as main tiles nor flashes them.
bool IsPlayed(TileType type) { return type == TileType::Normal || type == TileType::LongNote; }

}  // namespace

REGISTER_CLASS(Tile);
REGISTER_CLASS(TilesRow);
REGISTER_CLASS(InfoTile);
REGISTER_CLASS(RecordView);

void Tile::Reflect(Type<Tile>& type) {
  type.Field("sprite", &Tile::sprite).Field("headSprite", &Tile::headSprite).Field("touchSprite", &Tile::touchSprite);
}

void Tile::OnStarted() {
  // The height is shared by all tiles, so later ones find it set and leave it.
  if (touchSpriteInitialHeight < 0) touchSpriteInitialHeight = TruncateToInt(touchSprite->GetNode().Size().y);
}

void Tile::SetTileData(std::shared_ptr<songs::TileData> data) {
  tileData = std::move(data);
  tileData ? Recover() : Log::Info("Tile data is null");
}

void Tile::Tap() {
  if (Interactable) ChangeSpriteOnClicked();
}

void Tile::ChangeSpriteOnClicked() {
  if (!tileData) return;
  // A long note keeps its type when tapped.
  if (CurrentType == TileType::Normal) CurrentType = TileType::Tapped;
  if (CurrentType == TileType::Bonus || CurrentType == TileType::Heart) GetNode().SetActive(false);
}

void TilesRow::Reflect(Type<TilesRow>& type) { type.Field("tiles", &TilesRow::tiles); }

void TilesRow::Reset(int height) {
  for (int i = 0; i < std::ssize(tiles); ++i) {
    Tile& tile = *tiles[i];
    tile.CurrentType = TileType::Empty;
    tile.Interactable = true;
    // Tile 2 of row 3 gets 32. The row's own ID must be set before this, and numbers stay distinct
    // up to ten tiles a row.
    tile.ID = i + 10 * ID;
    // The reset on creation passes -1 and so keeps the tiles' data.
    if (height > 0) {
      tile.Reset();
      tile.SetTileHeight(height);
    }
  }
  mainTile.clear();
  RowHeight = height;
}

void TilesRow::SetTileData(int index, std::shared_ptr<songs::TileData> data) {
  tiles.at(index)->SetTileData(std::move(data));
  // Give each index its data once between resets, since a second call with a played type lists the
  // tile again.
  if (IsPlayed(tiles[index]->GetBaseType())) mainTile.push_back(tiles[index]);
}

void TilesRow::SetInteractable(bool value) {
  for (const Ref<Tile>& tile : tiles) tile->Interactable = value;
}

void TilesRow::FlashError() {
  for (const Ref<Tile>& tile : mainTile) {
    // A listed tile may have been given other data since, so its type is checked again.
    if (IsPlayed(tile->GetBaseType())) tile->Flash();
  }
}

void TilesRow::Recover() {
  for (const Ref<Tile>& tile : tiles) {
    // Tapped tiles stay tapped; only flashed ones go back to the type in their data.
    if (tile->CurrentType == TileType::Error) tile->Recover();
  }
}

void InfoTile::Reflect(Type<InfoTile>& type) {
  type.Field("lbSongTitle", &InfoTile::lbSongTitle)
      .Field("lbHighScore", &InfoTile::lbHighScore)
      .Field("listenButton", &InfoTile::listenButton)
      .Field("normalIcon", &InfoTile::normalIcon)
      .Field("premiumIcon", &InfoTile::premiumIcon)
      .Field("achievement", &InfoTile::achievement);
}

void InfoTile::SetSongInfo(const std::string& title, const std::string& score, bool premium) {
  lbSongTitle->SetText(title);
  // Online the card shows just the title and one of the two icons, and leaves score and
  // achievements untouched.
  if (state::Session().playMode == state::GAME_PLAY_MODE::ONLINE) {
    if (normalIcon) normalIcon->SetActive(!premium);
    if (premiumIcon) premiumIcon->SetActive(premium);
    return;
  }
  lbHighScore->SetText(score);
  for (int i = 0; i < state::Counter::kStars; ++i) {
    achievement->Child(i).SetActive(true);
    achievement->Child(i).Get<Image>()->SetAlpha(0.3f);
    // Stars are children 0 to 2 and crowns 3 to 5. The stars are shown dimmed, the crowns not at
    // all.
    achievement->Child(i + state::Counter::kStars).SetActive(false);
  }
}

void RecordView::Reflect(Type<RecordView>& type) {
  type.Field("recordItem", &RecordView::recordItem).Field("widget", &RecordView::widget);
}

void RecordView::OnStarted() {
  if (!widget) widget = Get<CanvasGroup>();
}

void RecordView::SetVisible(bool visible, float fadeDuration) {
  // Sets the end state exactly, with alpha 1 or 0, whether it is reached at once or after a fade.
  const Callback<> finish(this, [this, visible] {
    widget->alpha = visible;
    widget->GetNode().SetActive(visible);
  });
  // Kept against a plainly wrong result: a fade still running would end by hiding a view that was asked to show.
  Tween::KillAll(widget.Get());
  if (fadeDuration <= 0) return finish();
  // A fade in needs the node active from its start; a fade out keeps it active until `finish`
  // switches it off.
  if (visible) widget->GetNode().SetActive(true);
  Tween::Fade(widget, visible, fadeDuration).OnComplete(finish);
}

void RecordView::ShowNumRecord(int num, bool /*hideInactive*/) {
  if (num > std::ssize(recordItem)) return;
  // Zero or less hides them all.
  for (int i = 0; i < std::ssize(recordItem); ++i) recordItem[i]->SetActive(i < num);
}

}  // namespace tessaly::gameplay
