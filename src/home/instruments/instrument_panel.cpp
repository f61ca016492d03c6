/*
 * Builds the instrument rows from the configured table and the player's record, then keeps them in
 * step with level rises and new choices. InitInstrument has to run first, since it fills the rows,
 * the list of locked ones and the position of the chosen one that the other methods work on.
 * Counts of new instruments go out on the message bus, and the chosen icon through IconChanged.
 */
#include "home/instruments/instrument_panel.h"

#include "platform/base/text.h"
#include "player/player_data_service.h"
#include "songs/catalog/instrument_config_model.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

std::shared_ptr<InstrumentObservableModel> MakeRow(const songs::InstrumentItemModel& instrument, int id) {
  const player::PlayerDataModel& record = player::Record();
  const auto row = std::make_shared<InstrumentObservableModel>();
  row->IdValue = id;
  row->NameValue = instrument.Name;
  row->IdLocalization = instrument.IdLocalization;
  row->DescValue = instrument.Desc;
  row->ImageValue = instrument.Image;
  row->LevelUnclockValue = instrument.LevelUnlock;
  row->LockActive = record.level < instrument.LevelUnlock;
  // A locked row is neither selected nor new, whatever the record says, which is what lets
  // InitInstrument notice that a fallback is needed.
  row->SelectedActive = !row->LockActive && instrument.Name == record.instrumentNameSelected;
  row->IsNew = !row->LockActive && record.CheckInstrumentIsNew(id);
  return row;
}

void AnnounceNew(bool reset, std::ptrdiff_t count) {
  core::MessageBus::Annouce({core::MessageBusType::NumberNewInstrument, Values{reset, int(count)}});
}

}  // namespace

REGISTER_CLASS(InstrumentPanel);

void InstrumentPanel::Reflect(Type<InstrumentPanel>& type) {
  type.Base<ViewModelBehaviour>()
      .Property("instrumentData", &InstrumentPanel::instrumentData)
      .Field("listBinder", &InstrumentPanel::listBinder);
}

void InstrumentPanel::InitInstrument() {
  instrumentData.Clear();
  for (const auto& instrument : *state::GameManager::Instance()->InstrumentConfig) {
    // The count is read before the row is added, so ids run from 1 and a row's position is its id
    // minus 1. OnInstrumentSelectChanged relies on this.
    instrumentData.Add(MakeRow(*instrument, instrumentData.Count() + 1));
  }
  const std::vector<Row>& rows = instrumentData.Items();
  // A crash: an empty table has no first row to fall back to.
  if (!rows.empty() && std::ranges::none_of(rows, &InstrumentObservableModel::SelectedActive)) ChooseFirst();

  // A plainly wrong result: the locked rows are taken after the fallback, whose row a level rise would unchoose again.
  cachInstrByLvl.clear();
  for (int index = 0; index < std::ssize(rows); ++index) {
    if (rows[index]->LockActive) cachInstrByLvl.push_back(rows[index]);
    if (!rows[index]->SelectedActive) continue;
    instrumentIndexSelected = index;
    // A plainly wrong result: the fallback shows its icon too, where the top bar would keep the one that gave way.
    ShowIcon(rows[index]->ImageValue);
  }
  listBinder->InitListView();
  AnnounceNew(true, std::ranges::count(rows, true, &InstrumentObservableModel::IsNew));
}

void InstrumentPanel::ChooseFirst() {
  InstrumentObservableModel& first = *instrumentData[0];
  first.LockActive = first.IsNew = false;
  first.SelectedActive = true;
  player::PlayerDataService::Instance()->SetInstrumentSelected(first.NameValue);
}

void InstrumentPanel::UpdateInstrumentByLvl() {
  const int level = player::Record().level;
  auto next = cachInstrByLvl.begin();
  // With unlock levels 3, 5 and 4 in table order, level 4 opens the first row and stops at the
  // second, so the third stays locked too.
  for (; next != cachInstrByLvl.end() && (*next)->LevelUnclockValue <= level; ++next) {
    InstrumentObservableModel& row = **next;
    row.Set(row.SelectedActive, false);
    row.Set(row.LockActive, false);
    row.Set(row.IsNew, true);
  }
  // Announced before the erase, which would invalidate the iterator that the number is taken from.
  AnnounceNew(false, next - cachInstrByLvl.begin());
  cachInstrByLvl.erase(cachInstrByLvl.begin(), next);
}

void InstrumentPanel::OnInstrumentSelectChanged(const core::Message& idAndImage) {
  const Values* args = idAndImage.data.Peek<Values>();
  if (!args || args->size() < 2) return;
  // The icon follows the message even where the checks below leave the rows alone.
  ShowIcon((*args)[1].ToText());
  const int id = (*args)[0].As<int>();
  if (instrumentIndexSelected >= instrumentData.Count()) return;  // A crash: the list has been made anew, shorter.
  InstrumentObservableModel& chosen = *instrumentData[instrumentIndexSelected];
  if (id == chosen.IdValue || !chosen.SelectedActive) return;
  chosen.Set(chosen.SelectedActive, false);
  // With position 0 chosen, a message with id 3 unselects row 0 and stores position 2.
  instrumentIndexSelected = id - 1;
}

void InstrumentPanel::ShowIcon(std::string_view cardImage) { IconChanged.Raise(Replace(cardImage, "card", "icon")); }

}  // namespace tessaly::home
