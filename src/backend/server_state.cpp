/*
 * Sets up what the routes share: two SQLite databases with their tables, and a song catalog that
 * is read on first use. Player data goes into the database that is to survive a power loss, and
 * the rest into one that need only survive a crash. The schemas create only what is absent, so a
 * changed column here does not reach a table that already exists.
 */
#include "backend/server_state.h"

#include "backend/content/catalog.h"

namespace tessaly::backend {
namespace {

// Times are Unix seconds. A token is stored as its SHA-256 digest.
constexpr char kPlayersSchema[] = R"(
  CREATE TABLE IF NOT EXISTS accounts (
    number INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, folded_name TEXT NOT NULL UNIQUE,
    salt TEXT NOT NULL, password_hash TEXT NOT NULL, vel_id TEXT UNIQUE, auth_user TEXT,
    seen INTEGER NOT NULL, social_score INTEGER);
  CREATE TABLE IF NOT EXISTS sessions (
    digest TEXT PRIMARY KEY, account INTEGER NOT NULL, expires INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, vel_id TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS saves (account INTEGER PRIMARY KEY, writer TEXT NOT NULL, record TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS welcomed (account INTEGER PRIMARY KEY);
  CREATE TABLE IF NOT EXISTS standings (
    account INTEGER PRIMARY KEY, player_id TEXT NOT NULL, name TEXT NOT NULL, country TEXT NOT NULL,
    level INTEGER NOT NULL, crowns INTEGER NOT NULL, stars INTEGER NOT NULL, ranking INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS standings_in_order ON standings (ranking DESC, stars DESC, account);
  CREATE TABLE IF NOT EXISTS song_scores (
    song INTEGER NOT NULL, account INTEGER NOT NULL, player_id TEXT NOT NULL, name TEXT NOT NULL,
    country TEXT NOT NULL, level INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (song, account));
  CREATE INDEX IF NOT EXISTS song_scores_in_order ON song_scores (song, score DESC, account);
  CREATE TABLE IF NOT EXISTS posts (account INTEGER NOT NULL, kind TEXT NOT NULL, fields TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS shares (id TEXT PRIMARY KEY, heading TEXT NOT NULL, score TEXT NOT NULL);
)";

constexpr char kServiceSchema[] = R"(
  PRAGMA cache_size = -256;  -- Kilobytes. Events are written and seldom read, so more would only fill up.
  CREATE TABLE IF NOT EXISTS content_tokens (digest TEXT PRIMARY KEY, kind TEXT NOT NULL, expires INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS events (source TEXT NOT NULL, headers TEXT NOT NULL, body TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS spans (source TEXT NOT NULL, headers TEXT NOT NULL, body TEXT NOT NULL);
)";

}  // namespace

// Members are initialised in the order of their declaration, so `config` must stay declared before
// the databases, whose paths are read from it. By then `given` has been moved from and must not be
// used.
ServerState::ServerState(ServerConfig given)
    : config(std::move(given)),
      players(config.dataFolder / "players.db", Database::Survives::PowerLoss, kPlayersSchema),
      service(config.dataFolder / "service.db", Database::Survives::Crash, kServiceSchema) {}

// The lock is held while the file is read, so requests that arrive together wait for one catalog
// instead of each building their own. If reading throws, the pointer stays empty and the next call
// tries again. The returned reference stays good after the lock is gone, since a catalog once set
// is not replaced.
const Catalog& ServerState::Songs() {
  const std::scoped_lock lock(catalogMutex);
  if (!catalog) catalog = std::make_shared<const Catalog>(config.contentFolder / "catalog.json");
  return *catalog;
}

}  // namespace tessaly::backend
