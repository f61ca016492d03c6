// The spreadsheets that the content SDK's sample app reads, drawn up from the catalog.
#include <fmt/format.h>

#include "backend/content/catalog.h"
#include "backend/routes.h"

namespace tessaly::backend {
namespace {

/// The readers know no quoting, so a comma inside a cell is dropped.
std::string Row(std::vector<std::string> cells) {
  // "Hello, World" becomes "Hello World", which keeps the number of columns the same in every row.
  for (std::string& cell : cells) std::erase(cell, ',');
  return fmt::format("{}\n", fmt::join(cells, ","));
}

// Counts from 0 while the sheets' ids count from 1, so the row with id 2 is "Sample game 1".
std::string GameName(std::size_t index) { return index == 0 ? "Tessaly Keys" : fmt::format("Sample game {}", index); }

std::string Keys(ServerState& state) {
  std::string sheet = Row({"Id", "Game", "Access key", "Note"});
  const std::vector<std::string>& keys = state.config.accessKeys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The half is rounded down, so a key of 9 characters shows its first 4.
    sheet += Row({std::to_string(i + 1), GameName(i), keys[i].substr(0, keys[i].size() / 2), "First half of the key"});
  }
  return sheet;
}

// Pairs every access key with every playlist: 2 keys and 3 playlists give 6 rows below the
// heading. The ids and game names are formed as in Keys, so rows of the two sheets can be matched.
std::string Playlists(ServerState& state) {
  std::string sheet = Row({"Id", "Game", "Playlist id", "Playlist"});
  for (std::size_t i = 0; i < state.config.accessKeys.size(); ++i) {
    for (const Json& playlist : state.Songs().Playlists()) {
      sheet += Row({std::to_string(i + 1), GameName(i), TextOf(playlist, "id"), TextOf(playlist, "name")});
    }
  }
  return sheet;
}

std::string Overrides(ServerState& state) {
  std::string sheet = Row({"lumo_id", "diamonds", "BPM", "tags"});
  for (const Json& song : state.Songs().Songs()) {
    // A song without the unlock parameter gets "0" and one without a speed an empty cell. Tags are
    // joined by ";" because Row would drop commas and run them together.
    sheet += Row({TextOf(song, "id"), SongField(song, "song_params.diamondUnlock").value_or("0"),
                  SongField(song, "speed").value_or(""),
                  fmt::format("{}", fmt::join(song.value("tag", std::vector<std::string>()), ";"))});
  }
  return sheet;
}

std::string Songs(ServerState& state) {
  std::string sheet = Row({"Number", "Name", "Artist", "Length", "Song id"});
  int number = 0;
  for (const Json& song : state.Songs().Songs()) {
    const Json& artists = Member(song, "artists");
    // Only the first artist is shown, and a song without artists gets an empty cell, so the later
    // columns stay in place.
    sheet += Row({std::to_string(++number), TextOf(song, "name"), artists.empty() ? "" : TextOf(artists[0], "name"),
                  TextOf(song, "length"), TextOf(song, "id")});
  }
  return sheet;
}

}  // namespace

void AddSheets(Router& router, ServerState& state) {
  // This map is gone once the function returns, so each route takes its own copy of the function
  // pointer. The sheet is drawn up anew at each request, and both addresses give the same text
  // under different media types.
  const std::map<std::string, std::string (*)(ServerState&)> sheets = {
      {"keys", Keys}, {"playlists", Playlists}, {"overrides", Overrides}, {"songs", Songs}};
  for (const auto& [name, sheet] : sheets) {
    const auto servedAs = [&state, write = sheet](std::string type) -> Router::Route {
      return [&state, write, type](const Call&) { return HttpReply::Of(write(state), type + "; charset=utf-8"); };
    };
    router.Get("/sheets/" + name, servedAs("text/plain"));
    router.Get("/sheets/" + name + "/export", servedAs("text/csv"));
  }
}

}  // namespace tessaly::backend
