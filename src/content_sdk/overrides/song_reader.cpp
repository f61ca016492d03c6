/*
 * Turns delimited text or JSON into a lookup from song id to parameters. Both readers feed their
 * rows through `Add`, which handles duplicate ids, and record length, hash and read time of the
 * source through `NoteSource`. The static factories return a filled reader or throw, so a caller
 * never receives a half-read table from them.
 */
#include "content_sdk/overrides/song_reader.h"

#include <algorithm>

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk {
namespace {

// Lines are split at the line feed alone, so text with Windows line ends leaves a carriage return
// that would otherwise stick to the last cell, and to the last header name.
std::vector<std::string> CellsOf(std::string_view line, char separator) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return Split(line, separator);
}

}  // namespace

std::optional<std::vector<SongParam>> ISongReader::GetSongParams(const std::string& lumoSongId) const {
  const auto found = paramsById.find(lumoSongId);
  return found == paramsById.end() ? std::nullopt : std::optional(found->second);
}

// The id is noted even when its parameters replace earlier ones: two rows for the same song give
// two entries in `GetLumoSongIds`, but a `SongCount` of 1.
bool ISongReader::Add(const std::string& id, std::vector<SongParam> params) {
  ids.push_back(id);
  return paramsById.insert_or_assign(id, std::move(params)).second;
}

void ISongReader::NoteSource(std::string_view text, double startedAt) {
  size = Utf16Length(text);
  hash = Utils::GetHashSHA(text);
  readTime = float(Time::Real() - startedAt);
}

std::shared_ptr<SongReaderCSV> SongReaderCSV::ReadFromText(std::string_view content, Delimiter delimiter,
                                                           std::string_view lumoIdHeaderName) {
  auto reader = std::make_shared<SongReaderCSV>();
  reader->Read(content, SeparatorOf(delimiter), lumoIdHeaderName);
  return reader;
}

void SongReaderCSV::Read(std::string_view content, char separator, std::string_view lumoIdHeaderName) {
  const double startedAt = Time::Real();
  ClearParams();
  const std::vector<std::string> lines = Split(content, '\n');
  const std::vector<std::string> header = CellsOf(lines.front(), separator);
  // The column is the cell that is the name exactly, blanks and case included; without one no row is read.
  const auto idCell = std::ranges::find(header, lumoIdHeaderName);
  for (size_t i = 1; idCell != header.end() && i < lines.size(); ++i) {
    if (!Utils::IsBlank(lines[i])) ReadRow(header, CellsOf(lines[i], separator), idCell - header.begin());
  }
  NoteSource(content, startedAt);
  LumoDebug::Log("SongCSVReader, num of songId: {}, read time: {:.3f}s", SongCount(), ReadTime());
}

// Pairs header names with cells up to the shorter of the two: header id, a, b with the row s1, 5
// yields only a=5, and cells beyond the header are dropped. A row with a blank id is skipped
// silently.
void SongReaderCSV::ReadRow(const std::vector<std::string>& header, const std::vector<std::string>& cells,
                            size_t idColumn) {
  // The index counts from 0 and the message from 1, so an id in the first column is reported as
  // column 1.
  if (idColumn >= cells.size()) throw Error("A row ends before the song id in column {}", idColumn + 1);
  const std::string& id = cells[idColumn];
  if (Utils::IsBlank(id)) return;

  std::vector<SongParam> params;
  for (size_t column = 0; column < std::min(header.size(), cells.size()); ++column) {
    if (column != idColumn) params.push_back({header[column], cells[column]});
  }
  if (!Add(id, std::move(params))) Log::Warning("Duplicate lumoId: {}", id);
}

// The clock starts before parsing, so the read time includes decoding the JSON as well as filling
// the table.
std::shared_ptr<SongReaderJSON> SongReaderJSON::ReadFromJson(std::string_view json) {
  const double startedAt = Time::Real();
  auto reader = std::make_shared<SongReaderJSON>();
  reader->Read(FromJson<SongParamConfig>(json));
  reader->NoteSource(json, startedAt);
  return reader;
}

// Entries ahead of a faulty one have already been added when this throws. Called directly, it
// leaves size, hash and read time untouched, since `ReadFromJson` sets those.
void SongReaderJSON::Read(const SongParamConfig& songParamConfig) {
  for (const ParamConfig& config : songParamConfig.configs) {
    if (!config.song_params) throw Error("The entry of {} has no song_params", config.id);
    if (!Add(config.id, *config.song_params)) LumoDebug::Warning("Dupplicate lumoSongId: {}", config.id);
  }
}

}  // namespace tessaly::content_sdk
