/*
 * Loads a map from song id to a number out of a file, changes it in memory and writes it back on
 * request. Init comes first, since it discards what the tracker holds; Set raises the flag without
 * which Save writes nothing.
 */
#include "telemetry/song_impression_tracking.h"

#include "core/files/file_utilities.h"
#include "state/constants/game_constant.h"

namespace tessaly::telemetry {

using core::FileUtilities;
using state::GameConstant::SONG_IMPRESSION;

void SongImpressionTracking::Init() {
  // Emptied before the read, so that a missing or unreadable file leaves no earlier entries.
  tracker = {};
  try {
    const auto text = FileUtilities::LoadText(SONG_IMPRESSION);
    if (!text) return;
    // A file that holds a bare null reads as no record at all.
    if (FromJson<Value>(*text).IsNone()) return Log::Error("Deserialize SongImpression failed, using default");
    tracker = FromJson<SongImpression>(*text);
  } catch (const std::exception& error) {
    Log::Error("Cannot Deserialize SongImpression with error: {}", error.what());
  }
}

void SongImpressionTracking::Save() {
  if (std::exchange(needSave, false)) FileUtilities::SaveFileOrReport(AsBytes(ToJson(tracker)), SONG_IMPRESSION);
}

void SongImpressionTracking::Set(int id, int value) {
  tracker.impression[id] = value;
  needSave = true;
}

}  // namespace tessaly::telemetry
