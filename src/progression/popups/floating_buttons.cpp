/*
 * Restores each floating button to its stored place at start, stores that place again when a move
 * completes, and turns a tap into a click sound and a request to the popup controller.
 */
#include "progression/popups/floating_buttons.h"

#include "core/util/vel_helpers.h"
#include "platform/storage/preferences.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/names.h"
#include "telemetry/analytic_service.h"

namespace tessaly::progression {

REGISTER_CLASS(SimpleDailyReward);
REGISTER_CLASS(SimpleDailyQuest);

namespace {

void Open(DailyPopupType type) {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  DailyPopupController::Instance()->ShowWithType(type);
}

}  // namespace

// The key ends in the node's name, so renaming the node forgets the stored place, and two buttons
// with the same name would share one.
std::string FloatingButton::PreferenceKey() const { return state::PlayerPrefsName::PREF_POS + GetNode().Name(); }

void FloatingButton::OnStarted() {
  DraggableButton::OnStarted();
  const std::string place = Preferences::GetString(PreferenceKey());
  // With nothing stored, the button stays where the scene put it.
  if (!place.empty()) GetNode().SetWorldPosition(core::VelHelpers::StringToVector3(place));
}

void FloatingButton::CompleteMoving() {
  Preferences::SetString(PreferenceKey(), core::VelHelpers::Vector3ToString(GetNode().WorldPosition()));
  Preferences::Save();
}

void SimpleDailyReward::ClickButton() { Open(DailyPopupType::REWARD); }

void SimpleDailyQuest::ClickButton() {
  telemetry::AnalyticService::LogEvent(state::TrackingName::DailyQuestClick);
  Open(DailyPopupType::QUEST);
}

}  // namespace tessaly::progression
