/*
 * Sends requests to the backend services through the server fixture and checks both the replies
 * and what was stored. The telemetry test posts good and bad batches first, then opens the
 * database file itself to count the rows. The country test needs replies alone, from the lookup,
 * the list and the flag images.
 */
#include "backend/kit/database.h"
#include "backend/server_fixture.h"
#include "platform/graphics/bitmap.h"

namespace tessaly::backend {
namespace {

using Services = ServerTest;

TEST_F(Services, TelemetryIsKeptWholeOrNotAtAll) {
  const Json event = {{"key", "song_start"}};
  const auto batch = [](const char* key, Json events) {
    return Json{{"app_key", key}, {"device_id", "phone"}, {"events", std::move(events)}};
  };
  EXPECT_EQ(Post("/events", batch("events", {event, event}), {{"vel-id", "7"}, {"Cookie", "secret"}}).status, 200);
  EXPECT_EQ(Post("/events", batch("wrong", {event, event})).status, 401);
  EXPECT_EQ(Post("/events", batch("events", {event, 5})).status, 400);
  EXPECT_EQ(Post("/spans/game-dev", event, {{"x-write-key", "tracing"}}).status, 200);
  EXPECT_EQ(Post("/spans/game-dev", event).status, 401);

  Database service(config.dataFolder / "service.db", Database::Survives::Crash, "");
  Transaction db(service);
  // Only the first batch counts: the one with an event and a 5 was refused whole, so its valid
  // half is missing too.
  EXPECT_EQ(db.Int("SELECT count(*) FROM events WHERE source = 'phone'"), 2);
  // The Cookie sent along must not be stored.
  EXPECT_EQ(db.Text("SELECT headers FROM events"), R"({"vel-id":"7"})");
  EXPECT_EQ(db.Text("SELECT group_concat(source || body) FROM spans"), "game-dev" + event.dump());
}

TEST_F(Services, KnowTheCountries) {
  EXPECT_EQ(Get("/geoip?pass=guess").status, 401);
  EXPECT_EQ(Get("/geoip?pass=lookup").json["countryCode"], "VN");
  const Json spain = {{"Name", "Spain"}, {"CountryCodes", {{"iso2", "ES"}}}};
  EXPECT_EQ(std::ranges::count(Get("/countries").json["Results"], spain), 1);
  EXPECT_TRUE(Bitmap::Decode(Get("/flags/ES.png").reply.body));
  EXPECT_EQ(Get("/flags/XX.png").status, 404);
}

}  // namespace
}  // namespace tessaly::backend
