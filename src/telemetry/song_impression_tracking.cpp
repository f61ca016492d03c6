#include "telemetry/song_impression_tracking.h"

#include "core/files/file_utilities.h"
#include "state/constants/game_constant.h"

namespace tessaly::telemetry {

using core::FileUtilities;
using state::GameConstant::SONG_IMPRESSION;

void SongImpressionTracking::Init() {
  tracker = {};
  try {
    if (const auto text = FileUtilities::LoadText(SONG_IMPRESSION)) tracker = FromJson<SongImpression>(*text);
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
