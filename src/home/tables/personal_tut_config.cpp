/*
 * Sorts the table by artist id on loading, so that an artist's song can be found by binary search.
 */
#include "home/tables/personal_tut_config.h"

#include <algorithm>

namespace tessaly::home {

void PersonalTutConfigModel::Reflect(Type<PersonalTutConfigModel>& type) {
  type.Field("artistId", &PersonalTutConfigModel::artistId)
      .Field("name", &PersonalTutConfigModel::name)
      .Field("songId", &PersonalTutConfigModel::songId);
}

int PersonalTutConfig::GetSongFromArtist(int artistId) const {
  // Lands on the first row whose id is not lower, which may belong to another artist, hence the
  // second comparison.
  const auto row = std::ranges::lower_bound(records, artistId, {}, &PersonalTutConfigModel::artistId);
  return row != records.end() && (*row)->artistId == artistId ? (*row)->songId : -1;
}

void PersonalTutConfig::OnDataLoaded() {
  std::ranges::stable_sort(records, [](const RecordPtr& a, const RecordPtr& b) { return CompareArtistId(*a, *b); });
}

}  // namespace tessaly::home
