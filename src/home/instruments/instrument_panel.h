// The home screen's instrument layout: the sounds that tiles can play with, opened one by one as the player levels up.
#pragma once

#include "home/instruments/instrument_module.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::home {

class InstrumentPanel : public ui::ViewModelBehaviour {
 public:
  static void Reflect(Type<InstrumentPanel>& type);

  /// Makes the rows anew. A chosen instrument that is missing or locked gives way to the first.
  void InitInstrument();
  /// Opens the rows that the player's level has reached, in table order, up to the first that it has not.
  void UpdateInstrumentByLvl();
  void OnInstrumentSelectChanged(const core::Message& idAndImage);

  /// With the name of the chosen instrument's icon.
  Event<const std::string&> IconChanged;

  ui::ObservableList<InstrumentObservableModel> instrumentData;

 private:
  using Row = std::shared_ptr<InstrumentObservableModel>;

  void ChooseFirst();
  void ShowIcon(std::string_view cardImage);

  Ref<ui::ObservableSuperListBinder> listBinder;
  /// The locked rows.
  std::vector<Row> cachInstrByLvl;
  /// The position of the chosen row.
  int instrumentIndexSelected = 0;
};

}  // namespace tessaly::home
