// The songs, artists and playlists of the content service, and the search over them.
#pragma once

#include <filesystem>

#include "backend/kit/json.h"

namespace tessaly::backend {

/// Read once and never changed, so any thread may use it.
class Catalog {
 public:
  using Hits = std::vector<const Json*>;

  /// Throws when the file is missing or no catalog.
  explicit Catalog(const std::filesystem::path& file);

  const Json& Songs() const { return document.at("songs"); }
  const Json& Playlists() const { return document.at("playlists"); }
  /// Refuses an unknown id with 404.
  const Json& Song(std::string_view id) const;

  /// All that fits the criteria in the request's query, in the order asked for. Refuses criteria that make no sense.
  Hits SearchSongs(const HttpRequest& search) const;
  Hits SearchArtists(const HttpRequest& search) const;

 private:
  Hits SongsOf(const std::string& playlist) const;

  Json document;
};

/// A song's "name", "duration", "speed", "bit_rates" or "song_params.<key>" as a text; nothing when it lacks that.
std::optional<std::string> SongField(const Json& song, std::string_view field);

}  // namespace tessaly::backend
