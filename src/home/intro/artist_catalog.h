// The artists of the intro's picker: who they are, where each lies in the grid, who is related to whom, and the index
// for the search.
#pragma once

#include <map>

#include "home/search/suffix_trie.h"
#include "platform/graphics/sprite.h"
#include "platform/reflect/value.h"

namespace tessaly::home {

class ConfigChooseArtist;

/// The grid and the search results share these, and so the selection.
struct ArtistData {
  int Index = 0;  ///< Its position in the table.
  int ArtistId = 0;
  std::string Name;
  std::string Cover;
  std::vector<std::string> Hashtags;
  int Priority = 0;  ///< 0 is not featured.
  bool isSelected = false;
};

using Artist = std::shared_ptr<ArtistData>;

/// The data of the message `ChooseArtist`.
struct ArtistChoice {
  /// None for anything but three values of the right kinds.
  static std::optional<ArtistChoice> From(const Value& data);

  bool selected = false;
  int slot = -1;  ///< -1 for a search result.
  int index = 0;
};

struct ArtistCatalog {
  static constexpr int colStep = 3;        ///< Artists in a column of the grid.
  static constexpr int maxSuggestion = 2;  ///< Related artists that one choice pulls up.

  void LoadSprites();
  void SetupArtistData(const ConfigChooseArtist& table);

  /// The sprite of that name, or the fallback cover.
  std::shared_ptr<Sprite> Cover(const std::string& name) const;
  /// The artists that have, for each word of the text, a word in their name that contains it. The intro builds the
  /// index.
  std::vector<Artist> Search(std::string_view text) const;

  int SlotCount() const { return int(arrayIndex.size()); }
  int ColumnCount() const { return (SlotCount() + colStep - 1) / colStep; }
  const Artist& InSlot(int slot) const { return artistDatas.at(arrayIndex.at(slot)); }
  /// Gives the artist the last slot, unless it has one.
  void AddToGrid(int index);

  /// The `Index` of unselected featured artists who share a hashtag with this one, at most one for each hashtag.
  std::vector<int> FindListHastag(const ArtistData& artist) const;
  /// The slots of those artists, ascending.
  std::vector<int> FindListArrayIndex(const std::vector<int>& indexes) const;
  /// Swaps the artists of `slots` into the slots after `tapped`, or before it where the grid ends. Gives the slots that
  /// they moved to.
  std::vector<int> PullUp(int tapped, const std::vector<int>& slots);
  /// Exchanges the artists of two slots.
  void SwapIndex(int first, int second) { std::swap(arrayIndex.at(first), arrayIndex.at(second)); }

  std::map<std::string, std::shared_ptr<Sprite>> allSprites;
  /// By `Index`.
  std::vector<Artist> allArtistData;
  /// Those of the grid: the featured ones, and then those added from the search.
  std::vector<Artist> artistDatas;
  /// For each slot, a position in `artistDatas`.
  std::vector<int> arrayIndex;
  /// The `Index` of each featured artist that carries a hashtag.
  std::map<std::string, std::vector<int>> mapHastag;
  SuffixTrie<Artist> searchTool;
};

}  // namespace tessaly::home
