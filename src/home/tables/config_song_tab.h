// The catalog's tabs, as the file "tabconfig" gives them.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/reflect.h"

namespace tessaly::home {

struct ConfigSongTabModel {
  static void Reflect(Type<ConfigSongTabModel>& type);

  int id = 0;  ///< Equal to the tab's position.
  std::string name;
  int idLocalization = 0;
};

struct ConfigSongTab {
  static void Reflect(Type<ConfigSongTab>& type);

  static constexpr std::string_view kFavoriteName = "FAVORITE";
  static constexpr std::string_view kMySongsName = "MY SONGS";

  /// Renumbers the tabs behind the new one. Throws when `position` is outside 0 to the number of tabs.
  void InsertModel(int position, ConfigSongTabModel tab);
  /// Drops the favourites and my-songs tabs, which the catalog does not show. Their two numbers stay.
  void RemovePersonalTabs();

  int defaultTab = 0;  ///< Shown first, and the only one with cells between its songs.
  int favoriteTab = 0;
  int mySongTab = 0;
  std::vector<ConfigSongTabModel> tabs;
};

}  // namespace tessaly::home
