// Replaces and adds song parameters in the service's answers, from a table that the game has installed.
#pragma once

#include "content_sdk/overrides/song_reader.h"

namespace tessaly::content_sdk {

class Activity;

class SongOverrides {
 public:
  /// A text that cannot be read leaves the installed table; the span and the log say why. Finishes the span.
  void SetOverrideData(std::string_view content, Delimiter delimiter, Activity& span);
  /// Null removes the table.
  void SetSongParams(std::shared_ptr<const ISongReader> table);

  void OverrideSongParam(SearchSongResponse& page, Activity& span);
  void OverrideSongParam(SingleSongResponse& song, Activity& span) const;
  /// The songs of the search answers so far in which an override met a parameter that was already there.
  const std::vector<std::string>& GetSongIdOfOverridedParams() const { return overriddenIds; }

  /// Unknown keys are appended. True when any key was known.
  static bool ReplaceSongParam(const std::vector<SongParam>& overrides, std::vector<SongParam>& params);
  static std::optional<std::vector<SongParam>> GetNewSongParam(std::string_view songId, const SongParamConfig& config);

 private:
  void DescribeTable(Activity& span) const;

  std::shared_ptr<const ISongReader> reader;
  std::vector<std::string> overriddenIds;
};

}  // namespace tessaly::content_sdk
