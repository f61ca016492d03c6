// What the lower floors ask of the game scene and its dialogs.
#include "gameplay/run/gameplay.h"

#include "app/wiring.h"
#include "core/files/file_utilities.h"
#include "gameplay/dialogs/ui_max_storage_capacity.h"
#include "songs/sound/audio_manager.h"

namespace tessaly::app {
namespace {

void CoverTheBoard(bool covered) {
  if (gameplay::Gameplay::instance) gameplay::Gameplay::instance->SetBlackBg(covered);
}

const Wiring kGameplay([] {
  core::FileUtilities::StorageFull().Add(Owner(), &gameplay::UIMaxStorageCapacity::Open);
  songs::AudioManager::Reloading.Add(Owner(), &CoverTheBoard);
});

}  // namespace
}  // namespace tessaly::app
