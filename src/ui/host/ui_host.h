// The manager of screens and dialogs: the back stack, the stack of open dialogs, their motions, the Back key and scene
// loads. docs/ui.md shows how to use it.
#pragma once

#include <deque>
#include <map>

#include "platform/canvas/image.h"
#include "platform/graphics/camera.h"
#include "ui/base/singleton_behaviour.h"
#include "ui/host/ui_activity.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::ui {

/// The built-in resource "UIHostConfig".
struct UIHostConfig {
  static void Reflect(Type<UIHostConfig>& type);

  std::string dialogTemplateFolder;
  std::string screenTemplateFolder;
  std::string backgroundRootFolder;
  std::string animRootFolder;
};

/// The names under which the manager's events go through `UIEventDispatcher`.
namespace UIHostEvents {
constexpr const char* OnBack = "OnBack";
constexpr const char* OnShowUI = "OnShowDialog";
constexpr const char* OnShowUIComplete = "OnShowUIComplete";
constexpr const char* OnHideUI = "OnHideDialog";
constexpr const char* OnHideUIComplete = "OnHideUIComplete";
}  // namespace UIHostEvents

enum class UITransitionType { SHOW, HIDE };

/// A dialog request that waits for another dialog to stop moving.
struct UIDialogQueueData {
  std::string UIType;
  UITransitionType TransitionType = UITransitionType::SHOW;
  Values Args{};
  UICallback Callbacks{};
};

/// A screen or dialog is named by its class: as a type, or as text where the class lies on a higher floor. Its first
/// show loads its template and so begins a frame later. While a scene loads, shows are dropped.
class UIHost : public SingletonBehaviour<UIHost> {
 public:
  using Name = const std::string&;
  using BackListener = Callback<UIHostBase*, UIHostBase&, const Values&>;
  using ShowListener = Callback<UIHostBase&, const Values&>;
  using HideListener = Callback<UIHostBase&>;

  static constexpr StartupAttribute kStartup{StartupType::TEMPLATE};
  static constexpr const char* ACTIVITY_INDICATOR_NAME = "UIActivityIndicator";
  /// The manager does not use it.
  static constexpr const char* ASSETS_FOLDER = "Assets/";

  static void Reflect(Type<UIHost>& type);

  // Screens.
  /// A sealed screen stays off the back stack. A request for a screen that is moving is dropped.
  void ShowScreen(Name uiType, bool seal, const Values& args);
  void ShowScreen(Name uiType, const Values& args = {}) { ShowScreen(uiType, false, args); }
  void HideScreen(Name uiType);
  void BackScreen(const Values& args = {});
  void ClearScreenQueue() { screenQueue.clear(); }
  /// What the Back key does: hides a dialog, goes back from a screen, or asks whether to quit.
  void BackFunction(UIHostBase* uiBase);

  // Dialogs. One moves at a time, and the other requests wait in order.
  /// A dialog that is already open is refused with an error line.
  void ShowDialog(Name uiType, UICallback callbacks, const Values& args);
  void ShowDialog(Name uiType, const Values& args = {}) { ShowDialog(uiType, {}, args); }
  void HideDialog(Name uiType);
  /// Hides the current screen too, all without motion. Waiting requests stay.
  void HideAllDialog();
  void ShowPopup(Name title, Name message, Name buttonYes, Name buttonNo, UIAction onYes, UIAction onNo = {},
                 const Values& callbackArgs = {});
  void ShowPopup(Name title, Name message, Name button = "OK", UIAction onOK = {}, const Values& callbackArgs = {});
  /// True once its show motion has ended.
  bool IsShowingDialog(Name uiType) const;
  /// The topmost dialog that is not hidden or moving.
  Ref<UIHostDialog> TopDialog() const;
  void EnqueueDialog(UIDialogQueueData request) { dialogQueue.push_back(std::move(request)); }
  /// Runs waiting requests until one starts a motion or a load.
  void DequeueDialog();

  // Instances.
  /// Makes the instance ahead of use, hidden.
  void Preload(Name uiType);
  /// These also run its `PreloadData`, and deactivate it.
  void CacheScreen(Name uiType) { Cache(uiType, false); }
  void CacheDialog(Name uiType) { Cache(uiType, true); }
  void DestroyUI(Name uiType);
  /// Empty until the instance has been made.
  Ref<UIHostBase> GetHandler(Name uiType) const;
  /// The folder of a class's template. The first answer for a class holds for the run.
  std::string GetUITemplatePath(Name uiType, bool isDialog);

  // The same, by type.
  // clang-format off
  template <class T> void ShowScreen(const Values& args = {}) { ShowScreen(NameOf<T>(), args); }
  template <class T> void ShowScreen(bool seal, const Values& args) { ShowScreen(NameOf<T>(), seal, args); }
  template <class T> void HideScreen() { HideScreen(NameOf<T>()); }
  template <class T> void ShowDialog(const Values& args = {}) { ShowDialog(NameOf<T>(), args); }
  template <class T> void ShowDialog(UICallback callbacks, const Values& args) { ShowDialog(NameOf<T>(), callbacks, args); }
  template <class T> void HideDialog() { HideDialog(NameOf<T>()); }
  template <class T> bool IsShowingDialog() const { return IsShowingDialog(NameOf<T>()); }
  template <class T> void Preload() { Preload(NameOf<T>()); }
  template <class T> void CacheScreen() { CacheScreen(NameOf<T>()); }
  template <class T> void CacheDialog() { CacheDialog(NameOf<T>()); }
  template <class T> void DestroyUI() { DestroyUI(NameOf<T>()); }
  template <class T> Ref<T> GetHandler() const { return GetHandler(NameOf<T>()).template As<T>(); }
  // clang-format on

  // Waits.
  /// Loads a scene, and shows `screen`, if one is named, once the current screen is hidden. Without the indicator it
  /// hides every dialog and the current screen itself.
  void LoadEngineScene(Name name, Name screen = "", bool showLoading = false, const Values& args = {});
  /// The shared indicator.
  static Ref<UIActivity> Loading();
  void ShowLoadingOverlay(bool value) { LoadingOverlay->SetActive(value); }
  /// The device's own sign of being busy.
  static void SetNativeLoading(bool isLoading);
  void SetScreenBackground(const std::shared_ptr<Sprite>& texture);

  // Events. A listener leaves with its owner. The two "complete" events follow tween motions only.
  static void RegisterOnBack(BackListener listener);
  static void RegisterOnShowUI(ShowListener listener);
  static void RegisterOnShowUIComplete(ShowListener listener);
  static void RegisterOnHideUI(HideListener listener);
  static void RegisterOnHideUIComplete(HideListener listener);
  /// These throw when the event has no listeners at all.
  static void RemoveOnShowUIComplete(const ShowListener& listener);
  static void RemoveOnHideUIComplete(const HideListener& listener);

  // For the bases of screens and dialogs.
  /// Starts the show motion and, for a screen, makes it the current one.
  void OnPreloadCompleted(UIHostBase& ui);
  void DoAnimIdle(UIHostBase& ui);
  /// Clears `IsInDialogTransition`, whichever dialog moves.
  void EndDialogTransition(const UIHostBase& ui);

  static void BringToFront(const Node& root, Node& ui, int step) { ui.SetSiblingIndex(root.ChildCount() + step); }
  static void BringToLayer(Node& ui, int layer) { ui.SetSiblingIndex(layer); }
  static void SendToBack(Node& ui) { ui.SetSiblingIndex(0); }

  /// Asked at the first show of a screen: whether the game is configured for its other look.
  static inline bool (*IsReskinned)() = nullptr;

  Ref<Node> uiRoot, uiRootRect, screenRoot, dialogRoot;
  Ref<Camera> uiCamera;
  Ref<Image> background;
  Ref<Node> backgroundEffect, touchEffect;
  /// The decorations of the two looks.
  Ref<Node> normal, ab;
  /// Lies directly beneath the top dialog.
  Ref<Node> cover;
  /// These take every touch while something loads or moves.
  Ref<Node> screenLoading, dialogLoading, LoadingOverlay;

  /// It stays current when hidden.
  Ref<UIHostScreen> CurrentScreen;
  /// For callers to keep; the manager neither sets nor reads it.
  std::string CurrentEngineScene;
  bool IsInDialogTransition = false;
  bool IsLoadingDialog = false;
  bool IsInScreenTransition = false;
  bool IsLoadingScreen = false;
  bool IsLoadingEngineScene = false;

 private:
  template <class T>
  static std::string NameOf() {
    static_assert(std::is_base_of_v<UIHostBase, T>);
    return TypeName(typeid(T));
  }
  static std::string FullNameOf(Name uiType);
  /// Activates a node and puts it over its siblings.
  static void Raise(Node& node);

  static void OnShowUI(UIHostBase& ui, const Values& args);
  static void OnShowUIComplete(UIHostBase& ui);
  static void OnHideUI(UIHostBase& ui);
  static void OnHideUIComplete(UIHostBase& ui);

  void Init() override;
  void OnFrame() override;

  // In ui_host.cpp.
  void ChooseLook();
  void BeginScreenShow(UIHostScreen& screen, bool seal, const Values& args);
  void EndScreenTransition();
  void SettleScreenLoading();
  void AskToQuit();

  // In ui_host_dialogs.cpp.
  void BeginDialogShow(UIHostDialog& dialog, UICallback callbacks, const Values& args);
  Ref<UIHostDialog> FindDialog(Name uiType) const;
  Ref<UIHostDialog> NewestDialog() const;
  void PlaceCover();
  /// Takes the cover away once no dialog is open.
  void SettleCover();
  void SettleDialogLoading();

  // In ui_host_motions.cpp.
  void DoAnimShow(UIHostBase& ui);
  void DoAnimHide(UIHostBase& ui);
  void DoAnimHideWithoutTime(UIHostBase& ui);
  void BeginHide(UIHostBase& ui);
  void StopMotion(UIHostBase& ui);
  bool StartCustomHide(UIHostBase& ui);
  void FinishTweenShow(UIHostBase& ui);
  void FinishTweenHide(UIHostBase& ui);
  Routine DelayDequeueDialogShow(UIHostBase& ui);
  Routine DelayDequeueDialogHide(UIHostBase& ui);
  Routine DelayDequeueDialogIdle(UIHostBase& ui);

  // In ui_host_loading.cpp.
  /// A show that waits for its template.
  struct PendingShow {
    std::string uiType;
    bool seal = false;
    UICallback callbacks;
    Values args;
  };

  bool IsDialogClass(Name uiType) const;
  /// Calls back with the instance, or with none after an error line.
  void LoadUI(Name uiType, bool isDialog, Callback<UIHostBase*> onLoaded);
  UIHostBase* Instantiate(Name uiType, const Ref<Node>& original);
  /// A show's template has come, as `loaded`: the show goes on, and so do the requests that waited for it.
  void PreprocessUI(UIHostBase* loaded, const PendingShow& show, bool isDialog);
  /// `Preload`'s template has come: the instance waits hidden.
  static void PreprocessPreload(UIHostBase* ui);
  /// A cached instance is prepared and put away.
  static void PreloadUI(UIHostBase* ui);
  void Cache(Name uiType, bool isDialog);
  /// A scene has loaded behind the indicator.
  void OnLoadEngineSceneComplete(const std::string& screen, const Values& args);
  Routine LoadSceneBehindCover(std::string name, std::string screen, Values args);
  Routine WaitForTransitionComplete(std::string screen, Values args);

  UIHostConfig config;
  /// Every screen and dialog made so far, by class.
  std::map<std::string, Ref<UIHostScreen>> screenDict;
  std::map<std::string, Ref<UIHostDialog>> dialogDict;
  std::map<std::string, std::string> templateURLCache;
  /// The back stack, oldest first.
  std::vector<Ref<UIHostScreen>> screenQueue;
  /// The open dialogs, oldest first.
  std::vector<std::string> activeDialog;
  std::deque<UIDialogQueueData> dialogQueue;
  Ref<UIHostBase> movingDialog;
  Ref<UIActivity> uiLoading;
  bool firstShowScreen = false;
  bool isKeyDown = false;
};

}  // namespace tessaly::ui
