// How far a new player has come, from the tutorial to the end of the second song. It is kept in the preferences.
#pragma once

#include "platform/storage/preferences.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"

namespace tessaly::gameplay {

enum class FirstRun {
  NeverPlayed = state::TutorialStep::NotStarted,
  TutorialPassed = state::TutorialStep::Playing,
  ContinueShown = state::TutorialStep::ContinueOffered,
  ContinueAnswered = state::TutorialStep::ContinueAnswered,
  FirstSongEnded = state::TutorialStep::FirstSongEnded,
  SecondSongChosen = state::TutorialStep::SecondSongChosen,
  SecondSongEnded = state::TutorialStep::Finished,
};

inline FirstRun FirstRunStep() { return FirstRun(Preferences::GetInt(state::PlayerPrefsName::TUTORIAL)); }
inline void SetFirstRunStep(FirstRun step) { Preferences::SetInt(state::PlayerPrefsName::TUTORIAL, int(step)); }

/// Moves on only from the step `from`, and says whether it did.
inline bool AdvanceFirstRun(FirstRun from, FirstRun to) {
  if (FirstRunStep() != from) return false;
  SetFirstRunStep(to);
  return true;
}

}  // namespace tessaly::gameplay
