// Answers what the folders below the player record ask about the player.
#include "app/wiring.h"
#include "core/net/geo_location_manager.h"
#include "player/player_data_service.h"
#include "songs/catalog/player_facts.h"

namespace tessaly::app {
namespace {

using player::PlayerDataService;

// Guards each answer below: until the service has a valid instance with its record loaded, the
// asker gets a neutral value and the record is not touched.
bool HasRecord() { return PlayerDataService::IsInstanceValid() && PlayerDataService::Instance()->IsInit(); }

class RecordedPlayer : public songs::PlayerFacts {
  int PlayCount() const override { return HasRecord() ? PlayerDataService::Instance()->PlayCount : 0; }

  songs::SongProgress ProgressOf(int songId) const override {
    // Null without a record, and tested too for a lookup that yields no song data. Both cases give
    // a default SongProgress, so callers need no special case for a song not played yet.
    const auto song = HasRecord() ? PlayerDataService::Instance()->GetPlayerSongData(songId) : nullptr;
    return song ? songs::SongProgress{song->score, song->GetTotalStar(), song->crown} : songs::SongProgress{};
  }

  std::string SelectedInstrument() const override { return HasRecord() ? player::Record().instrumentNameSelected : ""; }
};

const Wiring kPlayer([] {
  songs::PlayerFacts::Connect(std::make_unique<RecordedPlayer>());
  core::GeoLocationManager::PlayerCountry = [] { return HasRecord() ? player::Record().country : ""; };
});

}  // namespace
}  // namespace tessaly::app
