/*
 * Drives the loading screen: a spinner, a counted percentage, a message and a retry button.
 * Initialize puts them into their opening state and tidies the stored tutorial step; after it the
 * Show methods change one element each. A press on the button only raises OnRetryClickedAction, so
 * its listener decides what a retry does.
 */
#include "startup/ui_splash_scene.h"

#include <cmath>

#include "platform/storage/preferences.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"

namespace tessaly::startup {
namespace {

using namespace state;

constexpr float kDegreesPerSecond = 360;
constexpr float kCountSeconds = 0.5f;

}  // namespace

REGISTER_CLASS(UISplashScene);

void UISplashScene::Reflect(Type<UISplashScene>& type) {
  type.Field("bgImg", &UISplashScene::bgImg)
      .Field("LoadingBg", &UISplashScene::LoadingBg)
      .Field("PercentText", &UISplashScene::PercentText)
      .Field("MessageText", &UISplashScene::MessageText)
      .Field("RetryButton", &UISplashScene::RetryButton)
      .Method("OnRetryButtonClicked", &UISplashScene::OnRetryButtonClicked);
}

void UISplashScene::OnCreated() {
  if (!bgImg || !Configs().EnableReskinSongList03) return;
  bgImg->sprite = Sprite::Load("Background/bg_new_hud");
  bgImg->gradientEnabled = false;
}

void UISplashScene::OnFrame() {
  // The wrap at 360 keeps the angle small however long the loading takes; a frame of 0.02 s adds
  // 7.2 degrees.
  if (LoadingBg)
    LoadingBg->place.rotation = std::fmod(LoadingBg->place.rotation + Time::Delta() * kDegreesPerSecond, 360.f);
}

void UISplashScene::Initialize() {
  using enum state::TutorialStep;
  ShowMessage("");
  ShowRetry(false);
  ShowPercent(0);
  // Read once, so the tests below all judge the step as the last run left it.
  const state::TutorialStep step = state::GetTutorialStep();
  if (step == NotStarted) telemetry::AnalyticService::LogEvent(TrackingName::FN_after_splash_screen);
  if (step >= Playing && step <= ContinueAnswered) SetTutorialStep(FirstSongEnded);
  if (step == SecondSongChosen) SetTutorialStep(Finished);
}

void UISplashScene::ShowPercent(float percent) {
  // The earlier count must stop first, or two tweens would write the label in turn. Stopped at 30
  // on its way to 40, a call for 60 goes on from 30.
  tweenPercent.Kill();
  if (percent == 100) return PercentText->SetText("100%");
  tweenPercent = Tween::Between(this, CurrentPercent, percent, kCountSeconds, [this](float now) {
    CurrentPercent = now;
    PercentText->SetText(fmt::format("{}%", int(now)));
  });
}

void UISplashScene::ShowMessage(std::string_view message) {
  if (MessageText) MessageText->SetText(message);
}

void UISplashScene::ShowRetry(bool isShow) {
  if (RetryButton) RetryButton->SetActive(isShow);
}

}  // namespace tessaly::startup
