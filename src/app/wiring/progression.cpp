// Tells the quests when a play session begins.
#include "app/wiring.h"
#include "progression/quests/daily_quest_service.h"
#include "state/game_manager.h"

namespace tessaly::app {
namespace {

const Wiring kProgression([] {
  state::GameManager::SessionStarted().Add(Owner(), [] { progression::DailyQuestService::Instance()->ResetSession(); });
});

}  // namespace
}  // namespace tessaly::app
