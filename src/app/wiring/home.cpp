// Lets the quest dialog show the home screen's own song rows.
#include "app/wiring.h"
#include "home/catalog/song_catalog.h"
#include "home/ui_main_menu.h"
#include "ui/host/ui_host.h"

namespace tessaly::app {
namespace {

home::SongRow RowOrFirst(int songId) {
  const Ref<home::UIMainMenu> menu = ui::UIHost::Instance()->GetHandler<home::UIMainMenu>();
  if (!menu || !menu->catalog || menu->catalog->allSongItems.empty()) return nullptr;
  const home::SongRow row = menu->GetSongModelFromId(songId);
  return row ? row : menu->catalog->allSongItems.front();
}

const Wiring kHome([] { progression::HomeSongRow = RowOrFirst; });

}  // namespace
}  // namespace tessaly::app
