// A small set of suggested songs, drawn from a pool of songs by artist and drawn again every few days. It is kept in
// the file "suggestion". Nothing starts it yet, so the set is empty and the catalog's suggestion tab stays off.
#pragma once

#include <vector>

#include "core/base/singleton.h"

namespace tessaly::home {

/// The file's record.
struct Suggestion {
  static void Reflect(Type<Suggestion>& type);
  /// Local days since 1970-01-01.
  static int Today();

  int version = 1;
  int date = Today();  ///< Of the last draw.
  /// The pool: the song ids of each artist, and the artists' ids in the same order.
  std::vector<std::vector<int>> artistSongs;
  std::vector<int> artistIds;
  std::vector<int> songIds;
  bool isShownPopup = false;
  bool isNew = false;  ///< The set has not been seen on its tab.
};

class SongSuggestionController : public core::Singleton<SongSuggestionController> {
 public:
  /// Loads the file and draws a new set if one is due. Later calls do nothing.
  void Init();
  /// Installs a pool and draws from it at once. Does nothing before `Init`.
  void SetupArtists(std::vector<std::vector<int>> songLists, std::vector<int> artistIds);
  void ShuffleSongs(bool force = false);
  /// Adds up to `count` songs, spread over the artists.
  void FillSuggestion(int count);
  void Save();

  const std::vector<int>& GetListSongIds() const { return suggestion.songIds; }
  int CountSongs() const { return int(suggestion.songIds.size()); }
  /// A random song of the set and its artist. What cannot be told is left as it is.
  void GetShownData(int& artistId, int& songId) const;

  /// The setters do not reach the file, which keeps the flags as the last draw left them.
  bool IsNew() const { return suggestion.isNew; }
  void SetNew(bool isNew) { suggestion.isNew = isNew; }
  bool IsShownPopup() const { return suggestion.isShownPopup; }
  void SetIsShown(bool isShown) { suggestion.isShownPopup = isShown; }

 private:
  /// Whether that added a song to the set.
  bool DrawSongOf(int artist);

  Suggestion suggestion;
  bool isInit = false;
  bool needSave = false;
};

/// Groups the first `maxSongs` songs of the catalog by artist, in `GameManager::cacheSuggestion`. Does nothing unless
/// the catalog has more songs than that.
void MakePoolSongSuggestion(int maxSongs);
void ReleasePoolSongSuggestion();

}  // namespace tessaly::home
