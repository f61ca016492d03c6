// The bases of screens and dialogs. Each is the view model of the template that is named after its class; `UIHost`
// makes it on first use, and shows and hides it.
#pragma once

#include "platform/animation/animator.h"
#include "platform/canvas/canvas_group.h"
#include "ui/binding/view_model.h"
#include "ui/host/ui_callback.h"

namespace tessaly::ui {

NAMED_ENUM(UIState, SHOW, HIDE, BUSY);
NAMED_ENUM(UIBaseType, SCREEN, DIALOG);
/// All but the last two are tweens with a fade; `NONE` is the fade alone. A screen must show by a tween.
NAMED_ENUM(UIMotion, NONE, HIDDEN, MOVE_RIGHT_TO_LEFT, MOVE_LEFT_TO_RIGHT, MOVE_BOTTOM_TO_TOP, MOVE_TOP_TO_BOTTOM,
           CUSTOM_SCRIPT_ANIMATION, CUSTOM_ANIMATOR_ANIMATION);

/// The class attribute that gives a screen or dialog a template folder of its own.
constexpr std::string_view kUIDescriptor = "UIDescriptor";

class UIHostBase : public ViewModelBehaviour {
 public:
  static void Reflect(Type<UIHostBase>& type);

  virtual UIBaseType GetUIBaseType() const { return UIBaseType::SCREEN; }
  /// Whether the Back key may act on this.
  virtual bool CanBackFunction() { return true; }

  /// The start and the end of each motion. An override calls the base.
  virtual void OnShow(const Values& args);
  virtual void OnShowComplete();
  virtual void OnHide();
  virtual void OnHideComplete();
  /// For `UIHost::CacheScreen` and `CacheDialog`.
  virtual void PreloadData() {}

  /// The motions of `CUSTOM_SCRIPT_ANIMATION`.
  virtual Routine AnimationShow() { co_await NextFrame(); }
  virtual Routine AnimationHide() { co_await NextFrame(); }
  virtual Routine AnimationIdle() { co_await NextFrame(); }

  void HideMe();
  /// With `IsPreload`, call this once the data is there, to start the show motion.
  void OnPreloadCompleted();

  /// The name under which the manager knows this.
  std::string UIType() const { return uiType.empty() ? ClassName() : uiType; }
  bool IsDialog() const { return GetUIBaseType() == UIBaseType::DIALOG; }
  /// `SHOW` also before the first show; `IsActive` tells the two apart.
  UIState State() const { return state; }
  void ForceState(UIState value) { state = value; }
  /// From the end of a show motion to the start of the next motion.
  bool IsActive() const { return isReady; }
  void SetIsActive(bool ready) { isReady = ready; }

  /// Added when the node has none.
  CanvasGroup& GroupCanvas() { return *GetNode().GetOrAdd<CanvasGroup>(); }
  void UpdateAlpha(float alpha) { GroupCanvas().alpha = alpha; }
  void LockInput() { GroupCanvas().interactable = GroupCanvas().blocksInput = false; }
  void UnlockInput() { GroupCanvas().interactable = GroupCanvas().blocksInput = true; }

  bool IsPreload = false;
  UIMotion motionShow = UIMotion::NONE;
  UIMotion motionHide = UIMotion::NONE;
  UIMotion motionIdle = UIMotion::NONE;
  /// For `CUSTOM_ANIMATOR_ANIMATION`: it has the clips "Show", "Hide" and "Idle", each with a `UIAnimationState`.
  Ref<Animator> animRoot;
  Vec2 showPosition{};     ///< Where a moving show ends.
  float animTime = 0.25f;  ///< Seconds of real time.

 private:
  friend class UIHost;

  std::string uiType;
  UIState state = UIState::SHOW;
  bool isReady = false;
  RoutineHandle scriptedMotion;
};

/// A full page. One is current at a time.
class UIHostScreen : public UIHostBase {
 public:
  static void Reflect(Type<UIHostScreen>& type);

  /// Whether showing this empties the back stack.
  virtual bool IsClearMainScreenQueue() { return false; }

  bool useBackground = false;
  std::string backgroundType;
  bool useTouchEffect = true;
  bool useBackgroundEffect = true;
};

/// A popup over the screen. Inside one, the callback type is written `tessaly::Callback`.
class UIHostDialog : public UIHostBase {
 public:
  static void Reflect(Type<UIHostDialog>& type);

  UIBaseType GetUIBaseType() const override { return UIBaseType::DIALOG; }

  void SetCallbacks(UICallback callbacks) { mCallbacks = std::move(callbacks); }
  /// Hides the dialog if it is shown, and then calls the opener's callback of that index, if it gave one.
  void Callback(int index, Values args = {});

  bool useCover = true;
  bool useTouchEffect = true;
  bool useBackgroundEffect = true;

 private:
  UICallback mCallbacks;
};

constexpr bool IsTween(UIMotion motion) { return motion < UIMotion::CUSTOM_SCRIPT_ANIMATION; }

}  // namespace tessaly::ui
