/*
 * Shows a run's progress as a bar that fills from mark to mark, with bursts, particles and a
 * banner at the awards. In normal mode OnStarted lays the bar out and subscribes to the run's
 * events, and onGameSetUp empties it for a run. MakeProgress counts tiles and turns them into a
 * fill through FillAt, while ShowStarChange moves currentStar, which picks both the thresholds and
 * the mark to light. A second component slides the bar, changes its camera's depth and lights the
 * unreached marks meanwhile.
 */
#include "gameplay/display/game_progression.h"

#include <algorithm>

#include "core/util/vel_helpers.h"
#include "gameplay/run/run_reports.h"
#include "platform/animation/tween.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "ui/widgets/notch_screen.h"

namespace tessaly::gameplay {
namespace {

constexpr int kStars = state::Counter::kStars;
/// In the bar camera's units.
constexpr float kViewMargins = 1, kFillMargins = 0.65f, modToRefinePos = 0.135f, kCrownLift = 0.07f, kNotchDrop = 0.8f;
constexpr float kFillSeconds = 0.1f, kBannerSeconds = 3.7f;
/// Level with the dialogs' canvas, and after it in the order of drawing.
constexpr float kDepthOverDialogs = 100;
/// The same for the scene's own canvas.
constexpr float kDepthOverScene = 20;

bool HasNotch() { return ui::NotchScreenUtils::IsNotchScreen(ui::NotchScreenOrientaton::Portrait); }

// The position is copied as a local one, so the effect and the mark need parents that share a
// space.
void PlayAt(ParticleSystem& effect, const Image& mark) {
  effect.GetNode().SetLocalPosition(mark.GetNode().LocalPosition());
  effect.GetNode().SetActive(true);
  effect.Play();
}

}  // namespace

REGISTER_CLASS(GameProgression);
REGISTER_CLASS(GameProgressPositionController);

void GameProgression::ObjectPositionInfo::Reflect(Type<ObjectPositionInfo>& type) {
  type.Field("Target", &ObjectPositionInfo::Target)
      .Field("DeltaChange", &ObjectPositionInfo::DeltaChange)
      .Field("DeltaChangeForNotch", &ObjectPositionInfo::DeltaChangeForNotch);
}

void GameProgression::Reflect(Type<GameProgression>& type) {
  type.Field("progressObj", &GameProgression::progressObj)
      .Field("starUi", &GameProgression::starUi)
      .Field("TargetCamera", &GameProgression::TargetCamera)
      .Field("FillProgress", &GameProgression::FillProgress)
      .Field("BackgroundProgress", &GameProgression::BackgroundProgress)
      .Field("HeadProgressEffect", &GameProgression::HeadProgressEffect)
      .Field("TrailProgressEffect", &GameProgression::TrailProgressEffect)
      .Field("StarPoints", &GameProgression::StarPoints)
      .Field("RemainEffects", &GameProgression::RemainEffects)
      .Field("ReachStarEffect", &GameProgression::ReachStarEffect)
      .Field("ReachCrownEffect", &GameProgression::ReachCrownEffect)
      .Field("bokehParticle", &GameProgression::bokehParticle)
      .Field("bottomParticle", &GameProgression::bottomParticle)
      .Field("NormalStar", &GameProgression::NormalStar)
      .Field("ActiveStar", &GameProgression::ActiveStar)
      .Field("NormalCrown", &GameProgression::NormalCrown)
      .Field("ActiveCrown", &GameProgression::ActiveCrown)
      .Field("endlessSprite", &GameProgression::endlessSprite)
      .Field("endlessAnim", &GameProgression::endlessAnim)
      .Field("FixPositonObjects", &GameProgression::FixPositonObjects)
      .Field("effectCoinStarTran", &GameProgression::effectCoinStarTran)
      .Field("effectCoinStar", &GameProgression::effectCoinStar);
}

bool GameProgression::ShowsOnlyCrowns() {
  // Both the remote flag and endless difficulty are needed; IsCrown then makes every mark a crown.
  return state::RemoteConfigs().levelbot != 0 && state::Session().difficulty == state::SONG_DIFFICULTY::ENDLESS;
}

bool GameProgression::IsCrown(int mark) const { return mark >= kStars || ShowsOnlyCrowns(); }

void GameProgression::OnStarted() {
  if (state::Session().playMode != state::GAME_PLAY_MODE::NORMAL) return;
  InitProgressBar();
  starUi->PrepareArt();
  effectCoinStar->PrepareArt(*effectCoinStarTran);
  RegisterEvent();
}

void GameProgression::RegisterEvent() {
  Gameplay::onNoteTouch.Add(this, &GameProgression::OnNoteTouch);
  // Also a tile that the sync dropped, which the run counts as played.
  Gameplay::onRemoveSyncNote.Add(this, &GameProgression::MakeProgress);
  Gameplay::onStarChange.Add(this, &GameProgression::OnStarChange);
  Gameplay::onGameReady.Add(this, &GameProgression::onGameSetUp);
}

void GameProgression::RemoveEvent() {
  Gameplay::onNoteTouch.Remove(this, &GameProgression::OnNoteTouch);
  Gameplay::onRemoveSyncNote.Remove(this, &GameProgression::MakeProgress);
  Gameplay::onStarChange.Remove(this, &GameProgression::OnStarChange);
  Gameplay::onGameReady.Remove(this, &GameProgression::onGameSetUp);
}

void GameProgression::InitProgressBar() {
  abtestPolish = state::Configs().EnablePolishActionPhase;
  ShowProgressBar(false);
  HideReachEffects();
  StopAllRemainEffect();
  // In a view 7 units wide, width is 6 and fillWidth 5.35. The fill starts at -2.81 and the marks
  // span 5.485 from there, so the last one lands at 2.675, half of fillWidth.
  const float width = TargetCamera->VisibleRect().Width() - kViewMargins, fillWidth = width - kFillMargins;
  effectCoinStar->SetupPos(width, TargetCamera->VisibleRect().Height());
  BackgroundProgress->GetNode().place.sizeDelta.x = width;
  Placement& fill = FillProgress->GetNode().place;
  fill.sizeDelta.x = fillWidth;
  fill.position = {-fillWidth / 2 - modToRefinePos, 0};
  HeadProgressEffect->place.position = {-fillWidth / 2 + modToRefinePos, 0};
  PlaceMarks(fill.position.x, fillWidth + modToRefinePos);

  // This shift and those below add to the present positions, so a second call would move
  // everything again.
  if (HasNotch()) progressObj->place.position.y -= kNotchDrop;
  for (const ObjectPositionInfo& shift : FixPositonObjects) {
    shift.Target->place.position += HasNotch() ? shift.DeltaChangeForNotch : shift.DeltaChange;
  }
}

void GameProgression::PlaceMarks(float left, float length) {
  // Four segments give shares of 0.25, 0.5, 0.75 and 1. StarPoints must hold at least
  // segmentAmount marks, as onGameSetUp indexes it without a check; marks beyond that are hidden.
  segmentAmount = state::RemoteConfigs().levelbot != 0 ? kStars : int(StarPoints.size());
  percentSegments.clear();
  for (int i = 0; i < segmentAmount; ++i) percentSegments.push_back(float(i + 1) / float(segmentAmount));
  for (int i = 0; i < std::ssize(StarPoints); ++i) {
    Node& mark = StarPoints[i]->GetNode();
    mark.SetActive(i < segmentAmount);
    mark.place.position = {left + float(i + 1) * length / float(segmentAmount), IsCrown(i) ? kCrownLift : 0};
  }
}

void GameProgression::onGameSetUp() {
  // Kept against a plainly wrong result: a restart in the same scene would go on from the last run's fill and marks.
  currentStar = totalRemovedTiles = 0;
  for (int i = 0; i < segmentAmount; ++i) StarPoints[i]->sprite = IsCrown(i) ? NormalCrown : NormalStar;
  // A tween left running would write its own fill over the zero.
  Tween::KillAll(FillProgress.Get());
  SetFill(0);
  TrailProgressEffect->SetActive(true);
  ShowProgressBar(true);
}

void GameProgression::SetFill(float value) {
  FillProgress->fillAmount = value;
  const Placement& fill = FillProgress->GetNode().place;
  // The trail follows the fill's moving edge: the fill's start plus the filled part of its width.
  TrailProgressEffect->place.position.x = fill.position.x + fill.sizeDelta.x * value;
}

void GameProgression::MakeProgress() {
  // While the bar is hidden, tiles aren't counted.
  if (progressObj->IsActive()) OnProgressChange();
}

void GameProgression::OnProgressChange() {
  const StarRecords& records = Gameplay::instance->GetStarRecords();
  // An endless run goes on until currentStar is one below the number of records, another run until
  // kStars; from then on tiles are no longer counted.
  const int lastAward = state::GameManager::Instance()->IsEndlessMode() ? records.Count() - 1 : kStars;
  if (currentStar >= lastAward) return;

  ++totalRemovedTiles;
  const int from = records.Before(currentStar);
  // With thresholds of 100 and 150, a count of 125 gives a share of 0.5, which FillAt maps to the
  // current segment of the bar.
  const float value = FillAt(InverseLerp(float(from), float(records[currentStar]), float(totalRemovedTiles)));
  Tween::KillAll(FillProgress.Get());
  // Starts from the fill on show, not from the last goal, so quick tiles don't make the bar jump.
  Tween::Between(FillProgress.Get(), FillProgress->fillAmount, value, kFillSeconds,
                 [bar = Ref(this)](float step) { bar->SetFill(step); });
}

// With four segments, a share of 0.5 gives 0.125 at star 0 and 0.375 at star 1, halfway between
// the marks at 0.25 and 0.5. From star 4 on, `last` stays at 2, so the stretch from 0.75 to 1 is
// filled again for each further star.
float GameProgression::FillAt(float share) const {
  if (currentStar == 0) return share * percentSegments.at(0);
  const int last = std::clamp(currentStar - 1, 0, std::max(int(percentSegments.size()) - 2, 0));
  const float next = percentSegments.at(std::min(last + 1, int(percentSegments.size()) - 1));
  return percentSegments[last] + share * (next - percentSegments[last]);
}

void GameProgression::ShowStarChange(int star) {
  if (!progressObj->IsActive()) return;
  const int thresholds = Gameplay::instance->GetStarRecords().Count();
  // Set before the effects below, which read currentStar. The star must be at least 1, because
  // ShowReachEffect looks up the mark at star - 1.
  state::Counter::star = currentStar = star;
  starUi->Show(star);
  if (star <= kStars) ShowReachEffect(ShowsOnlyCrowns());
  if (star == kStars) {
    if (state::GameManager::Instance()->IsEndlessMode() && endlessAnim) AnnounceEndless();
    reports::Headphones();
  }
  if (star > kStars && star <= thresholds - 1) ShowReachEffect(true);
  if (abtestPolish) ShowPolish(thresholds);
  if (star >= thresholds - 1) TrailProgressEffect->SetActive(false);
  // Comes last, so the fill is measured against the thresholds of the new star. Unless the last
  // award is reached, it also adds one to totalRemovedTiles.
  OnProgressChange();
}

void GameProgression::ShowReachEffect(bool crown) {
  Image& mark = *StarPoints.at(currentStar - 1);
  ParticleSystem& burst = crown ? *ReachCrownEffect : *ReachStarEffect;
  mark.sprite = crown ? ActiveCrown : ActiveStar;
  PlayAt(burst, mark);
  // An earlier timer would otherwise hide this burst before its time.
  hideReachEffect.Stop();
  hideReachEffect = CallAfter(burst.duration, {this, &GameProgression::HideReachEffects});
}

void GameProgression::HideReachEffects() {
  ReachStarEffect->GetNode().SetActive(false);
  ReachCrownEffect->GetNode().SetActive(false);
}

void GameProgression::AnnounceEndless() {
  endlessSprite->SetActive(true);
  endlessAnim->Play("Pass");
  songs::AudioEffectManager::Instance()->PlayEndLess();
  CallAfterReal(kBannerSeconds, {this, [this] { endlessSprite->SetActive(false); }});
}

void GameProgression::ShowPolish(int thresholds) {
  if (currentStar == 1) {
    bokehParticle->maxParticles = 20;
    bokehParticle->rate = 12;
  }
  if (currentStar == 2) {
    bottomParticle->GetNode().SetActive(true);
    bottomParticle->Play();
  }
  // With 8 thresholds the sound plays at stars 6 and 7.
  const int left = thresholds - currentStar;
  if (left == 1 || left == 2) songs::AudioEffectManager::Instance()->PlayEndLess();
}

void GameProgression::SetParticles(bool on) {
  if (!abtestPolish) return;
  bokehParticle->GetNode().SetActive(on);
  // ShowPolish first starts the bottom particles at star 2, so they aren't shown before then.
  bottomParticle->GetNode().SetActive(on && currentStar > 1);
}

void GameProgression::ShowCoinStarBonusEffect(int star, int totalBonus) {
  if (!progressObj->IsActive()) return;
  // Stars count from 1 and marks from 0. The coin is moved to its mark's x first, because Collect
  // flies it from where it lies.
  core::VelHelpers::SetX(*effectCoinStarTran, GetStarPosX(star - 1));
  effectCoinStar->Collect(effectCoinStarTran, totalBonus);
}

void GameProgression::ShowRemainEffectForUnReachStart(int from) {
  // With 2 of 6 marks reached, `from` is 2 and the marks at 2 to 5 glow. RemainEffects needs an
  // entry for each segment, or the lookup throws.
  for (int i = from; i < segmentAmount; ++i) PlayAt(*RemainEffects.at(i), *StarPoints[i]);
}

void GameProgression::onGameEndClickWrong() {
  TargetCamera->depth = kDepthOverScene;
  StopAllRemainEffect();
  ShowRemainEffectForUnReachStart(currentStar);
}

void GameProgression::StopAllRemainEffect() {
  for (const Ref<ParticleSystem>& glow : RemainEffects) glow->GetNode().SetActive(false);
}

void GameProgressPositionController::Reflect(Type<GameProgressPositionController>& type) {
  type.Field("TimeTweener", &GameProgressPositionController::TimeTweener)
      .Field("progressBarHolder", &GameProgressPositionController::progressBarHolder);
}

void GameProgressPositionController::OnCreated() {
  // Takes off the same drop that InitProgressBar applies to its bar; if the holder is that bar,
  // its position has to be read before the drop.
  progressBarDefaultPos = progressBarHolder->place.position - Vec2(0, HasNotch() ? kNotchDrop : 0);
  defaultCamDepth = Get<Camera>()->depth;
}

void GameProgressPositionController::DoTranslateProgrssBarPosition(Vec2 offset) {
  // The offset counts from where the holder stands now, so repeated calls add up until
  // SetProgressBarDefault.
  MoveTo(progressBarHolder->place.position + offset, kDepthOverDialogs);
  Get<GameProgression>()->ShowRemainEffectForUnReachStart(state::Counter::star);
}

void GameProgressPositionController::SetProgressBarDefault() {
  MoveTo(progressBarDefaultPos, defaultCamDepth);
  Get<GameProgression>()->StopAllRemainEffect();
}

void GameProgressPositionController::MoveTo(Vec2 position, float depth) {
  Get<Camera>()->depth = depth;
  // Two tweens on one holder would pull it to different places.
  Tween::KillAll(progressBarHolder.Get());
  Tween::Move(progressBarHolder, position, TimeTweener).SetEase(Ease::OutQuint);
}

}  // namespace tessaly::gameplay
