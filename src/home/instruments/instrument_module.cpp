/*
 * Handles a tap on a row of the instrument list and keeps the count on the badge for new
 * instruments. A tap marks the row chosen, stores the choice with the player's data, and announces
 * the id and image that InstrumentPanel::OnInstrumentSelectChanged reads. The badge takes its
 * numbers from lasting messages, either as a fresh total or as an addition to the count it holds.
 */
#include "home/instruments/instrument_module.h"

#include "core/bus/lasting_messages.h"
#include "player/player_data_service.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"

namespace tessaly::home {

using core::MessageBusType;

REGISTER_CLASS(InstrumentObservableModel);
REGISTER_CLASS(InstrumentModule);
REGISTER_CLASS(InstrumentNotiListener);

void InstrumentObservableModel::Reflect(Type<InstrumentObservableModel>& type) {
  using Self = InstrumentObservableModel;
  type.Base<ObservableModel>()
      .Property("IdValue", &Self::IdValue)
      .Property("NameValue", &Self::NameValue)
      .Property("IdLocalization", &Self::IdLocalization)
      .Property("DescValue", &Self::DescValue)
      .Property("LevelUnclockValue", &Self::LevelUnclockValue)
      .Property("ImageValue", &Self::ImageValue)
      .Property("SelectedActive", &Self::SelectedActive)
      .Property("LockActive", &Self::LockActive)
      .Property("IsNew", &Self::IsNew);
}

void InstrumentModule::Reflect(Type<InstrumentModule>& type) {
  type.Base<UIHostModule>()
      .Field("fadedSelect", &InstrumentModule::fadedSelect)
      .Field("instrumentImg", &InstrumentModule::instrumentImg)
      .Method("OnSelectButtonClicked", &InstrumentModule::OnSelectButtonClicked);
}

void InstrumentModule::SetDataInstance(std::shared_ptr<InstrumentObservableModel> model) {
  if (state::Configs().EnableReskinSongList03) {
    fadedSelect->SetActive(false);
    instrumentImg->color = Color::Rgb(0x0D0629).WithAlpha(0.3f);
  }
  UIHostModule::SetDataInstance(std::move(model));
}

void InstrumentModule::OnSelectButtonClicked() {
  InstrumentObservableModel& row = *DataInstance();
  // A tap on a chosen or locked row ends here, so nothing is stored or announced and no click
  // sounds.
  if (row.SelectedActive || row.LockActive) return;
  row.IsNew = false;
  row.Set(row.SelectedActive, true);
  // The record is asked rather than the row, whose own mark has just been cleared.
  if (player::Record().CheckInstrumentIsNew(row.IdValue)) player::Record().SetInstrumentUsed(row.IdValue);
  player::PlayerDataService::Instance()->SetInstrumentSelected(row.NameValue);
  core::MessageBus::Annouce({MessageBusType::OnInstrumentSelectChanged, Values{row.IdValue, row.ImageValue}});
  songs::AudioEffectManager::Instance()->PlayClickBtn();
}

void InstrumentNotiListener::Reflect(Type<InstrumentNotiListener>& type) {
  type.Field("notiObj", &InstrumentNotiListener::notiObj);
}

void InstrumentNotiListener::OnStarted() {
  // Zero is shown before the subscriptions, so that a count delivered while subscribing is not
  // overwritten.
  Show(0);
  core::OnLastingMessage(MessageBusType::SelectInstrument, this, &InstrumentNotiListener::OnSelectInstrument);
  core::LastingMessages(MessageBusType::NumberNewInstrument).Add(this, &InstrumentNotiListener::OnNumberNewInstrument);
}

void InstrumentNotiListener::OnNumberNewInstrument(const core::Message& message) {
  const Values* args = message.data.Peek<Values>();
  if (!args || args->size() < 2) return;
  const bool reset = (*args)[0].As<bool>();
  // From a count of 3, {false, 2} gives 5, while {true, 2} gives 2.
  Show((reset ? 0 : count) + (*args)[1].As<int>());
}

void InstrumentNotiListener::Show(int newCount) {
  count = newCount;
  notiObj->SetActive(count != 0);
  notiObj->GetInChildren<Label>(Search::All)->SetText(count == 1 ? "" : std::to_string(count));
}

}  // namespace tessaly::home
