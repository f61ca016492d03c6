// A first song for each artist: the table "personaltutconfig".
#pragma once

#include <string>

#include "core/tables/g_config_data_table.h"

namespace tessaly::home {

struct PersonalTutConfigModel {
  static void Reflect(Type<PersonalTutConfigModel>& type);

  int artistId = 0;
  std::string name;
  int songId = 0;
};

/// Whether `a` comes before `b`: the lower artist id first.
inline bool CompareArtistId(const PersonalTutConfigModel& a, const PersonalTutConfigModel& b) {
  return a.artistId < b.artistId;
}

class PersonalTutConfig : public core::GConfigDataTable<PersonalTutConfigModel> {
 public:
  PersonalTutConfig() : GConfigDataTable("PersonalTutConfig") {}

  /// -1 for an artist that the table lacks.
  int GetSongFromArtist(int artistId) const;

 private:
  void OnDataLoaded() override;
};

}  // namespace tessaly::home
