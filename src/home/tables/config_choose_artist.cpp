/*
 * Maps the columns of the artist table, splits hashtags on demand and puts the loaded rows in
 * order of priority.
 */
#include "home/tables/config_choose_artist.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tessaly::home {

void ConfigChooseArtistModel::Reflect(Type<ConfigChooseArtistModel>& type) {
  using Row = ConfigChooseArtistModel;
  type.Field("index", &Row::index)
      .Field("artistId", &Row::artistId)
      .Field("name", &Row::name)
      .Field("cover", &Row::cover)
      .Field("hastagstring", &Row::hastagstring)
      .Field("priority", &Row::priority, {.whenEmpty = "0"});
}

std::vector<std::string> ConfigChooseArtistModel::GetListString(std::string_view text) {
  return Split(Replace(text, ";", ","), ',');
}

const std::vector<std::string>& ConfigChooseArtistModel::Hashtags() const {
  // Split once and kept, so a later change to `hastagstring` would not show here.
  if (!hastags) hastags = GetListString(hastagstring);
  return *hastags;
}

void ConfigChooseArtist::OnDataLoaded() {
  // Stable, so rows of equal priority keep the table's order. Numbering must follow the sort,
  // since `index` is the final position.
  std::ranges::stable_sort(records, [](const RecordPtr& a, const RecordPtr& b) { return ComparePriority(*a, *b); });
  for (int position = 0; const RecordPtr& record : records) record->index = position++;
}

}  // namespace tessaly::home
