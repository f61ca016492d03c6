// The home screen's search layout: finds songs by parts of the words of their names and authors, as the player types.
#pragma once

#include "home/catalog/song_catalog.h"
#include "home/search/suffix_trie.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/controls/input_field.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::home {

/// A text that others search for, offered while the field is empty.
struct SearchTrendItem : ui::ObservableModel {
  static void Reflect(Type<SearchTrendItem>& type);

  std::string TrendText;
};

class TrendItemModule : public ui::UIHostModule<SearchTrendItem> {
 public:
  static void Reflect(Type<TrendItemModule>& type);

 private:
  void OnClick();
};

class SongSearch : public ui::ViewModelBehaviour {
 public:
  static void Reflect(Type<SongSearch>& type);

  /// The results look like the catalog's rows, with `padding` more units between them.
  void UseRowTemplate(const Ref<Node>& songRow, float padding);
  /// Indexes the rows, once.
  void InitSearchLayout(const SongRows& rows);
  /// Each row with each word of its title and composer, lower-cased, in the order of the rows: what the index holds.
  static std::vector<std::pair<SongRow, std::string>> GetWord(const SongRows& rows);
  /// Gives the field the keyboard.
  void Open();

  void OnSearchTextFieldChange(const std::string& text);
  void OnSearchTextFieldFinishChange(const std::string& text);
  void OnBtnClickTrendingItem(const std::string& text);
  void OnBtnClickClearText() { InputFieldSearch->SetText(""); }

  ui::ObservableList<SearchTrendItem> trendItems;
  /// Hot and new songs first, and those of no tab last.
  ui::ObservableList<SongModel> searchResult;

 private:
  SongRows Find(std::string_view text) const;
  void SetActiveSearchLayout(bool active);
  void TrackingSearchOpen() const;
  void TrackingSearchEndInput() const;
  void TrackingTrendingClick(const std::string& text) const;

  Ref<InputField> InputFieldSearch;
  Ref<Button> BtnSeachCancel;
  Ref<ui::ObservableSuperListBinder> listBinder, trendBinder;
  Ref<Node> ListTrend, ListSearchResult;

  SuffixTrie<SongRow> searchTool;
  std::string SearchText;
};

}  // namespace tessaly::home
