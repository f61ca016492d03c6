// What the board tells the room of an online match.
#include "core/bus/message_bus.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

void InGameUIController::SyncOnlineScore() {
  if (Time::Real() - lastUpdateSync <= state::Configs().TIME_SYNC_LIMIT) return;
  lastUpdateSync = Time::Real();
  CallSync(SyncStatus::Playing);
}

void InGameUIController::CallSync(SyncStatus) {}

void InGameUIController::OnlineDie() {
  core::MessageBus::Annouce(core::MessageBusType::OnMeDieOnline);
  CallSync(SyncStatus::Dead);
  gameplay->SetGameStage(Gameplay::GameState::GameOver);
}

}  // namespace tessaly::gameplay
