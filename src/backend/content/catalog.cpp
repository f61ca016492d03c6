/*
 * Answers searches over one JSON document that is parsed and checked in the constructor. A search
 * starts from the whole song list or one playlist, narrows a list of pointers filter by filter,
 * and sorts what is left. The pointers lead into the document, so they hold only while the catalog
 * lives, and callers copy a song before changing it. Conditions, parameter matches and sorting all
 * read a field as text through SongField and compare it through RankOf, so they agree on what
 * counts as equal. Criteria that cannot be understood end in a thrown Refusal.
 */
#include "backend/content/catalog.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/kit/router.h"
#include "backend/kit/words.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace tessaly::backend {
namespace {

using Hits = Catalog::Hits;

// Every field with this prefix passes as known, whatever follows it, since songs carry different
// parameters. A key that a song lacks shows only later, as a missing value.
constexpr std::string_view kParamPrefix = "song_params.";
constexpr std::array<std::string_view, 5> kFields = {"name", "duration", "speed", "bit_rates", "song_params"};
constexpr std::array<std::string_view, 5> kLabelTypes = {"name", "music_genres", "tag", "mood", "instrument"};

Hits All(const Json& list) {
  Hits hits;
  for (const Json& item : list) hits.push_back(&item);
  return hits;
}

template <class Test>
void Keep(Hits& hits, Test test) {
  std::erase_if(hits, [&](const Json* hit) { return !test(*hit); });
}

/// Whether a text, or one in a list of texts, holds the keyword.
bool Mentions(const Json& texts, const std::string& foldedKeyword) {
  // Iterating a JSON value that is a single text visits that text once, and null visits nothing.
  // That is why one loop serves a text, a list and an absent member alike.
  return std::ranges::any_of(texts, [&](const Json& text) {
    return Folded(text.get<std::string>()).find(foldedKeyword) != std::string::npos;
  });
}

bool NameMentions(const Json& named, const std::string& foldedKeyword) {
  return Mentions(Member(named, "name"), foldedKeyword) || Mentions(Member(named, "romanized_name"), foldedKeyword);
}

// An empty type looks in the song name and the artists' names, "artist" in the artists' names
// alone, and a label type in the member of that name. Only "artist_id" compares exactly and with
// regard to case; the others look for the folded keyword anywhere in the text.
void KeepByKeyword(Hits& hits, const std::string& keyword, const std::string& type) {
  const bool byLabel = std::ranges::count(kLabelTypes, type) > 0;
  if (!byLabel && !type.empty() && type != "artist" && type != "artist_id") {
    throw Refusal(400, fmt::format("There is no search type \"{}\"", type));
  }
  const std::string folded = Folded(keyword);
  const auto artistFits = [&](const Json& artist) {
    return type == "artist_id" ? TextOf(artist, "id") == keyword : NameMentions(artist, folded);
  };
  Keep(hits, [&](const Json& song) {
    // "name" is also a label type, so a song that fails here still gets a second chance below with
    // its member "name".
    if ((type.empty() || type == "name") && NameMentions(Member(song, "song_name"), folded)) return true;
    return byLabel ? Mentions(Member(song, type.c_str()), folded)
                   : std::ranges::any_of(Member(song, "artists"), artistFits);
  });
}

void RequireField(std::string_view field) {
  if (field.starts_with(kParamPrefix) || std::ranges::count(kFields, field) > 0) return;
  throw Refusal(400, fmt::format("A song has no field \"{}\"", field));
}

/// Orders numbers by value and before all other texts, and those without regard to case.
using Rank = std::tuple<bool, double, std::string>;

Rank RankOf(const std::string& text) {
  // As texts "120" would come before "90"; as numbers they rank {false, 120} and {false, 90}, so
  // 90 comes first. Infinity and NaN are ranked as texts, because a NaN has no order and would
  // upset the sort.
  if (const auto number = ParseDouble(text); number && std::isfinite(*number)) return {false, *number, ""};
  return {true, 0, Folded(text)};
}

// With "speed>=120" the sign is found at 5, orEqual is true, and the bound is read from position 7
// as the number 120.
void KeepWhere(Hits& hits, const std::string& condition) {
  const std::size_t start = condition.find_first_of("=<>");
  if (start == condition.npos) throw Refusal(400, "\"where\" needs one of = > >= < <=");
  const std::string field = condition.substr(0, start);
  RequireField(field);
  const char sign = condition[start];
  // Reading one past the sign is allowed even when the sign comes last, as a std::string ends in a
  // readable null character.
  const bool orEqual = sign != '=' && condition[start + 1] == '=';
  const Rank bound = RankOf(condition.substr(start + 1 + orEqual));
  Keep(hits, [&](const Json& song) {
    const std::optional<std::string> value = SongField(song, field);
    if (!value) return false;
    const Rank rank = RankOf(*value);
    if (rank == bound) return sign == '=' || orEqual;
    // Equal ranks are settled above, so "not less" means "greater" here. A number and a text never
    // satisfy < or >, although Rank does order them for sorting.
    return sign != '=' && std::get<bool>(rank) == std::get<bool>(bound) && (rank < bound) == (sign == '<');
  });
}

void Sort(Hits& hits, const std::string& field, const std::string& direction) {
  RequireField(field);
  const bool descending = Folded(direction) == "desc";
  if (!descending && !direction.empty() && Folded(direction) != "asc") throw Refusal(400, "Sort by ASC or DESC");
  // A song without the field ranks as an empty text: after all numbers and before other texts when
  // ascending, the reverse when descending.
  const auto rank = [&](const Json* song) { return RankOf(SongField(*song, field).value_or("")); };
  // Descending swaps the operands instead of reversing the result, so songs of equal rank keep
  // their earlier order either way.
  std::ranges::stable_sort(
      hits, [&](const Rank& a, const Rank& b) { return descending ? b < a : a < b; }, rank);
}

}  // namespace

std::optional<std::string> SongField(const Json& song, std::string_view field) {
  if (field.starts_with(kParamPrefix)) {
    for (const Json& param : Member(song, "song_params")) {
      // The first parameter with the key wins. For "song_params.mode" the text compared is "mode".
      if (TextOf(param, "key") == field.substr(kParamPrefix.size())) return TextOf(param, "value");
    }
    return {};
  }
  const Json& value = Member(song, std::string(field).c_str());
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return {};
}

// Parsing without exceptions turns a missing or malformed file into a discarded value, so the list
// check below reports it just like a catalog that lacks a list.
Catalog::Catalog(const std::filesystem::path& file)
    : document(Json::parse(ReadTextFile(file).value_or(""), {}, false)) {
  for (const char* list : {"songs", "artists", "playlists"}) {
    if (!Member(document, list).is_array()) throw std::runtime_error(file.string() + " is missing or no catalog");
  }
}

const Json& Catalog::Song(std::string_view id) const {
  for (const Json& song : Songs()) {
    if (TextOf(song, "id") == id) return song;
  }
  throw Refusal(404, fmt::format("There is no song \"{}\"", id));
}

// Keeps the playlist's own order and any repeated id. An id that names no song makes the whole
// call fail with 404 through Song.
Hits Catalog::SongsOf(const std::string& playlist) const {
  if (playlist.empty()) return All(Songs());
  for (const Json& candidate : Playlists()) {
    if (TextOf(candidate, "id") != playlist) continue;
    Hits hits;
    for (const Json& id : Member(candidate, "songs")) hits.push_back(&Song(id.get<std::string>()));
    return hits;
  }
  throw Refusal(404, fmt::format("There is no playlist \"{}\"", playlist));
}

Hits Catalog::SearchSongs(const HttpRequest& search) const {
  Hits hits = SongsOf(search.Query("playlist"));
  if (const std::string keyword = search.Query("keyword"); !keyword.empty()) {
    KeepByKeyword(hits, keyword, search.Query("type"));
  }
  if (const std::string ids = search.Query("id_list"); !ids.empty()) {
    Keep(hits, [&](const Json& song) { return IsListed(TextOf(song, "id"), ids); });
  }
  if (const std::string key = search.Query("song_params_key"); !key.empty()) {
    const std::string wanted = search.Query("song_params_value");
    Keep(hits, [&](const Json& song) {
      const std::optional<std::string> value = SongField(song, std::string(kParamPrefix) + key);
      // Without a wanted value, having the parameter is enough. Comparing ranks lets "5" match
      // "5.0" and ignores case in texts.
      return value && (wanted.empty() || RankOf(*value) == RankOf(wanted));
    });
  }
  if (const std::string condition = search.Query("where"); !condition.empty()) KeepWhere(hits, condition);

  // "sort_by" takes precedence, and "order_by" is then not read. "speed desc" is split at 5 into
  // "speed" and "desc"; without a blank the whole text is the field and the order ascends.
  if (const std::string field = search.Query("sort_by"); !field.empty()) {
    Sort(hits, field, search.Query("sort_type"));
  } else if (const std::string order = search.Query("order_by"); !order.empty()) {
    const std::size_t blank = order.find(' ');
    Sort(hits, order.substr(0, blank), blank == order.npos ? "" : order.substr(blank + 1));
  }
  return hits;
}

Hits Catalog::SearchArtists(const HttpRequest& search) const {
  Hits hits = All(document.at("artists"));
  const std::string keyword = Folded(search.Query("keyword"));
  // An empty keyword occurs in every text, so it keeps each artist that has a name of either kind.
  Keep(hits, [&](const Json& artist) { return NameMentions(artist, keyword); });
  return hits;
}

}  // namespace tessaly::backend
