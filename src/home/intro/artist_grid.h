// The picker's grid: columns of artists that scroll sideways. Choosing an artist pulls related ones up beside it.
#pragma once

#include "core/bus/message_bus.h"
#include "home/intro/artist_catalog.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/canvas/scroll/recycling_list.h"

namespace tessaly::home {

/// One artist, in the grid or among the search results. It lies below a `ChooseArtist`.
class ArtistItem : public Component {
 public:
  static void Reflect(Type<ArtistItem>& type);

  /// A slot of -1 keeps the one that the cell has.
  void SetData(Artist artist, int slot);
  void SetDataWithAnim(Artist artist, int slot);
  void SetStatus(bool selected);
  /// Toggles the selection and announces it.
  void OnPointerClick();

 private:
  Ref<CanvasGroup> canvas;
  Ref<Node> whiteBg, heartImg;
  Ref<Image> cover;
  Ref<Label> nameArtist;
  Color textNormal, textSelected;

  Artist itemData;
  int arrayIndex = -1;
};

/// Each operation ignores a cell that the column does not have.
class ColumnArtistItem : public Component {
 public:
  static void Reflect(Type<ColumnArtistItem>& type);

  void SetArtist(int cell, Artist artist, int slot);
  /// With a fade-in.
  void SetShownArtist(int cell, Artist artist, int slot);
  void HideArtist(int cell);

 private:
  bool Has(int cell) const { return cell >= 0 && cell < std::ssize(artistItems); }

  std::vector<Ref<ArtistItem>> artistItems;
};

class ListArtistController : public Component {
 public:
  static void Reflect(Type<ListArtistController>& type);

  void Setup();
  /// Redraws the columns in sight. A grid that has grown by a column also returns to its start.
  void RefreshGrid();

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  ArtistCatalog& Artists() const;
  Ref<ListItem> OnUpdateColumn(int index);
  void OnChooseArtist(const core::Message& message);
  void ShowSuggestion(int tapped, const std::vector<int>& slots);
  /// Empty when the slot's column is out of sight.
  Ref<ColumnArtistItem> ColumnOf(int slot) const;

  Ref<RecyclingList> gridView;
  Ref<Node> colObj;
};

}  // namespace tessaly::home
