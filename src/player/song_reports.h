// What analytics are told about songs, and when the player is asked for a rating.
#pragma once

#include "telemetry/gateway/gateway_events.h"

namespace tessaly::songs {
struct SongDataModel;
}

namespace tessaly::player {

/// The song as the gateway's events describe it, with the mode and play type of the session.
telemetry::SongBlock DescribeSong(const songs::SongDataModel& song);

/// Impressions carry the song's type as the unlock type, and the unlock type as the play type. The reports rely on it.
telemetry::SongBlock DescribeImpression(const songs::SongDataModel& song);

/// "Bonus", "Trial", "DiamondUnlock", "CoinUnlock", "Tutorial" or "LevelUnlock"; "Unknown" without a song.
std::string GetSongType(const songs::SongDataModel* song);
std::string GetSongTypeById(int id);

/// Reports that the player chose a song at `itemSource`.
void TrackSongClick(int songId, const std::string& itemSource);

/// Whether to ask now. A yes uses up every threshold that the player has passed.
bool CheckRatingCondition();

}  // namespace tessaly::player
