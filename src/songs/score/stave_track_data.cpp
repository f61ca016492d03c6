/*
 * Walks score strings bar by bar and token by token, and writes tiles, sounding notes and duets
 * into a StaveConvertData. The position is handed from token to token: a token is written at the
 * current one, and its writer tells how far to move on. The first track has to be converted before
 * the others, because it makes the tiles that their notes are matched to by tick. A token that
 * cannot be read throws, and what was written before it stays in the output.
 */
#include "songs/score/stave_track_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/base/log.h"
#include "songs/score/stave_notation.h"

namespace tessaly::songs {
namespace {

constexpr int kTicksPerTile = 480;
// Ids from here up count as drums; the highest bass id is 2075.
constexpr int kFirstDrum = 3001;

/// Writes the notes of one token. In this form a note's `durationInTick` holds milliseconds.
struct TokenWriter {
  StaveConvertData& data;
  std::string_view instrument;
  int coff;
  float position;
  bool isTrackView;
  bool isEndLine;

  InfoANote Read(std::string_view token) const {
    auto info = GetNoteInfo(instrument, token, coff);
    if (!info) throw std::invalid_argument("Unreadable score token: " + std::string(token));
    return std::move(*info);
  }

  int Location() const { return static_cast<int>(position * kTicksPerTile); }

  // `OldVolume` stays 0, so a later ScaleVolume would set the volume of such a note to 0.
  std::shared_ptr<NoteData> MakeNote(int id, int tick, float height) const {
    const float seconds = height * data.timePerTiles;
    return std::make_shared<NoteData>(NoteData{.timeAppear = position * data.timePerTiles,
                                               .nodeID = id,
                                               .duration = seconds,
                                               .durationInTick = static_cast<int>(seconds * 1000),
                                               .tickAppear = tick,
                                               .volume = 0.65f,
                                               .indexId = tick});
  }

  void AddTile(const std::shared_ptr<NoteData>& note) const {
    note->isEndLine = isEndLine;
    data.trackView.push_back(note);
  }

  void WriteNotes(const InfoANote& info, int tick, bool makesTile) const {
    const auto groups = static_cast<float>(info.id.size());
    for (std::size_t group = 0; group < info.id.size(); ++group) {
      for (const int id : info.id[group]) WriteNote(info, id, group, groups, tick, makesTile);
    }
  }

  /// One id of a group: a tile for the first group of a tile track, else a sound of the tile it falls on; the groups of
  /// a sequence also sound one after the other over the token's length.
  void WriteNote(const InfoANote& info, int id, std::size_t group, float groups, int tick, bool makesTile) const {
    const auto note = MakeNote(id, tick, info.height);
    // For a sequence the tile has to be in `trackView` before the spread copy is placed below, so
    // that the first group finds its own tile by tick. A rest makes a tile as well, with an empty
    // list.
    if (group == 0 && makesTile) {
      AddTile(note);
      if (!info.isContinuous) data.AddNote(note, note);
    } else if (!info.isContinuous) {
      if (id >= kFirstDrum) {
        note->duration *= 2.5f;
        note->durationInTick = static_cast<int>(static_cast<float>(note->durationInTick) * 2.5f);
      }
      data.AddSubForViewNote(note);
    }
    // This note keeps the length of the whole token even in a sequence; the shortened copies go
    // only to the tiles' lists.
    data.trackPlay.push_back(note);
    if (!info.isContinuous) return;

    const auto step = static_cast<float>(group);
    const auto spreadTick = static_cast<int>(static_cast<float>(tick) + info.height * step / groups * kTicksPerTile);
    // With 4 groups over 2 tiles from tick 960, group 1 starts at 960 + 2 * 1 / 4 * 480 = 1200 and
    // lasts half a tile.
    const auto spread = MakeNote(id, spreadTick, info.height / groups);
    spread->timeAppear += info.height * data.timePerTiles * step / groups;
    data.AddSubForViewNote(spread);
  }

  // Each of the three forms returns how far it moves on, in tiles.

  float WritePlain(std::string_view token) const {
    const InfoANote info = Read(token);
    // The tick is that of the whole tile, while `timeAppear` keeps the fraction: position 2.5
    // gives tick 960.
    WriteNotes(info, static_cast<int>(position) * kTicksPerTile, isTrackView);
    return info.id.empty() || info.height == 0 ? 1 : info.height;
  }

  /// By the last version's length, which may be none: the next token then starts at the same place.
  float WriteLayers(std::string_view versions) const {
    float height = 1;
    // Only the first version makes a tile; the later ones are added as sounds to the tiles already
    // there.
    bool makesTile = isTrackView;
    for (const std::string_view version : Tokens(versions, "$")) {
      Log::Error("loai thu 6:{}", version);
      const InfoANote info = Read(version);
      WriteNotes(info, Location(), std::exchange(makesTile, false));
      height = info.height;
    }
    return height;
  }

  // On the tile track a version makes a tile of its own, and its first note also goes into the
  // first version's list. On other tracks a duet adds to `trackPlay` alone. The step is the last
  // version's length, but at least one tile.
  float WriteDuet(std::string_view versions) const {
    float height = 1;
    int number = 0;
    std::shared_ptr<NoteData> firstTile;
    for (const std::string_view version : Tokens(versions, "$")) {
      const InfoANote info = Read(version);
      height = std::max(info.height, 1.0f);
      const std::size_t firstNote = data.trackPlay.size();
      for (const std::vector<int>& group : info.id)
        data.trackPlay.push_back(MakeNote(group.front(), Location(), info.height < 0.51f ? 1 : info.height));
      if (isTrackView && !info.id.empty()) {
        // This is a reference into `trackPlay`, so nothing may be pushed there while it is in use.
        const auto& note = data.trackPlay[firstNote];
        const auto tile = MakeNote(kDuetNote, Location(), height);
        tile->duetNode = 1;
        AddTile(tile);
        if (firstTile) {
          note->timeAppear += info.height * static_cast<float>(number) * 0.5f;
          data.AddNote(tile, tile);
        } else {
          firstTile = tile;
        }
        data.AddNote(firstTile, note);
        data.AddNoteDuetCache(Location(), number, data.AddEmptyKey(tile));
      }
      ++number;
    }
    return height;
  }
};

}  // namespace

int StaveTrackData::ConvertTrackToNote(StaveConvertData& convertData, int startIndex, int typePI) const {
  std::vector<float> barStarts;
  int end = startIndex;
  for (std::size_t track = 0; track < instumentContent.size(); ++track) {
    auto position = static_cast<float>(startIndex);
    const auto bars = Tokens(instumentContent[track], ";");
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
      // Bars are visited from 0 up, so a bar is either recorded already or the next to be. A track
      // with more bars than those before it records the extra starts itself.
      if (bar == barStarts.size()) {
        barStarts.push_back(std::ceil(position));
      } else {
        // If bar 1 was recorded at 8 and this track's bar 0 ended at 7, bar 1 starts at 8, but at
        // 7 in layouts 3 and 4.
        position = typePI == 3 || typePI == 4 ? std::ceil(position) : barStarts[bar];
      }
      const auto tokens = Tokens(bars[bar], ",");
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Marks the first token of a bar as well as the last.
        const bool isEndLine = i == 0 || i + 1 == tokens.size();
        // `at` throws std::out_of_range when a track has no instrument.
        position = AnalyticsOneNote(convertData, tokens[i], instrumentType.at(track), position, track == 0, isEndLine);
      }
      // Later tracks may run longer without moving the end.
      if (track == 0) end = static_cast<int>(std::ceil(position));
    }
  }
  return end;
}

float StaveTrackData::AnalyticsOneNote(StaveConvertData& convertData, std::string_view token,
                                       std::string_view instrument, float position, bool isTrackView,
                                       bool isEndLine) const {
  const TokenWriter writer{convertData, instrument, coff, position, isTrackView, isEndLine};
  const auto parts = Tokens(token, "=");
  if (parts.size() != 2) return position + writer.WritePlain(token);
  // The 5 is looked for first, so a prefix with both digits is a duet.
  if (parts[0].find('5') != std::string_view::npos) return position + writer.WriteDuet(parts[1]);
  if (parts[0].find('6') != std::string_view::npos) return position + writer.WriteLayers(parts[1]);
  // Other prefixes write nothing and take up one tile.
  return position + 1;
}

}  // namespace tessaly::songs
