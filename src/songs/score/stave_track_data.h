// Converts score strings into tiles and the notes that sound with them. A score string is bars joined by ";", a bar is
// tokens joined by ",", and positions are in tiles.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "songs/score/stave_data.h"

namespace tessaly::songs {

struct StaveTrackData {
  /// Returns the position after the tile track. Layouts 3 and 4 of `typePI` round each bar's start up by itself; the
  /// others line the bars up with the first track that has them. Throws for a token that cannot be read.
  int ConvertTrackToNote(StaveConvertData& convertData, int startIndex, int typePI) const;

  /// Converts one token at `position` and returns the position after it.
  float AnalyticsOneNote(StaveConvertData& convertData, std::string_view token, std::string_view instrument,
                         float position, bool isTrackView, bool isEndLine) const;

  std::vector<std::string> instumentContent;  ///< One score string per track; the first gives the tiles.
  std::vector<std::string> instrumentType;    ///< The instrument of each.
  int coff = 1;                               ///< The tiles that the letter L stands for.
};

struct StaveInfoData {
  StaveTrackData& AddTrackData(std::vector<std::string> instrumentType, std::vector<std::string> content, int coff) {
    return listTrack.emplace_back(StaveTrackData{std::move(content), std::move(instrumentType), coff});
  }

  std::deque<StaveTrackData> listTrack;
};

}  // namespace tessaly::songs
