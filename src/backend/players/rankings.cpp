// The global, friend and per-song rankings. Of two equal players the older account comes first.
#include "backend/players/cloud_functions.h"
#include "platform/base/text.h"

namespace tessaly::backend {
namespace {

constexpr std::int64_t kMaxRows = 100;
constexpr std::size_t kMaxFriendIds = 500;
constexpr int kMaxLabelLength = 64;

/// Clients read these as 32-bit numbers, so one absurd record must not spoil everybody's page.
std::int64_t Bounded(std::int64_t total) { return std::clamp<std::int64_t>(total, 0, INT32_MAX); }

std::string Label(const std::string& text, const std::string& fallback) {
  return std::string(Utf16Prefix(text.empty() ? fallback : text, kMaxLabelLength));
}

/// Stars are kept for each difficulty unless the remote configuration plays every song endless.
std::int64_t StarsOf(const Json& song, const ServerConfig& config) {
  // The map holds JSON literals, so "0" is the number 0; the string "0" would carry its quotes and
  // not match. Without a "levelbot" entry the difficulties are added up: a difficultyStar of [3,
  // 2, 1] gives 6.
  const auto mode = config.remoteConfig.find("levelbot");
  if (mode != config.remoteConfig.end() && mode->second == "0") return IntOf(song, "star");
  std::int64_t stars = 0;
  for (const Json& count : Member(song, "difficultyStar")) stars += WholeNumber(count, "difficultyStar");
  return stars;
}

/// The caller's own row goes out under the id that the caller asked with, since that is how a client finds it.
std::string ShownId(const CloudCall& call, const std::string& stored, const std::string& callersId) {
  return call.caller.IsCalled(stored) ? callersId : stored;
}

// Counts the players ahead in the order that GetGlobalRanking sorts by, so the two must change
// together. With two players of a higher ranking, one of the same ranking with more stars, and one
// equal in both with a lower account number, the place is 1 + 2 + 1 + 1 = 5. A caller without a
// standing gets 0.
std::int64_t GlobalPlace(Transaction& db, std::int64_t account) {
  Rows me = db.Query("SELECT ranking, stars FROM standings WHERE account = ?", account);
  if (!me.Next()) return 0;
  return db.Int(
      "SELECT 1 + (SELECT count(*) FROM standings WHERE ranking > ?1)"
      "         + (SELECT count(*) FROM standings WHERE ranking = ?1 AND stars > ?2)"
      "         + (SELECT count(*) FROM standings WHERE ranking = ?1 AND stars = ?2 AND account < ?3)",
      me.Int(0), me.Int(1), account);
}

std::int64_t SongPlace(const CloudCall& call, std::int64_t song) {
  std::int64_t score =
      call.db.Int("SELECT score FROM song_scores WHERE song = ? AND account = ?", song, call.caller.number);
  // A best score from before the sign-in was never uploaded, but it still has a place.
  if (score == 0) score = IntOf(call.parameters, "score");
  if (score <= 0) return 0;
  // The caller's own row never counts, since its account number is not below itself. At 900
  // points, a row of 1000, one of 900 with a lower account number and one of 900 with a higher
  // number give place 3. The condition "score >= ?2" follows from the bracket, but gives the index
  // a range to search.
  return call.db.Int(
      "SELECT 1 + count(*) FROM song_scores WHERE song = ?1 AND score >= ?2 AND (score > ?2 OR account < ?3)", song,
      score, call.caller.number);
}

}  // namespace

// Builds the whole row anew from the record instead of adding to the old one, so the same record
// saved twice counts once. It runs in the transaction of the save.
void UpdateStanding(const CloudCall& call, const Json& record) {
  std::int64_t crowns = 0, stars = 0;
  for (const Json& entry : Member(record, "song_data")) {
    // An entry is either the song itself or a wrapper that holds it under "Value".
    const Json& song = entry.contains("Value") ? entry["Value"] : entry;
    crowns += IntOf(song, "crown");
    // Stars count only for a song without a crown, so a song that wins its first crown drops out
    // of the star total.
    if (IntOf(song, "crown") <= 0) stars += StarsOf(song, call.config);
  }
  const std::int64_t level = Bounded(IntOf(record, "level"));
  // A crown weighs as much as 100 levels: 3 crowns at level 25 rank 3 * 10000 + 25 * 100 = 32500.
  // The crowns are bounded before the multiplication, which keeps the product within 64 bits, and
  // the sum is bounded again.
  call.db.Run("INSERT OR REPLACE INTO standings VALUES (?, ?, ?, ?, ?, ?, ?, ?)", call.caller.number,
              TextOf(record, "facebook_id"), Label(TextOf(record, "facebook_name"), call.caller.name),
              Label(TextOf(record, "facebook_location"), TextOf(record, "country")), level, Bounded(crowns),
              Bounded(stars), Bounded(Bounded(crowns) * 10000 + level * 100));
}

Json GetGlobalRanking(const CloudCall& call) {
  const std::string me = TextOf(call.parameters, "user_id");
  call.caller.RequireCalled(me);
  Json page = Json::array();
  // A limit of 250 becomes 100 and a missing one is 100 too. The lower bound matters as well,
  // since SQLite takes a negative LIMIT for no limit at all.
  Rows rows = call.db.Query(
      "SELECT player_id, name, country, level, crowns, stars, ranking FROM standings "
      "ORDER BY ranking DESC, stars DESC, account LIMIT ? OFFSET ?",
      std::clamp<std::int64_t>(IntOf(call.parameters, "limit", kMaxRows), 0, kMaxRows),
      Bounded(IntOf(call.parameters, "skip_index")));
  while (rows.Next()) {
    page.push_back({{"user_id", ShownId(call, rows.Text(0), me)},
                    {"user_name", rows.Text(1)},
                    {"country", rows.Text(2)},
                    {"level", rows.Int(3)},
                    {"total_crown", rows.Int(4)},
                    {"total_star", rows.Int(5)},
                    {"total_ranking", rows.Int(6)}});
  }
  return {
      {"result_code", kAccepted}, {"index_me", GlobalPlace(call.db, call.caller.number)}, {"data", std::move(page)}};
}

Json QueryLevelRankFriendsInParse(const CloudCall& call) {
  const Json& ids = Member(call.parameters, "friends_id");
  // The checks stand in this order because the size and the elements mean something only in a
  // list. Reading ids[0] and each id as a string below relies on all of them.
  if (!ids.is_array() || ids.empty() || ids.size() > kMaxFriendIds || !std::ranges::all_of(ids, &Json::is_string)) {
    throw Refusal(400, "\"friends_id\" must list the caller and up to 499 friends");
  }
  const std::string me = ids[0];
  call.caller.RequireCalled(me);

  Json friends = Json::object();
  for (const Json& asked : ids) {
    Rows row = call.db.Query(
        "SELECT player_id, name, country, level, crowns, stars, ranking, record -> 'song_data' "
        "FROM standings JOIN saves USING (account) WHERE account = ?",
        FindAccount(call.db, asked.get<std::string>()));
    // The join needs both a standing and a save. An id that leads to no such account is left out
    // of the reply and does not fail the rest.
    if (!row.Next()) continue;
    const std::string id = ShownId(call, row.Text(0), me);
    // Parses without exceptions: text that is not JSON gives a discarded value, which is not
    // structured, and the friend then goes out with an empty "rank".
    const Json songs = Json::parse(row.Text(7), nullptr, false);
    friends[id] = {{"id", id},
                   {"name", row.Text(1)},
                   {"country", row.Text(2)},
                   {"level", row.Int(3)},
                   {"totalCrown", row.Int(4)},
                   {"totalStar", row.Int(5)},
                   {"totalRanking", row.Int(6)},
                   {"rank", songs.is_structured() && !songs.empty() ? songs : Json::object()}};
  }
  return {{"result_code", kAccepted}, {"data", std::move(friends)}};
}

Json SongScoreUpdate(const CloudCall& call) {
  const Json profile = ParseObject(TextOf(call.parameters, "profile"), "\"profile\"");
  const std::string me = TextOf(profile, "facebook_id");
  call.caller.RequireCalled(me);
  const std::int64_t song = WholeNumber(Member(call.parameters, "song_id"), "song_id");
  const std::int64_t score = IntOf(profile, "score");
  if (score < 1) throw Refusal(400, "\"score\" must be 1 or more");
  // There is one row for each song and account. A later upload refreshes the name, country and
  // level but never lowers the score: after 800, an upload of 650 leaves 800.
  call.db.Run(
      "INSERT INTO song_scores VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
      "ON CONFLICT DO UPDATE SET player_id = ?3, name = ?4, country = ?5, level = ?6, score = max(score, ?7)",
      song, call.caller.number, me, Label(TextOf(profile, "facebook_name"), call.caller.name),
      Label(TextOf(profile, "country"), ""), IntOf(profile, "level"), score);
  return {{"result_code", kAccepted}};
}

Json GetEachSongRanking(const CloudCall& call) {
  const std::string me = TextOf(call.parameters, "user_id");
  call.caller.RequireCalled(me);
  const std::int64_t song = WholeNumber(Member(call.parameters, "song_id"), "song_id");
  Json board = Json::array();
  Rows rows = call.db.Query(
      "SELECT player_id, name, country, level, score FROM song_scores WHERE song = ? "
      "ORDER BY score DESC, account LIMIT ?",
      song, kMaxRows);
  while (rows.Next()) {
    // The size is read before the row is added, so the first row has rank 1. Equal scores get
    // successive ranks, in the order of their account numbers.
    board.push_back({{"facebook_id", ShownId(call, rows.Text(0), me)},
                     {"facebook_name", rows.Text(1)},
                     {"country", rows.Text(2)},
                     {"level", rows.Int(3)},
                     {"score", rows.Int(4)},
                     {"rank", board.size() + 1}});
  }
  // The place is counted over all scores of the song, so it can lie beyond the last row of the
  // board.
  return {{"result_code", kAccepted}, {"index_me", SongPlace(call, song)}, {"data", std::move(board)}};
}

}  // namespace tessaly::backend
