// The screen manager's look follows the game's configuration.
#include "app/wiring.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::app {
namespace {

const Wiring kLook([] { ui::UIHost::IsReskinned = [] { return state::Configs().EnableReskinSongList03; }; });

}  // namespace
}  // namespace tessaly::app
