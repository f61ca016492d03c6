// What the board tells the room of an online match.
#include "core/bus/message_bus.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "rooms/nx_network_manager.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

void InGameUIController::SyncOnlineScore() {
  if (Time::Real() - lastUpdateSync <= state::Configs().TIME_SYNC_LIMIT) return;
  // The wait starts again even when CallSync then finds nothing new to send.
  lastUpdateSync = Time::Real();
  CallSync(SyncStatus::Playing);
}

void InGameUIController::CallSync(SyncStatus gameStatus) {
  using rooms::NxNetworkManager;
  using state::Counter;
  const int status = int(gameStatus);
  NxNetworkManager& network = *NxNetworkManager::Instance();
  if (!network.CheckNewSync(status, Counter::score, Counter::perfect, Counter::good, Counter::bad)) return;
  // The stored record ends with score and status, while the request below starts with the status.
  // Keep each order when a value is added.
  network.syncMeData = {Counter::perfect, Counter::good, Counter::bad, Counter::score, status};
  const rooms::RequestSyncBehavior request({status, Counter::perfect, Counter::good, Counter::bad, Counter::score});
  NxNetworkManager::SendRequestToServer(request, ClassOf<rooms::ResponseSyncBehavior>());
}

void InGameUIController::OnlineDie() {
  core::MessageBus::Annouce(core::MessageBusType::OnMeDieOnline);
  // Goes straight to CallSync, so the time limit on score updates does not hold it back, though
  // CheckNewSync can still stop it.
  CallSync(SyncStatus::Dead);
  gameplay->SetGameStage(Gameplay::GameState::GameOver);
}

}  // namespace tessaly::gameplay
