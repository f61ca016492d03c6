// How far a new player has come, from the tutorial to the end of the second song. It is kept in the preferences.
#pragma once

#include "platform/storage/preferences.h"
#include "state/constants/names.h"

namespace tessaly::state {

enum class TutorialStep {
  NotStarted = 0,
  /// The tutorial is passed, and the first song under way.
  Playing = 1,
  ContinueOffered = 2,
  ContinueAnswered = 3,
  FirstSongEnded = 20,
  SecondSongChosen = 30,
  Finished = 999999,
};

inline TutorialStep GetTutorialStep() { return TutorialStep(Preferences::GetInt(PlayerPrefsName::TUTORIAL)); }
inline void SetTutorialStep(TutorialStep step) { Preferences::SetInt(PlayerPrefsName::TUTORIAL, int(step)); }
inline bool IsFirstRun() { return GetTutorialStep() == TutorialStep::NotStarted; }

/// Moves on only from the step `from`, and says whether it did.
inline bool AdvanceTutorial(TutorialStep from, TutorialStep to) {
  if (GetTutorialStep() != from) return false;
  SetTutorialStep(to);
  return true;
}

}  // namespace tessaly::state
