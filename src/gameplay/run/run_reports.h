// What a run tells analytics, the event gateway, the content service and the daily quest. Each report is about the
// session's song, and some move a new player's `TutorialStep` on.
#pragma once

#include "gameplay/run/gameplay.h"
#include "telemetry/gateway/gateway_events.h"

namespace tessaly::gameplay::reports {

/// The tile at which a run was lost or ended.
struct LastTile {
  int index = 0;
  float time = 0;  ///< Seconds into the song.
};

/// Credits the daily quest when a headset is plugged in.
void Headphones();
/// The game scene opened for an online match.
void RoomOpened();

/// The board is set up.
void ActionPhase();
/// A run is prepared.
void SongStart();
/// The player starts it.
void TrackingSongPlay();
/// It has lasted long enough to count as played. The report is made as the run is prepared, since it is raised during
/// the song.
telemetry::PreparedEvent PrepareMeaningfulStart();
void MeaningfulStart(telemetry::PreparedEvent& report);
void FirstMinute(const char* eventName);

void SongFailed(const Gameplay& run, LastTile tile);
void TrackingContinueShow();
void ContinueClick(int numContinue, Gameplay::ContinueType type);
void ContinueSuccess(int numContinue, Gameplay::ContinueType type);
void TrackingContinueClose(int numContinue);
void Revive();

/// True when this was a new player's first song.
bool TrackingSongEnd(const Gameplay& run, LastTile tile);
void TrackingFullAdsGame();

}  // namespace tessaly::gameplay::reports
