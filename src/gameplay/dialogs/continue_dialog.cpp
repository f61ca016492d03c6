/*
 * Offers the player a way to go on with a run in return for a video, while a countdown runs.
 * `phase` ties it together: a tap on the video button stops the countdown and waits, a finished
 * video accepts the offer, and a failed one brings the dialog back and resumes the countdown.
 * Callbacks can come late or twice, so each checks `phase` before it acts.
 */
#include "gameplay/dialogs/continue_dialog.h"

#include "ads/ads_manager.h"
#include "gameplay/run/run_reports.h"
#include "player/player_data_service.h"
#include "songs/sound/audio_effect_manager.h"

namespace tessaly::gameplay {
namespace {

constexpr int kVideoFailedText = 5203;

}  // namespace

void ContinueDialog::Reflect(Type<ContinueDialog>& type) {
  type.Base<UIHostDialog>()
      .Field("WarningMessageText", &ContinueDialog::WarningMessageText)
      .Method("OnClickRushTime", &ContinueDialog::OnClickRushTime)
      .Method("OnBtnClickVideoAdsContinue", &ContinueDialog::OnBtnClickVideoAdsContinue);
}

void ContinueDialog::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  phase = Phase::Counting;
  WarningMessageText->color = Color::Clear();
  // The manager lets taps through again once the show has ended.
  UpdateAlpha(1);
  player::PlayerDataService::Instance()->PushTotalContinue();
}

void ContinueDialog::OnShowComplete() {
  UIHostDialog::OnShowComplete();
  reports::Headphones();
  songs::AudioEffectManager::Instance()->PlayContinuePopup();
}

void ContinueDialog::OnHide() {
  UIHostDialog::OnHide();
  // A video result that arrives after this finds the dialog closed and is ignored.
  phase = Phase::Closed;
  StopCountdown();
  songs::AudioEffectManager::Instance()->StopContinuePopup();
}

bool ContinueDialog::CanBackFunction() {
  OnClickRushTime();
  return false;
}

void ContinueDialog::OnClickRushTime() {
  // Not limited to the countdown, unlike the video button: it also reaches Rush while a video is
  // awaited.
  if (phase != Phase::Closed) Rush();
}

void ContinueDialog::OnBtnClickVideoAdsContinue() {
  if (!IsCounting()) return;
  // Set before the video is asked for, because its callbacks do nothing in any other phase.
  phase = Phase::WaitingForVideo;
  StopCountdown();
  reports::ContinueClick(numContinue, Gameplay::ContinueType::VideoAds);
  // Only made invisible, not hidden through HideMe, so that a failed video can bring it back.
  SetShown(false);
  // Giving the last two keeps the ads' own popups away; the warning line says it all.
  const tessaly::Callback<> failed(this, &ContinueDialog::OnFailedWatchVideo);
  ads::AdsManager::Instance()->ShowRewardVideoAds(true, ads::RewardType::Ruby,
                                                  {this, &ContinueDialog::OnFinishWatchVideo}, failed,
                                                  {this, &ContinueDialog::OnFailNetwork}, failed);
}

void ContinueDialog::OnFinishWatchVideo() {
  if (phase == Phase::WaitingForVideo) Accept(VideoAnswer());
}

void ContinueDialog::OnFailedWatchVideo() {
  // The same callback is handed over twice. Should both fire, the first has already set `phase`
  // back to Counting and the second stops here.
  if (phase != Phase::WaitingForVideo) return;
  phase = Phase::Counting;
  SetShown(true);
  ShowMessage(kVideoFailedText, 2.5f);
  ResumeCountdown();
}

void ContinueDialog::OnFailNetwork() {
  if (phase != Phase::WaitingForVideo) return;
  SetShown(true);
  OnFailedWatchVideo();
}

void ContinueDialog::ShowMessage(int textId, float seconds) {
  SetMessage(textId);
  // An earlier fade still running would go on changing the colour set below.
  Tween::KillAll(WarningMessageText.Get());
  WarningMessageText->color = Color::White();
  // InQuad fades slowly at first: halfway through 2.5 s the text has lost only a quarter of its
  // alpha.
  Tween::Fade(WarningMessageText, 0, seconds).SetEase(Ease::InQuad);
}

void ContinueDialog::SetShown(bool shown) {
  UpdateAlpha(shown ? 1 : 0);
  GroupCanvas().interactable = shown;
}

void ContinueDialog::TimeUp() {
  if (phase == Phase::Closed) return;
  Close(1, {});
  SharedRoutines::StopAll();
}

void ContinueDialog::Close(int callback, Values answer) {
  // Closed first, so that a tap or video result set off by the steps below cannot answer a second
  // time.
  phase = Phase::Closed;
  StopCountdown();
  UpdateAlpha(0);
  // `Callback` hides a dialog only once it has finished showing.
  if (State() == ui::UIState::BUSY) HideMe();
  Callback(callback, std::move(answer));
}

}  // namespace tessaly::gameplay
