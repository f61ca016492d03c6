// The global ranking of a server with 100,000 players, asked for by the last of them.
#include <benchmark/benchmark.h>

#include "backend/kit/database.h"
#include "backend/kit/json.h"
#include "backend/servers.h"
#include "bench/support/figures.h"
#include "support/engine_test.h"

namespace tessaly::backend {
namespace {

constexpr int kPlayers = 100'000;

/// Puts all the others ahead of the one real account, which makes finding its place as slow as it gets.
void AddRivals(const std::filesystem::path& file) {
  Database players(file, Database::Survives::Crash, "");
  Transaction db(players);
  db.Run(
      "WITH RECURSIVE rival (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM rival WHERE n < ?) "
      "INSERT INTO standings SELECT n, 'id' || n, 'Player ' || n, 'Spain', 2 + n % 59, n % 67, n % 101, "
      "n % 67 * 10000 + (2 + n % 59) * 100 FROM rival",
      kPlayers);
  db.Commit();
}

void GlobalRanking(benchmark::State& state) {
  const test::TempFolder folder;
  const HttpHandler servers = MakeServers({.dataFolder = folder.Path()});
  HttpHeaders headers;
  const auto post = [&](const std::string& path, const Json& body) {
    return servers({"POST", "http://bench" + path, headers, body.dump()}).body;
  };
  const Json account = Json::parse(post("/accounts/create", {{"name", "Ana"}, {"password", "correct horse"}}));
  headers.Set("Authorization", "Bearer " + TextOf(account, "token"));
  post("/functions/Login", {{"user_data_raw", Json{{"facebook_id", account["id"]}, {"level", 1}}.dump()}});
  AddRivals(folder.Path() / "players.db");

  const Json question = {{"user_id", account["id"]}, {"skip_index", state.range(0)}, {"limit", 100}};
  std::string answer;
  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) {
    milliseconds.push_back(bench::MillisecondsOf([&] { answer = post("/functions/GetGlobalRanking", question); }));
  }

  const Json page = Json::parse(answer);
  if (IntOf(page, "index_me") != kPlayers || Member(page, "data").size() != 100) throw Error("Wrong ranking");
  bench::Report({fmt::format("global ranking of 100,000 players, {} page", state.range(0) == 0 ? "first" : "last"),
                 bench::Median(milliseconds), 20, "ms"});
}

BENCHMARK(GlobalRanking)->ArgName("skip")->Arg(0)->Arg(kPlayers - 100)->Iterations(50);

}  // namespace
}  // namespace tessaly::backend
