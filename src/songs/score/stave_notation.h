// The notation of one token of a score string: note names, chords, sequences, rests and length letters.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly::songs {

struct InfoANote {
  InfoANote(std::vector<std::vector<int>> id, float height, bool isMute)
      : id(std::move(id)), height(height), isMute(isMute) {}

  float GetHeight() const { return height; }

  std::vector<std::vector<int>> id;  ///< One list per group, each holding one note id.
  float height = 0;                  ///< Length in tiles.
  bool isMute = false;               ///< A rest.
  bool isContinuous = false;         ///< The groups follow one another instead of sounding together.
};

/// `coff` is the number of tiles that the letter L stands for. A token that cannot be read is logged and gives none.
std::optional<InfoANote> GetNoteInfo(std::string_view instrument, std::string_view token, int coff);

/// Appends one group for each of the names joined by ".".
void ConvertToNote(std::vector<std::vector<int>>& id, std::string_view names, std::string_view instrument);

/// "c1" is middle C, "#c1" a semitone above it and "C-1" two octaves below. A name that the instrument cannot play is
/// logged and gives kUnknownNote.
int convertStringToNoteId(std::string_view instrument, std::string_view name);

/// The parts of `text` between any of `separators`, without the empty ones.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators);

}  // namespace tessaly::songs
