// The table of the dialogs that may greet the player at home, "dailypopupconfig".
#pragma once

#include "core/tables/g_config_data_table.h"
#include "player/player_data_model.h"

namespace tessaly::progression {

using player::DailyPopupType;

/// The table gives a kind as a decimal number, whose fraction is dropped.
DailyPopupType PopupTypeConverter(double number);

struct PopupModel {
  static void Reflect(tessaly::Type<PopupModel>& type);

  DailyPopupType Type() const { return PopupTypeConverter(typeNumber); }

  double typeNumber = 0;
  std::string Name;
  int Priority = 0;
  int SessionLimit = 0;  ///< Showings in one run of the app.
  int LifetimeLimit = 0;
  int Interval = 0;      ///< Home visits between two showings.
  std::string Optional;  ///< For the sign-in prompt: songs played for each showing.
};

/// The rows are sorted by priority, highest first.
class ConfigPopupModel : public core::GConfigDataTable<PopupModel> {
  void OnDataLoaded() override;
};

}  // namespace tessaly::progression
