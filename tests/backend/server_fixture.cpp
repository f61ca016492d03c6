/*
 * Sets up a private folder with a catalog, starts the servers on it and calls them as a plain
 * function, with no network between. Get, Post and the sign-in helpers all end in Send, which
 * completes the address and parses the reply. The folder lives as long as the fixture, so data
 * outlasts a Restart but not the test.
 */
#include "backend/server_fixture.h"

#include "platform/crypto/secure_random.h"
#include "platform/storage/files.h"

namespace tessaly::backend {
namespace {

// The songs differ where the tests need it: b has a comma in its name, c starts in lower case, and
// d has neither artists nor song_params.
constexpr std::string_view kCatalog = R"({
  "songs": [
    {"id": "a", "name": "Für Elise", "artists": [{"id": "lvb", "name": "Beethoven"}], "duration": 100, "speed": 90,
     "song_name": {"name": "Für Elise", "romanized_name": "Fur Elise"}, "mood": ["calm"], "length": "1:40",
     "thumbnail_url": "{server}/media/covers/a.svg", "song_params": [{"key": "levelUnlock", "value": "1"}],
     "contents": [{"slot_id": "mp3", "content_url": "songs/a.mp3"}, {"slot_id": "midi", "content_url": "songs/a.mid"}]},
    {"id": "b", "name": "Ode, to Joy", "artists": [{"id": "lvb", "name": "Beethoven"}], "duration": 60, "speed": 120,
     "tag": ["easy", "choir"], "song_params": [{"key": "levelUnlock", "value": "10"}], "contents": []},
    {"id": "c", "name": "canon", "artists": [{"id": "jp", "name": "Pachelbel"}], "duration": 75, "speed": 60,
     "mood": ["calm"], "song_params": [{"key": "levelUnlock", "value": "9"}], "contents": []},
    {"id": "d", "name": "Greensleeves", "artists": [], "duration": 45, "speed": 100, "contents": []}],
  "artists": [{"id": "lvb", "name": "Beethoven"}, {"id": "jp", "name": "Pachelbel"}],
  "playlists": [{"id": "top", "name": "Top", "songs": ["d", "a", "c"]}]})";

}  // namespace

// The random part of the name keeps tests that run at the same time apart. The config paths use
// `folder`, which is declared first and so is ready.
ServerTest::ServerTest()
    : folder(std::filesystem::temp_directory_path() / ("tessaly-server-" + RandomHex(12))),
      config{.dataFolder = folder / "data",
             .contentFolder = folder / "content",
             .samplesFolder = folder / "samples",
             .accessKeys = {"open-sesame"},
             .clientKey = "client",
             .eventKey = "events",
             .tracingKey = "tracing",
             .lookupPassword = "lookup",
             .country = "VN"} {
  // The catalog is written before the servers are made over its folder.
  ReplaceFile(config.contentFolder / "catalog.json", kCatalog, {.durable = false});
  Restart();
}

ServerTest::~ServerTest() {
  // The servers go first, so that they no longer use the files when the folder is removed.
  servers = nullptr;
  std::filesystem::remove_all(folder);
}

Answered ServerTest::Send(HttpRequest request) {
  if (request.url.starts_with('/')) request.url.insert(0, "http://host:81");
  const HttpReply reply = servers(request);
  // Parsing without exceptions lets pictures and CSV through: their `json` is then a discarded
  // value, and the test reads `reply.body`.
  return {reply.status, Json::parse(reply.body, nullptr, false), reply};
}

Player ServerTest::Enter(const std::string& route, const std::string& name) {
  // Both routes use one fixed password, so SignInAgain fits any account made by SignUp. A refused
  // request has no id, and at() throws.
  const Json grant = Post("/accounts/" + route, {{"name", name}, {"password", "correct horse"}}).json;
  return {grant.at("id"), grant.at("token")};
}

HttpHeaders ServerTest::As(const Player& player) {
  return {{"Authorization", "Bearer " + player.token}, {"x-client-key", "client"}};
}

std::vector<Json> Column(const Json& list, const char* key) {
  std::vector<Json> column;
  // An item without the member throws, so a gap cannot pass unnoticed as a shorter column.
  for (const Json& item : list) column.push_back(item.at(key));
  return column;
}

}  // namespace tessaly::backend
