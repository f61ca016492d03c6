/*
 * Turns one token of a score string into groups of note ids and a length in tiles. A rest letter
 * anywhere makes the token a rest; otherwise it is split at ":" and the separators between its
 * names choose a chord or a sequence. Names are then looked up by the instrument's family. A name
 * that fails there becomes kUnknownNote and the token goes on, while a token of the wrong shape
 * gives nothing.
 */
#include "songs/score/stave_notation.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "songs/score/stave_data.h"

namespace tessaly::songs {
namespace {

using Length = std::pair<std::string_view, float>;

// In both tables the first letter group that a token contains decides.
constexpr Length kRestLengths[] = {{"R", 8},     {"UTS", 7},   {"STU", 7},   {"ST", 6},     {"TS", 6},   {"SU", 5},
                                   {"US", 5},    {"SV", 4.5f}, {"S", 4},     {"TUV", 3.5f}, {"UT", 3},   {"TU", 3},
                                   {"TV", 2.5f}, {"T", 2},     {"UV", 1.5f}, {"U", 1},      {"V", 0.5f}, {"W", 0.25f}};
// Longer groups stand before their parts: "c1:KL" meets "KL" and gives 3, where "K" tried first
// would give 2.
constexpr Length kNoteLengths[] = {{"I", 8},      {"JJ", 8}, {"JKL", 7},  {"LKJ", 7},   {"JK", 6},
                                   {"KJ", 6},     {"JL", 5}, {"LJ", 5},   {"JM", 4.5f}, {"J", 4},
                                   {"KLM", 3.5f}, {"KL", 3}, {"LK", 3},   {"KM", 2.5f}, {"K", 2},
                                   {"LM", 1.5f},  {"L", 1},  {"M", 0.5f}, {"N", 0.25f}};

// Drum names are matched whole, without going through Pitch; a name that is not listed gives
// kUnknownNote.
constexpr std::pair<std::string_view, int> kDrums[] = {
    {"E-2", 3028}, {"F-2", 3029},  {"B-2", 3035}, {"C-1", 3036}, {"#C-1", 3037}, {"D-1", 3038}, {"F-1", 3041},
    {"G-1", 3043}, {"#G-1", 3044}, {"A-1", 3045}, {"a", 3057},   {"b", 3059},    {"c1", 3060},  {"#c1", 3061},
    {"d1", 3062},  {"#d1", 3063},  {"e1", 3064},  {"f", 3065},   {"g", 3067},    {"#a1", 3070}};

struct Family {
  std::string_view marker;  ///< Part of the instrument's name.
  std::string_view complaint;
  int lowest, highest, idOffset;
};
// "bass2" must come before "bass", which it contains. The range is checked before the offset is
// added, so pitch 40 gives 1040 on "bass" and 2040 on "bass2".
constexpr Family kFamilies[] = {{"bass2", "Super Error Bass2:", 35, 75, 2000},
                                {"bass", "Super Error Bass1:", 40, 75, 1000},
                                {"drum", "Super Error Note Drum:", 0, 0, 0},
                                {"", "Super Error Note:", 12, 108, 0}};

std::optional<float> FindLength(std::span<const Length> table, std::string_view token) {
  for (const auto& [letters, length] : table) {
    if (Contains(token, letters)) return length;
  }
  return std::nullopt;
}

// A letter's place in the scale string is its semitone, with spaces where the sharps lie: "#a1" is
// 48 + 9 + 1 + 12 = 70 and "C-1" is 48 + 0 - 12 = 36. Capitals are read only with a "-" octave,
// small letters only without. A leading space is refused because the search would find it in the
// scale.
std::optional<int> Pitch(std::string_view name) {
  const bool sharp = name.starts_with('#');
  name.remove_prefix(sharp);
  if (name.empty() || name[0] == ' ') return std::nullopt;
  const bool low = name.size() == 3 && name[1] == '-';
  const std::size_t semitone = std::string_view(low ? "C D EF G A B" : "c d ef g a b").find(name[0]);
  const int octave = name.size() == 1 ? 0 : name.back() - '0';
  if (semitone == std::string_view::npos || (name.size() > 2 && !low) || octave < 0 || octave > 9) return std::nullopt;
  return 48 + static_cast<int>(semitone) + sharp + 12 * (low ? -octave : octave);
}

}  // namespace

// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(separators), text.size());
    if (end > 0) parts.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parts;
}

int convertStringToNoteId(std::string_view instrument, std::string_view name) {
  const Family& family =
      *std::ranges::find_if(kFamilies, [&](const Family& f) { return Contains(instrument, f.marker); });
  if (family.marker == "drum") {
    for (const auto& [drum, id] : kDrums) {
      if (drum == name) return id;
    }
  } else if (const auto pitch = Pitch(name); pitch && *pitch >= family.lowest && *pitch <= family.highest) {
    return family.idOffset + *pitch;
  }
  Log::Info("{}{}", family.complaint, name);
  return kUnknownNote;
}

void ConvertToNote(std::vector<std::vector<int>>& id, std::string_view names, std::string_view instrument) {
  for (const auto& name : Split(names, '.')) id.push_back({convertStringToNoteId(instrument, name)});
}

std::optional<InfoANote> GetNoteInfo(std::string_view instrument, std::string_view token, int coff) {
  const auto tiles = static_cast<float>(coff);
  if (const auto rest = FindLength(kRestLengths, token)) return InfoANote{{{kRestNote}}, *rest * tiles, true};

  const auto parts = Tokens(token, ":");
  if (parts.size() != 2) {
    Log::Error("Error:{}", token);
    return std::nullopt;
  }
  const std::string_view names = parts[0];
  // Letters that are not in the table give length 0, for which WritePlain still moves on one tile.
  const float length = FindLength(kNoteLengths, token).value_or(0);
  InfoANote info{{}, length * tiles, false};
  info.isContinuous = true;
  const auto appendAll = [&](std::string_view separators) {
    for (const std::string_view chord : Tokens(names, separators)) ConvertToNote(info.id, chord, instrument);
  };

  if (Contains(names, "^") || Contains(names, "&")) {  // A roll.
    // A length of 2 gives 3 rounds, so "c1^e1:K" becomes six notes and the closing rest. The count
    // comes from the letters alone, before `coff` is applied.
    for (int round = 0; round < static_cast<int>(length + 1); ++round) appendAll("^&");
    info.id.push_back({kRestNote});
  } else if (Contains(names, "@")) {  // One note per tile, filled up with rests.
    // With `coff` 1, "c1@e1:J" is 4 tiles long and gets two rests; names beyond the length are
    // kept.
    appendAll("@");
    while (std::ssize(info.id) < static_cast<int>(info.height)) info.id.push_back({kRestNote});
  } else if (Contains(names, "~") || Contains(names, "%")) {
    appendAll(Contains(names, "~") ? "~" : "%");
    // The groups later share the length evenly, so this rest leaves silence at the end: "c1~e1:K"
    // has three groups, the last one mute.
    info.id.push_back({kRestNote});
  } else {
    ConvertToNote(info.id, names, instrument);
    info.isContinuous = false;
  }
  return info;
}

}  // namespace tessaly::songs
