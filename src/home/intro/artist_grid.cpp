/*
 * Draws the artists in columns of cells and reacts when one is chosen. A tap on a cell flips the
 * selection in the shared artist data and announces it; the controller hears the message, asks the
 * catalog for related artists, has their slots swapped towards the tapped one and redraws the
 * affected cells in sight. Slots are numbered down each column and then across, so a slot divided
 * by the cells in a column gives the column, and the remainder gives the cell.
 */
#include "home/intro/artist_grid.h"

#include <algorithm>

#include "home/intro/catalog_intro.h"
#include "home/intro/choose_artist.h"
#include "platform/animation/tween.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

using core::MessageBus;
using core::MessageBusType;

constexpr int kCells = ArtistCatalog::colStep;
constexpr float kFadeInSeconds = 0.75f;

}  // namespace

REGISTER_CLASS(ArtistItem);
REGISTER_CLASS(ColumnArtistItem);
REGISTER_CLASS(ListArtistController);

void ArtistItem::Reflect(Type<ArtistItem>& type) {
  type.Field("canvas", &ArtistItem::canvas)
      .Field("whiteBg", &ArtistItem::whiteBg)
      .Field("heartImg", &ArtistItem::heartImg)
      .Field("cover", &ArtistItem::cover)
      .Field("nameArtist", &ArtistItem::nameArtist)
      .Field("textNormal", &ArtistItem::textNormal)
      .Field("textSelected", &ArtistItem::textSelected)
      .Method("OnPointerClick", &ArtistItem::OnPointerClick);
}

void ArtistItem::SetData(Artist artist, int slot) {
  itemData = std::move(artist);
  // A cell that never received a slot therefore keeps -1, which marks its taps as coming from a
  // search result.
  if (slot != -1) arrayIndex = slot;
  GetNode().SetActive(true);
  nameArtist->SetText(itemData->Name);
  cover->sprite = GetNode().GetInParents<ChooseArtist>()->GetCoverImage(itemData->Cover);
  SetStatus(itemData->isSelected);
}

void ArtistItem::SetDataWithAnim(Artist artist, int slot) {
  // A fade still running from an earlier call would go on changing the opacity that is set to 0
  // here.
  Tween::KillAll(&*canvas);
  canvas->alpha = 0;
  SetData(std::move(artist), slot);
  Tween::Fade(canvas, 1, kFadeInSeconds).SetEase(Ease::InCubic);
}

void ArtistItem::SetStatus(bool selected) {
  whiteBg->SetActive(selected);
  heartImg->SetActive(selected);
  nameArtist->color = selected ? textSelected : textNormal;
}

void ArtistItem::OnPointerClick() {
  // The shared data changes before any message goes out, so listeners that look at the artist
  // already see the new state.
  const bool selected = itemData->isSelected = !itemData->isSelected;
  telemetry::AnalyticService::LogEvent(
      selected ? "FN_Subscription_SelectArtist_Select" : "FN_Subscription_SelectArtist_Deselect",
      {{"artist", itemData->Name}});
  // An artist from outside the featured ones is announced for insertion or removal first, and the
  // choice itself follows.
  if (itemData->Priority == 0) {
    MessageBus::Annouce(
        {selected ? MessageBusType::InsertNewArtist : MessageBusType::RemoveNewArtist, itemData->Index});
  }
  // ArtistChoice::From reads these three by position and type, so their order must match there.
  MessageBus::Annouce({MessageBusType::ChooseArtist, Values{selected, arrayIndex, itemData->Index}});
  SetStatus(selected);
}

void ColumnArtistItem::Reflect(Type<ColumnArtistItem>& type) {
  type.Field("artistItems", &ColumnArtistItem::artistItems);
}

void ColumnArtistItem::SetArtist(int cell, Artist artist, int slot) {
  // The artist is moved into the cell, or dropped when the column has no such cell.
  if (Has(cell)) artistItems[cell]->SetData(std::move(artist), slot);
}

void ColumnArtistItem::SetShownArtist(int cell, Artist artist, int slot) {
  if (Has(cell)) artistItems[cell]->SetDataWithAnim(std::move(artist), slot);
}

void ColumnArtistItem::HideArtist(int cell) {
  if (Has(cell)) artistItems[cell]->GetNode().SetActive(false);
}

void ListArtistController::Reflect(Type<ListArtistController>& type) {
  type.Field("gridView", &ListArtistController::gridView).Field("colObj", &ListArtistController::colObj);
}

void ListArtistController::OnEnabled() {
  MessageBus::Subscribe(MessageBusType::ChooseArtist, {this, &ListArtistController::OnChooseArtist});
}

void ListArtistController::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::ChooseArtist, {this, &ListArtistController::OnChooseArtist});
}

void ListArtistController::Setup() {
  gridView->Init(Artists().ColumnCount(), this, [this](int index) { return OnUpdateColumn(index); });
}

void ListArtistController::RefreshGrid() {
  // Compared before the reload, which gives the list its new count. A tenth artist turns 3 columns
  // into 4 and sends the grid back to its start; an eleventh still fits in 4 and leaves the scroll
  // position alone.
  const bool hasGrown = Artists().ColumnCount() > gridView->ItemCount();
  gridView->Reload(Artists().ColumnCount());
  if (hasGrown) gridView->MoveToItem(0, gridView->paddingStart);
}

ArtistCatalog& ListArtistController::Artists() const { return GetNode().GetInParents<CatalogIntro>()->artists; }

Ref<ListItem> ListArtistController::OnUpdateColumn(int index) {
  const ArtistCatalog& artists = Artists();
  if (index < 0 || index >= artists.ColumnCount()) return {};
  const Ref<ListItem> item = gridView->NewItem(colObj->Name());
  const Ref<ColumnArtistItem> column = item->Get<ColumnArtistItem>();
  for (int cell = 0; cell < kCells; ++cell) {
    const int slot = index * kCells + cell;
    // The last column may be partly filled. With 10 slots, column 3 shows slot 9 in its first cell
    // and hides the other two, which might still show an artist from earlier use.
    slot < artists.SlotCount() ? column->SetArtist(cell, artists.InSlot(slot), slot) : column->HideArtist(cell);
  }
  return item;
}

void ListArtistController::OnChooseArtist(const core::Message& message) {
  const ArtistCatalog& artists = Artists();
  const std::optional<ArtistChoice> choice = ArtistChoice::From(message.data);
  // Deselecting moves nothing, and neither does a search result, whose slot is -1.
  if (!choice || !choice->selected || choice->slot < 0 || choice->slot >= artists.SlotCount()) return;
  const ArtistData& artist = *artists.InSlot(choice->slot);
  // An artist added to the grid from the search has priority 0 and pulls nobody up.
  if (artist.Priority != 0) ShowSuggestion(choice->slot, artists.FindListArrayIndex(artists.FindListHastag(artist)));
}

void ListArtistController::ShowSuggestion(int tapped, const std::vector<int>& slots) {
  ArtistCatalog& artists = Artists();
  const std::vector<int> moved = artists.PullUp(tapped, slots);
  // The artists that were pulled up fade in at their new slots. A column out of sight needs no
  // redraw, since OnUpdateColumn reads the current order when it is next built.
  for (const int slot : moved) {
    if (const auto column = ColumnOf(slot)) column->SetShownArtist(slot % kCells, artists.InSlot(slot), slot);
  }
  // The slots they left now hold the artists they changed places with, and these are drawn without
  // a fade. If slots 0 and 9 moved to 5 and 6, then 0 and 9 are redrawn here.
  for (const int slot : slots) {
    // A slot that is also a destination has been drawn above with its final artist.
    if (std::ranges::count(moved, slot) > 0) continue;
    if (const auto column = ColumnOf(slot)) column->SetArtist(slot % kCells, artists.InSlot(slot), slot);
  }
}

Ref<ColumnArtistItem> ListArtistController::ColumnOf(int slot) const {
  // With 3 cells to a column, slot 7 lies in column 2, and callers find its cell as 7 % 3 = 1.
  const Ref<ListItem> item = gridView->ShownItem(slot / kCells);
  return item ? item->Get<ColumnArtistItem>() : Ref<ColumnArtistItem>();
}

}  // namespace tessaly::home
