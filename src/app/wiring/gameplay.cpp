// What the lower floors ask of the game scene and its dialogs.
#include "gameplay/run/gameplay.h"

#include "app/wiring.h"
#include "core/files/file_utilities.h"
#include "gameplay/dialogs/ui_max_storage_capacity.h"
#include "songs/sound/audio_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::app {
namespace {

/// Asks for the storage dialog once the first screen is up, when the data folder or its log cannot be written: the
/// same dialog as a full disk gets, since the remedy is the player's alike. Before that, a scene load would drop it.
struct UnwritableStorage : System {
  void Run(Phase phase) override {
    if (phase != Phase::Draw || asked || !ui::UIHost::IsInstance()) return;
    const ui::UIHost& host = *ui::UIHost::Instance();
    if (!host.CurrentScreen || host.CurrentScreen->State() == ui::UIState::HIDE || host.IsLoadingEngineScene ||
        host.IsInDialogTransition || host.IsLoadingDialog) {
      return;
    }
    asked = true;
    core::FileUtilities::StorageFull().Raise();
  }

  bool asked = false;
};

void CoverTheBoard(bool covered) {
  if (gameplay::Gameplay::instance) gameplay::Gameplay::instance->SetBlackBg(covered);
}

const Wiring kGameplay([] {
  core::FileUtilities::StorageFull().Add(Owner(), &gameplay::UIMaxStorageCapacity::Open);
  if (!Engine::Current().StorageProblem().empty()) Engine::Use<UnwritableStorage>();
  songs::AudioManager::Reloading.Add(Owner(), &CoverTheBoard);
});

}  // namespace
}  // namespace tessaly::app
