// The artists that a new player may choose from: the table "chooseartistconfig".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/tables/g_config_data_table.h"

namespace tessaly::home {

struct ConfigChooseArtistModel {
  static void Reflect(Type<ConfigChooseArtistModel>& type);

  /// Splits at every ',' and ';', keeping empty entries and blanks.
  static std::vector<std::string> GetListString(std::string_view text);
  /// `hastagstring` as a list, made on first use.
  const std::vector<std::string>& Hashtags() const;

  int index = 0;  ///< The row's position once the table is loaded.
  int artistId = 0;
  std::string name;
  std::string cover;  ///< A sprite of the folder "AlbumCover".
  std::string hastagstring;
  int priority = 0;  ///< 0 is not featured: only the search finds the artist.

  mutable std::optional<std::vector<std::string>> hastags;
};

/// Whether `a` comes before `b`: the higher priority first.
inline bool ComparePriority(const ConfigChooseArtistModel& a, const ConfigChooseArtistModel& b) {
  return a.priority > b.priority;
}

/// Once loaded, the featured artists are the first rows.
class ConfigChooseArtist : public core::GConfigDataTable<ConfigChooseArtistModel> {
 public:
  ConfigChooseArtist() : GConfigDataTable("ConfigChooseArtist") {}

 private:
  void OnDataLoaded() override;
};

}  // namespace tessaly::home
