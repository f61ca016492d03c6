// What the player sees while the game starts: a spinner, a percentage, and after a failure its message and a retry.
#pragma once

#include "platform/animation/tween.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"

namespace tessaly::startup {

class UISplashScene : public Component {
 public:
  static void Reflect(Type<UISplashScene>& type);

  /// Also moves the first-run funnel past a step that the last run left unfinished.
  void Initialize();
  /// Counts up to the value in half a second; 100 shows at once.
  void ShowPercent(float percent);
  void ShowMessage(std::string_view message);
  /// The button takes the place of the spinner.
  void ShowRetry(bool isShow);

  Callback<> OnRetryClickedAction;
  float CurrentPercent = 0;

 private:
  void OnCreated() override;
  void OnFrame() override;

  void OnRetryButtonClicked() { OnRetryClickedAction(); }

  Ref<Image> bgImg;
  Ref<Node> LoadingBg;
  Ref<Label> PercentText;
  Ref<Label> MessageText;
  Ref<Node> RetryButton;
  Tween tweenPercent;
};

}  // namespace tessaly::startup
