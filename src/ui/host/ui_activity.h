// The loading indicator that lies over the whole interface: `UIHost::Loading()->Show()`, and later `Hide()`.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/host/ui_callback.h"

namespace tessaly::ui {

/// Which parts of the indicator show.
struct ActivityLook {
  bool showIcon = true;
  bool showCover = true;  ///< It takes every touch.
  bool showBackground = false;
  bool showProgress = false;
  std::string tip{};
};

/// A scene load, a web request, or anything else that tells how far it is.
template <class T>
concept AsyncOperation = requires(const T& operation) {
  operation.IsDone();
  operation.Progress();
};

/// Shows do not nest: one `Hide` ends any number of them.
class UIActivity : public Component {
 public:
  static void Reflect(Type<UIActivity>& type);

  void Show(const ActivityLook& look = {});

  /// Shows until the work is done, failed or not; then calls back, and hides. A later wait replaces the callback.
  template <class Work>
  requires AsyncOperation<Work> || std::same_as<Work, Routine>
  void Show(Work work, const ActivityLook& look = {}, UIAction callBacks = {}, Values args = {}) {
    loadingCallback = std::move(callBacks);
    loadingCallbackArgs = std::move(args);
    Show(look);
    StartRoutine(WaitTask(std::move(work)));
  }

  /// A running wait goes on, and still calls back.
  void Hide();
  /// Changes the parts without touching `isLoading`.
  void Setting(const ActivityLook& look);
  /// Calls the wait's callback now, if it has not run.
  void DoCallback() { loadingCallback.Take()(std::exchange(loadingCallbackArgs, {})); }

  void ShowTip(std::string_view tip) { tipText->SetText(tip); }
  void ShowValue(std::string_view value) { progressValue->SetText(value); }
  void ShowImage(std::shared_ptr<Sprite> sprite);
  /// The picture before it shows until the sprite has loaded.
  void ShowImage(const std::string& spritePath);
  void HideImage() { backgroundImage->SetEnabled(false); }

  void Setup(const Ref<Node>& root) { GetNode().SetParent(root); }
  /// Of the awaited operation, from 0 to 1.
  float Progress() const { return progress; }

  bool isLoading = false;

 private:
  template <AsyncOperation Operation>
  Routine WaitTask(Operation operation) {
    while (!operation.IsDone()) {
      ShowProgress(operation.Progress());
      co_await NextFrame();
    }
    Finish();
  }
  Routine WaitTask(Routine routine);
  void ShowProgress(float value);
  void Finish();
  void OnLoadBackground(std::shared_ptr<Sprite> sprite) { backgroundImage->sprite = std::move(sprite); }

  Ref<Node> loadingIcon;
  Ref<Image> backgroundImage, loadingCover;
  Ref<Label> progressValue, tipText;

  UIAction loadingCallback;
  Values loadingCallbackArgs;
  float progress = 0;
};

}  // namespace tessaly::ui
