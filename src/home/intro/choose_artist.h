// The intro's page for choosing favourite artists: the grid, and a search whose results take its place.
#pragma once

#include "home/intro/artist_grid.h"
#include "platform/canvas/controls/input_field.h"

namespace tessaly::home {

/// It lies below the `CatalogIntro`, which holds the artists.
class ChooseArtist : public Component {
 public:
  static void Reflect(Type<ChooseArtist>& type);

  /// Makes the grid and readies the search.
  void Setup();
  /// Each of the two is sent once on a device.
  void SendStartEvent() const;
  void SendClickEvent() const;
  std::shared_ptr<Sprite> GetCoverImage(const std::string& name) const { return Artists().Cover(name); }

  /// Closing adds the artists who were chosen among the results to the grid.
  void SetActiveSearchLayout(bool open);
  void RefreshListSearch(const std::string& text);

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  ArtistCatalog& Artists() const;
  void SetupSearchTool();
  void ShowResults(std::vector<Artist> results);
  Ref<ListItem> OnScrollResult(int index);

  void OnSearchTextFieldChange(const std::string& text);
  void OnSearchTextFieldFinishChange(const std::string& text);
  void OnBtnClickClearText() { InputFieldSearch->SetText(""); }
  void TrackingSearchOpen();
  void TrackingSearchEndInput() const;
  void OnInsertNewArtist(const core::Message& message);
  void OnRemoveNewArtist(const core::Message& message);

  Ref<ListArtistController> grid;
  Ref<RecyclingList> resultView;
  Ref<Node> artistObj, ListSearchResult, BtnSeachCancel;
  Ref<InputField> InputFieldSearch;

  std::vector<Artist> searchResult;
  /// The `Index` of each artist from outside the grid who was chosen during this search.
  std::vector<int> listInsertArtist;
  std::string SearchText;
  /// The opening of the search was reported during this input.
  bool sendTracking = false;
};

}  // namespace tessaly::home
