/*
 * Maps the fields of the tab file and edits the tab list in memory. Inserting a tab shifts the ids
 * behind it and the two remembered numbers of the personal tabs along with them.
 */
#include "home/tables/config_song_tab.h"

#include <ranges>

#include "platform/base/error.h"

namespace tessaly::home {

void ConfigSongTabModel::Reflect(Type<ConfigSongTabModel>& type) {
  type.Field("id", &ConfigSongTabModel::id)
      .Field("name", &ConfigSongTabModel::name)
      .Field("idLocalization", &ConfigSongTabModel::idLocalization);
}

void ConfigSongTab::Reflect(Type<ConfigSongTab>& type) {
  type.Field("defaultTab", &ConfigSongTab::defaultTab)
      .Field("favoriteTab", &ConfigSongTab::favoriteTab)
      .Field("mySongTab", &ConfigSongTab::mySongTab)
      .Field("tabs", &ConfigSongTab::tabs);
}

void ConfigSongTab::InsertModel(int position, ConfigSongTabModel tab) {
  // A position equal to the number of tabs is allowed and appends.
  if (position < 0 || position > std::ssize(tabs)) throw Error("A tab cannot be inserted at {}", position);
  tabs.insert(tabs.begin() + position, std::move(tab));
  // Skips the new tab, whose `id` the caller must set to `position`. Inserting at 1 among ids 0,
  // 1, 2 turns the old 1 and 2 into 2 and 3.
  for (ConfigSongTabModel& behind : tabs | std::views::drop(position + 1)) {
    ++behind.id;
    if (behind.name == kFavoriteName) favoriteTab = behind.id;
    if (behind.name == kMySongsName) mySongTab = behind.id;
  }
}

void ConfigSongTab::RemovePersonalTabs() {
  std::erase_if(tabs, [](const auto& tab) { return tab.name == kFavoriteName || tab.name == kMySongsName; });
}

}  // namespace tessaly::home
