/*
 * Keeps one installed table of song parameters and applies it to the answers of the service. Text
 * from the game is checked for an id column, read into a table and installed; each answer is then
 * matched to the table by song id. Search answers also update a running list of overridden songs,
 * which single-song answers leave alone. What was done is noted on the tracing span that the
 * caller passes in.
 */
#include "content_sdk/overrides/song_overrides.h"

#include <algorithm>

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/tracing/activity.h"
#include "platform/base/text.h"

namespace tessaly::content_sdk {

// The function-level `try` covers the whole body, so a row the reader rejects ends in the log and
// on the span instead of reaching the game.
void SongOverrides::SetOverrideData(std::string_view content, Delimiter delimiter, Activity& span) try {
  if (Utils::IsBlank(content)) return span.FinishSpan("Data is empty");

  const std::vector<std::string> lines = Split(content, '\n');
  span.SetOverrideData_Hash(Utils::GetHashSHA(content))
      .SetOverrideData_Size(Utf16Length(content))
      .SetOverrideData_Header(lines.front());
  // Settled before any splitting, because `SeparatorOf` treats everything but `Comma` as a tab.
  if (delimiter == Delimiter::AutoDetect) delimiter = Utils::GetDelimiter(lines);
  LumoDebug::Log("CSV delimiter: {}", EnumName(delimiter));

  const std::string idHeader =
      Utils::FindLumoIdHeader(Split(Trim(lines.front()), SongReaderCSV::SeparatorOf(delimiter)));
  if (idHeader.empty()) {
    const std::string problem = "Invalid CSV format or invalid lumoId header";
    span.FinishSpan(problem);
    return LumoDebug::Error("{}", problem);
  }
  LumoDebug::Log("CSV format with delimiter: {}, lumoId header: {}", EnumName(delimiter), idHeader);
  // The table is read completely before it is installed, so an exception while reading leaves the
  // previous one in place.
  SetSongParams(SongReaderCSV::ReadFromText(content, delimiter, idHeader));
  span.SetOverrideData_SongCount(reader->SongCount()).FinishSpan();
} catch (const std::exception& failure) {
  span.FinishSpan(fmt::format("Exception: {}", failure.what()));
  LumoDebug::Error("{}", failure.what());
}

void SongOverrides::SetSongParams(std::shared_ptr<const ISongReader> table) {
  reader = std::move(table);
  if (reader) LumoDebug::Log("Set override song params, song count: {}", reader->SongCount());
}

// A song counts only if an override met a parameter it already had; one that merely gained new
// parameters is changed but not counted. The id list lives across pages: an id is added once, and
// removed when a later answer for that song has no match.
void SongOverrides::OverrideSongParam(SearchSongResponse& page, Activity& span) {
  int count = 0;
  for (SongData& song : page.data) {
    if (!reader) break;
    const std::optional<std::vector<SongParam>> overrides = reader->GetSongParams(song.id);
    if (!overrides) continue;
    if (ReplaceSongParam(*overrides, song.song_params)) {
      ++count;
      if (std::ranges::count(overriddenIds, song.id) == 0) overriddenIds.push_back(song.id);
    } else {
      std::erase(overriddenIds, song.id);
    }
  }
  LumoDebug::Log("Override song count: {}", count);
  span.SetSearchResultOverideCount(count);
  if (reader) DescribeTable(span);
}

void SongOverrides::OverrideSongParam(SingleSongResponse& song, Activity& span) const {
  if (!reader) return;
  if (const auto overrides = reader->GetSongParams(song.id)) ReplaceSongParam(*overrides, song.song_params);
  DescribeTable(span);
}

// Dereferences the table unchecked, so callers make sure that one is installed.
void SongOverrides::DescribeTable(Activity& span) const {
  span.SetOverrideData_Size(reader->ContentSize()).SetOverrideData_Hash(reader->ContentHash());
}

// With parameters a=1 and overrides a=5, b=2, the result is a=5, b=2 and true; with only b=2 as
// override, b is appended and the result is false. If a key occurs twice in the parameters, just
// the first is replaced.
bool SongOverrides::ReplaceSongParam(const std::vector<SongParam>& overrides, std::vector<SongParam>& params) {
  bool matched = false;
  for (const SongParam& wanted : overrides) {
    if (const auto param = std::ranges::find(params, wanted.key, &SongParam::key); param != params.end()) {
      param->value = wanted.value;
      matched = true;
    } else {
      params.push_back(wanted);
    }
  }
  return matched;
}

// Empty both when no entry has the id and when the entry has no parameters. The first of several
// entries with the same id is used.
std::optional<std::vector<SongParam>> SongOverrides::GetNewSongParam(std::string_view songId,
                                                                     const SongParamConfig& config) {
  const auto entry = std::ranges::find(config.configs, songId, &ParamConfig::id);
  return entry == config.configs.end() ? std::nullopt : entry->song_params;
}

}  // namespace tessaly::content_sdk
