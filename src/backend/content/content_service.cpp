// The content service: a login by access key, and pages of songs and artists.
#include <algorithm>

#include "backend/content/catalog.h"
#include "backend/kit/words.h"
#include "backend/routes.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"
#include "platform/web/url.h"

namespace tessaly::backend {
namespace {

constexpr int kRefreshTokenSeconds = 30 * 24 * 3600;
constexpr int kDefaultPageSize = 50;
constexpr int kMaxPageSize = 200;
constexpr std::string_view kOwnAddress = "{server}";

// Only the digest is stored, so the table cannot give the token back; the caller's copy is the
// only one. The row lasts only if the caller commits.
std::string IssueToken(Transaction& db, std::string_view kind, int seconds) {
  std::string token = RandomHex(48);
  db.Run("INSERT INTO content_tokens VALUES (?, ?, ?)", Sha256Hex(token), kind, UnixSeconds() + seconds);
  return token;
}

void RequireToken(ServerState& state, std::string_view kind, const std::string& token) {
  Transaction db(state.service);
  // Int gives 0 when no row matches, which lies in the past, so an unknown token fails the same
  // test as an expired one. Matching the kind keeps a refresh token from passing as an access
  // token. A token is no longer accepted in the second it expires.
  if (db.Int("SELECT expires FROM content_tokens WHERE digest = ? AND kind = ?", Sha256Hex(token), kind) <=
      UnixSeconds()) {
    throw Refusal(401, "The " + std::string(kind) + " token is missing, unknown or expired");
  }
}

// Clears out expired tokens and issues a new pair in one transaction, so a failure leaves neither
// token behind.
Json NewLogin(ServerState& state, const Call& call) {
  Transaction db(state.service);
  db.Run("DELETE FROM content_tokens WHERE expires <= ?", UnixSeconds());
  Json login = {{"game", "Tessaly Keys"},
                {"media", call.Origin() + "/media/"},
                {"token", IssueToken(db, "access", state.config.contentTokenSeconds)},
                {"refresh_token", IssueToken(db, "refresh", kRefreshTokenSeconds)}};
  // Without this the transaction's destructor would undo the inserts, and the client would hold
  // tokens that no later request recognises.
  db.Commit();
  return login;
}

Json Init(ServerState& state, const Call& call) {
  const std::string key = TextOf(BodyOf(call.request), "access_key");
  if (std::ranges::none_of(state.config.accessKeys,
                           [&](const std::string& known) { return SecretsEqual(key, known); })) {
    throw Refusal(401, "The access key is missing or wrong");
  }
  // The game id and product code are added here alone, so the reply to a refresh lacks them.
  Json login = NewLogin(state, call);
  login["game_id"] = "tessaly-keys";
  login["product_code"] = "TKS";
  return login;
}

Json Refresh(ServerState& state, const Call& call) {
  // The check ends its own transaction before NewLogin begins another. Holding both at once would
  // block forever on the database's single lock.
  RequireToken(state, "refresh", TextOf(BodyOf(call.request), "refresh_token"));
  return NewLogin(state, call);
}

/// A page token is the whole query in hexadecimal: clients send it alone, and cut it out of a text at "=".
std::string PageToken(const HttpRequest& search, std::size_t offset) {
  QueryPairs pairs = DecodeQuery(Url::Parse(search.url).query);
  // The old position goes, so the new offset is the only one. "keyword=moon&limit=20" with offset
  // 20 becomes "keyword=moon&limit=20&offset=20" before it is put into hexadecimal.
  std::erase_if(pairs, [](const auto& pair) { return pair.first == "offset" || pair.first == "page_token"; });
  pairs.emplace_back("offset", std::to_string(offset));
  return ToHex(AsBytes(EncodeQuery(pairs)));
}

/// The search that the call asks for, by its own query or by a page token.
HttpRequest SearchOf(const Call& call) {
  const std::string token = call.request.Query("page_token");
  if (token.empty()) return {.url = call.request.url};
  const std::optional<Bytes> query = FromHex(token);
  if (!query) throw Refusal(400, "The page token is not one of ours");
  // The token's query replaces the call's own, so other parameters sent beside a token have no
  // effect. The address in front only makes it a complete URL to read the query from.
  return {.url = call.Origin() + "/?" + std::string(AsText(*query))};
}

// For 120 hits, limit 50 and offset 30, the page holds hits 30 to 79, "after" carries offset 80
// and "before" carries 0. An offset equal to the number of hits gives an empty page with no
// "after".
Json PageOf(const Catalog::Hits& hits, const HttpRequest& search) {
  // The search may stem from a page token, so its limit and offset are read through a Call made
  // around it, not from the client's call.
  const Call criteria{search, ""};
  const std::size_t size = criteria.QueryInt("limit", kDefaultPageSize, 1, kMaxPageSize);
  const std::size_t first = criteria.QueryInt("offset", 0, 0, static_cast<int>(hits.size()));
  const std::size_t end = std::min(first + size, hits.size());

  Json data = Json::array();
  // Each hit is copied, which lets Search rewrite the page's songs while the shared catalog stays
  // as it was read.
  for (std::size_t i = first; i < end; ++i) data.push_back(*hits[i]);
  const std::string after = end < hits.size() ? PageToken(search, end) : "";
  // Stepping back by at most `first` keeps the unsigned subtraction from wrapping around when a
  // page starts less than one page size in.
  const std::string before = first > 0 ? PageToken(search, first - std::min(first, size)) : "";
  const auto asQuery = [](const std::string& token) { return token.empty() ? "" : "page_token=" + token; };
  const Json paging = {
      {"cursors", {{"after", after}, {"before", before}}}, {"next", asQuery(after)}, {"previous", asQuery(before)}};
  return {{"data", data}, {"paging", paging}, {"total", hits.size()}};
}

// Thumbnails in the catalog may begin with a placeholder, which is filled with the origin of the
// current call, so the catalog need not know the server's address. Other addresses stay as they
// are.
void PointAtThisServer(Json& song, const Call& call) {
  const std::string thumbnail = TextOf(song, "thumbnail_url");
  if (thumbnail.starts_with(kOwnAddress)) song["thumbnail_url"] = call.Origin() + thumbnail.substr(kOwnAddress.size());
}

Json Search(ServerState& state, const Call& call) {
  const HttpRequest search = SearchOf(call);
  const std::string slots = search.Query("include_contents");
  Json page = PageOf(state.Songs().SearchSongs(search), search);
  for (Json& song : page["data"]) {
    PointAtThisServer(song, call);
    if (slots.empty()) continue;
    // Without "include_contents" a song keeps all its contents. With it, each song found must have
    // an array "contents", as at() and get_ref() throw otherwise.
    std::erase_if(song.at("contents").get_ref<Json::array_t&>(),
                  [&](const Json& content) { return !IsListed(TextOf(content, "slot_id"), slots); });
  }
  return page;
}

Json SongDetail(ServerState& state, const Call& call) {
  Json song = state.Songs().Song(call.wildcard);
  PointAtThisServer(song, call);
  // Clients get the duration as a text here, so 95 becomes "95" and a missing one "0". Search
  // pages leave it in the catalog's form.
  song["duration"] = SongField(song, "duration").value_or("0");
  return song;
}

Json Artists(ServerState& state, const Call& call) {
  const HttpRequest search = SearchOf(call);
  return PageOf(state.Songs().SearchArtists(search), search);
}

/// A trace is kept or dropped as a whole, so the choice depends on its id alone.
bool IsSampled(const HttpRequest& request, int samplingValue) {
  const std::string trace = request.headers.Get("x-honeycomb-trace");
  // The id is the header up to its first comma, or all of it without one. A value of 1 samples
  // every trace, 10 about one in ten, and 0 none; testing for 0 first also avoids a division by
  // zero.
  return samplingValue > 0 && std::hash<std::string>()(trace.substr(0, trace.find(','))) % samplingValue == 0;
}

enum class Needs { Nothing, Token };

// Wraps an answer with the token check and the timing headers. The route keeps a reference to the
// state, which must outlive the router. A Refusal thrown by the check or the answer leaves before
// the headers are added.
Router::Route Traced(ServerState& state, Needs needs, Json (*answer)(ServerState&, const Call&)) {
  return [&state, needs, answer](const Call& call) {
    // Taken before the token check, so the span up to "current-timestamp" includes that check as
    // well as the answer.
    const std::int64_t start = UnixMilliseconds();
    if (needs == Needs::Token) RequireToken(state, "access", call.request.headers.Get("x-access-token"));
    HttpReply reply = Reply(answer(state, call));
    const int sampling = state.config.samplingValue;
    reply.headers.Add("current-timestamp", std::to_string(UnixMilliseconds()));
    reply.headers.Add("x-honeycomb-timestamp", std::to_string(start));
    reply.headers.Add("x-honeycomb-sampling-status", IsSampled(call.request, sampling) ? "true" : "false");
    reply.headers.Add("x-honeycomb-sampling-value", std::to_string(sampling));
    return reply;
  };
}

}  // namespace

// The four prefixes share one state, so a token issued under one is accepted under the others. The
// two logins need no access token, since they are how a client gets one; each checks its own
// credential instead.
void AddContentService(Router& router, ServerState& state) {
  for (const std::string base : {"/v3", "/staging/v3", "/dev/v3", "/sandbox/v3"}) {
    router.Post(base + "/init", Traced(state, Needs::Nothing, Init));
    router.Post(base + "/refresh", Traced(state, Needs::Nothing, Refresh));
    router.Get(base + "/search", Traced(state, Needs::Token, Search));
    router.Get(base + "/song/*", Traced(state, Needs::Token, SongDetail));
    router.Get(base + "/artists", Traced(state, Needs::Token, Artists));
  }
}

}  // namespace tessaly::backend
