/*
 * Runs a tutorial with one falling tile, which comes back until it is tapped close enough to the
 * tap area. SetupTutorial prepares the screen and starts Introduce, which places the tile and sets
 * it falling after timed pauses. A tap goes from Hide through OnTutorialHit to OnHit, which stores
 * a grade; ChangeHint later turns that grade into a picture. A perfect grade stops the loop and
 * leads on to the real game.
 */
#include "gameplay/tutorial/tutorial_manager.h"

#include <cmath>

#include "gameplay/run/run_reports.h"
#include "platform/animation/tween.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::gameplay {
namespace {

constexpr float kFallSeconds = 1.5f;
constexpr float kPerfectDistance = 0.6f * TileTutorial::halfSizeNote, kNearDistance = 2 * TileTutorial::halfSizeNote;

}  // namespace

REGISTER_CLASS(TileTutorial);
REGISTER_CLASS(TutorialManager);

void TileTutorial::Setup(float y) {
  // The start is remembered so that each new fall begins at the same height.
  cachePos = {0, y};
  SetLane();
  GetNode().SetActive(true);
}

void TileTutorial::SetLane() {
  Get<Image>()->SetAlpha(1);
  // Clearing the flag with each new fall lets a missed or badly timed tile be tapped again.
  isHit = false;
  GetNode().place.position = cachePos;
}

void TileTutorial::Play() {
  // The linear ease keeps the speed even, and the end of each fall calls Loop, which either starts
  // another or stops.
  Tween::MoveY(&GetNode(), -halfSizeNote, kFallSeconds).SetEase(Ease::Linear).OnComplete({this, &TileTutorial::Loop});
}

void TileTutorial::Loop() {
  if (!isloop) return;
  SetLane();
  Play();
}

void TileTutorial::Hide() {
  // Further taps during the same fall are ignored, so each fall raises at most one hit.
  if (std::exchange(isHit, true)) return;
  Get<Image>()->SetAlpha(0.2f);
  // The listener gets the height at the moment of the tap, since the tile goes on falling
  // afterwards.
  OnTutorialHit.Raise(GetNode().place.position.y);
}

void TutorialManager::Reflect(Type<TutorialManager>& type) {
  type.Field("canvasRect", &TutorialManager::canvasRect)
      .Field("tapArea", &TutorialManager::tapArea)
      .Field("arrow", &TutorialManager::arrow)
      .Field("tileTur", &TutorialManager::tileTur)
      .Field("anim", &TutorialManager::anim)
      .Field("tileHuman", &TutorialManager::tileHuman)
      .Field("stateSprite", &TutorialManager::stateSprite)
      .Field("stateObj", &TutorialManager::stateObj)
      .Method("ChangeHint", &TutorialManager::ChangeHint);
}

void TutorialManager::SetupTutorial() {
  ui::UIHost::Instance()->DestroyUI("UIFirstUse");
  GetNode().SetActive(true);
  // Removing the old listener first keeps a repeated setup from grading one tap twice.
  tileTur->OnTutorialHit.RemoveAll(this);
  tileTur->OnTutorialHit.Add(this, &TutorialManager::OnHit);
  using ui::RectTransformExtensions::GetHeight, ui::RectTransformExtensions::GetWidth;
  // A canvas 1080 wide gives a tap area of 272.
  ui::RectTransformExtensions::SetWidth(*tapArea, GetWidth(*canvasRect) / 4 + 2);
  // With a canvas 1920 high and a tap area 400 high, y becomes 480 - 200 = 280. The width is set
  // beforehand, and SetupTapArea later copies the finished size to the tile.
  tapArea->place.position = {0, GetHeight(*canvasRect) / 4 - GetHeight(*tapArea) / 2};
  StartRoutine(Introduce());
}

Routine TutorialManager::Introduce() {
  // The pauses here count real seconds, and the tile is placed before SetupTapArea sizes it and
  // ShowEffectHint schedules its fall.
  co_await RealSeconds(0.5f);
  tileTur->Setup(ui::RectTransformExtensions::GetHeight(*canvasRect));
  SetupTapArea();
  ShowEffectHint();
  telemetry::AnalyticService::LogEvent(state::TrackingName::FN_tut_start);
}

void TutorialManager::SetupTapArea() {
  tapArea->SetActive(true);
  tileTur->SetSize(tapArea->Size());
  CallAfterReal(1, {this, [this] { arrow->SetActive(true); }});
}

void TutorialManager::ShowEffectHint() {
  anim->SetTrigger("Show");
  // The fall starts a second after the hint is triggered, the same delay as the arrow's.
  CallAfterReal(1, {this, [this] { tileTur->Play(); }});
}

void TutorialManager::OnHit(float tilePosition) {
  // Where the line follows the finger, any tap is on it.
  const float distance = state::Session().isMovePerfectLine ? 0 : std::abs(tilePosition - tapArea->place.position.y);
  // Measured in half tiles, a distance of 0.5 is PERFECT, 1.5 is GREAT and 3 is COOL; the limits
  // 0.6 and 2 belong to the better grade.
  hit = distance <= kPerfectDistance ? HitTut::PERFECT : distance <= kNearDistance ? HitTut::GREAT : HitTut::COOL;
  if (hit == HitTut::PERFECT) {
    // The current fall still runs to its end; stopping the loop just keeps another from following.
    tileTur->StopLoop();
    songs::AudioEffectManager::Instance()->PlayTutorialSuccess();
    telemetry::AnalyticService::LogEvent(state::TrackingName::FN_tut_tap_success);
    reports::TrackingSongPlay();
  } else {
    songs::AudioEffectManager::Instance()->PlayTutorialFail();
  }
  anim->SetTrigger("Switch");
}

// This relies on OnHit having stored the grade first. The grade's number plus one selects both the
// sprite and the object to show.
void TutorialManager::ChangeHint() { OnOffObjectState(int(hit) + 1); }

void TutorialManager::OnOffObjectState(int shown) {
  // An index outside stateSprite throws here, whereas one outside stateObj would merely leave all
  // those objects hidden.
  tileHuman->sprite = stateSprite.at(shown);
  for (int i = 0; i < std::ssize(stateObj); ++i) stateObj[i]->SetActive(i == shown);
  if (shown == int(HitTut::PERFECT) + 1) RunRoutine(this, PlayGamePerfectTap());
}

Routine TutorialManager::PlayGamePerfectTap() {
  // The success picture stays up for 1.5 real seconds before the tutorial gives way to the run.
  co_await RealSeconds(1.5f);
  GetNode().SetActive(false);
  Gameplay::instance->StartGame();
  state::SetTutorialStep(state::TutorialStep::Playing);
  Gameplay::instance->StartTutorialTimer();
}

}  // namespace tessaly::gameplay
