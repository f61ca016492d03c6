// The instrument table: for every instrument, which sample sounds each key at each velocity.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/g_config_data_table.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

/// One key that an instrument can play.
struct InstrumentConfigItem {
  int Note = 0;
  int Sound = 0;          ///< The sample number.
  std::vector<int> Subs;  ///< The velocity layers recorded for it.
};

/// One velocity layer, and the volumes that it serves.
struct InstrumentConditionItem {
  /// Reads "sub", "max" and "min". Throws when one is missing or no number.
  InstrumentConditionItem& Parse(const std::map<std::string, std::string>& dic);

  int Sub = 0;
  float Max = 0;
  float Min = 0;
};

struct InstrumentItemModel {
  /// The fields are the 14 columns of the table.
  static void Reflect(Type<InstrumentItemModel>& type);

  /// The sample number of a key, or the key itself when the instrument lacks it.
  int GetRealSound(int note) const;
  /// "Piano_2_33" and "Piano/2/33" (instrument, layer if any, sample), or kEmptySound for a key that it lacks.
  std::string GetSoundName(int note, float vol) const;
  std::string GetSoundFolder(int note, float vol) const;

  /// Makes a note sound with this instrument, by its key and velocity as they were read.
  void Assign(NoteData& note) const;

  /// Both are built on first use and kept. A layer with bad bounds throws once, and ends the list.
  const std::map<int, InstrumentConfigItem>& GetConfigItemDic() const;
  const std::vector<InstrumentConditionItem>& GetSubVelocityConditionList() const;

  int Id = 0;
  std::string Name;
  int IdLocalization = 0;
  std::string Desc;
  std::string Image;
  int LevelUnlock = 0;
  std::string Sound;  ///< Sample numbers joined by ","; the first is that of key 1.
  std::string Sub;    ///< Each key's layers joined by ";", in the same positions.
  std::string SubVelocity;
  std::string MinVelocity;
  std::string MaxVelocity;
  bool StopEnd = false;      ///< Each note fades at its end.
  bool StopTouchUp = false;  ///< Releasing a hold tile early cancels its remaining notes.
  bool reserved = false;

  mutable std::optional<std::map<int, InstrumentConfigItem>> keys;
  mutable std::optional<std::vector<InstrumentConditionItem>> layers;
};

class InstrumentConfigModel : public core::GConfigDataTable<InstrumentItemModel> {
 public:
  /// None when no row has that name. Throws when the table was never loaded.
  std::shared_ptr<InstrumentItemModel> GetInstrumentData(std::string_view instrumentName) const {
    return FindRecordByIndex("Name", instrumentName);
  }

 private:
  void OnDataLoaded() override { RebuildIndexField<std::string>("Name"); }
};

/// The row of the game's instrument table, or none. Throws before that table is loaded.
std::shared_ptr<InstrumentItemModel> FindInstrument(std::string_view name);

}  // namespace tessaly::songs
