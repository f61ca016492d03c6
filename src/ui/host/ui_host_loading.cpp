// How the manager makes and drops the instances of screens and dialogs, and loads scenes.
#include "platform/host/screen.h"
#include "ui/base/ui_log.h"
#include "ui/host/ui_host.h"
#include "ui/loading/resource_factory.h"

namespace tessaly::ui {
namespace {

constexpr std::string_view RESOURCES_FOLDER = "Resources/";

}  // namespace

// The class's own `kUIDescriptor` attribute wins over the configured folder. The cache is keyed by
// class alone, so the `isDialog` of the first lookup decides for later ones.
std::string UIHost::GetUITemplatePath(Name uiType, bool isDialog) {
  if (const auto known = templateURLCache.find(uiType); known != templateURLCache.end()) return known->second;
  const Class* type = Class::Find(uiType);
  if (const Value url = type ? type->Attribute(kUIDescriptor) : Value(); !url.IsNone()) {
    return templateURLCache[uiType] = url.ToText();
  }
  const std::string& folder = isDialog ? config.dialogTemplateFolder : config.screenTemplateFolder;
  const size_t root = folder.rfind(RESOURCES_FOLDER);
  // Keeps what follows the last "Resources/": "Assets/Resources/Dialogs/" becomes "Dialogs/". A
  // folder without that part is taken whole.
  return templateURLCache[uiType] = root == folder.npos ? folder : folder.substr(root + RESOURCES_FOLDER.size());
}

bool UIHost::IsDialogClass(Name uiType) const {
  const Class* type = Class::Find(uiType);
  return FindDialog(uiType) || (type && type->IsA(ClassOf<UIHostDialog>()));
}

Ref<UIHostDialog> UIHost::FindDialog(Name uiType) const {
  const auto found = dialogDict.find(uiType);
  return found == dialogDict.end() ? nullptr : found->second;
}

Ref<UIHostBase> UIHost::GetHandler(Name uiType) const {
  if (const Ref<UIHostDialog> dialog = FindDialog(uiType)) return dialog;
  const auto found = screenDict.find(uiType);
  return found == screenDict.end() ? nullptr : found->second;
}

// When `build` gets no node, `onLoaded` is still called, with null, which lets `PreprocessUI`
// clear its loading flag.
void UIHost::LoadUI(Name uiType, bool isDialog, Callback<UIHostBase*> onLoaded) {
  const auto build = [this, uiType, onLoaded](Ref<Node> original) { onLoaded(Instantiate(uiType, original)); };
  ResourceFactory::LoadAsync<Node>(JoinPath(GetUITemplatePath(uiType, isDialog), uiType), {this, build});
}

UIHostBase* UIHost::Instantiate(Name uiType, const Ref<Node>& original) {
  // Another request may have made it while this one loaded.
  if (const Ref<UIHostBase> made = GetHandler(uiType)) return made.Get();
  const Ref<UIHostBase> prototype = original ? original->Get<UIHostBase>() : nullptr;
  if (!prototype) {
    UILog::LogFormatWarning("UI Error: cannot find {0}, make sure you have put UI template in Resources folder!",
                            uiType);
    return nullptr;
  }

  // The prototype's own kind picks the parent here and the map below, not the `isDialog` that the
  // caller passed for the path.
  const Ref<UIHostBase> ui = Clone(prototype, prototype->IsDialog() ? dialogRoot : screenRoot);
  ui->uiType = uiType;
  ui->GetNode().SetName(uiType);
  ui->GetNode().place.scale = Vec2(1);
  ui->UpdateAlpha(0);
  // A scripted show that does not fade would otherwise stay unseen.
  if (ui->motionShow == UIMotion::CUSTOM_SCRIPT_ANIMATION && !original->Get<CanvasGroup>()) ui->UpdateAlpha(1);
  // Input stays off until a show ends: `FinishTweenShow` and `DelayDequeueDialogShow` unlock it.
  ui->LockInput();
  if (ui->IsDialog()) dialogDict[uiType] = ui.As<UIHostDialog>();
  if (!ui->IsDialog()) screenDict[uiType] = ui.As<UIHostScreen>();
  return ui.Get();
}

// Resumes a show once its template has loaded. The flag must fall first, since `ShowDialog` queues
// whatever comes while `IsLoadingDialog` is set. The repeated call then finds the instance in its
// map and goes on to the motion. After a failed load only the last step runs, so the requests
// behind it still get their turn.
void UIHost::PreprocessUI(UIHostBase* loaded, const PendingShow& show, bool isDialog) {
  (isDialog ? IsLoadingDialog : IsLoadingScreen) = false;
  if (loaded && loaded->IsDialog()) ShowDialog(show.uiType, show.callbacks, show.args);
  if (loaded && !loaded->IsDialog()) ShowScreen(show.uiType, show.seal, show.args);
  isDialog ? DequeueDialog() : SettleScreenLoading();
}

void UIHost::Preload(Name uiType) {
  if (GetHandler(uiType)) return;
  LoadUI(uiType, IsDialogClass(uiType), {this, &UIHost::PreprocessPreload});
}

void UIHost::PreprocessPreload(UIHostBase* ui) {
  // One that a show has taken meanwhile is left alone.
  if (!ui || ui->State() == UIState::BUSY || ui->IsActive()) return;
  ui->UpdateAlpha(0);
  // A new instance starts as `SHOW`, and `HideAllDialog` would count it among the dialogs to hide.
  // As `HIDE` it is passed over there, and `HideDialog` returns at once.
  ui->ForceState(UIState::HIDE);
}

void UIHost::Cache(Name uiType, bool isDialog) {
  // For an instance that exists already, `PreloadData` runs again with each call.
  if (const Ref<UIHostBase> ui = GetHandler(uiType)) return PreloadUI(ui.Get());
  LoadUI(uiType, isDialog, {this, &UIHost::PreloadUI});
}

void UIHost::PreloadUI(UIHostBase* ui) {
  if (!ui) return;
  ui->PreloadData();
  ui->GetNode().SetActive(false);
}

void UIHost::DestroyUI(Name uiType) {
  const Ref<UIHostBase> ui = GetHandler(uiType);
  if (!ui) return;
  const bool wasMovingDialog = movingDialog == ui;
  // Kept against a stuck screen: an open dialog's class would stay on the stack and the cover above the screen, taking
  // its taps; a moving one would hold every later dialog request, and the input hold, for ever.
  if (std::erase(activeDialog, uiType)) {
    // `PlaceCover` moves the cover beneath the dialog that is now on top but does nothing for an
    // empty stack; `SettleCover` handles that case by switching the cover off.
    PlaceCover();
    SettleCover();
  }
  // Both maps forget the instance before its node goes, so that `GetHandler` cannot return it and
  // a later show loads a new one.
  dialogDict.erase(uiType);
  screenDict.erase(uiType);
  ui->GetNode().Destroy();
  if (!wasMovingDialog) return;
  IsInDialogTransition = false;
  DequeueDialog();
}

void UIHost::LoadEngineScene(Name name, Name screen, bool showLoading, const Values& args) {
  Raise(*dialogLoading);
  if (!showLoading) return void(StartRoutine(LoadSceneBehindCover(name, screen, args)));
  // Runs after this call has returned, so it holds its own copy of the screen's name.
  const auto complete = [this, screen = std::string(screen), args] { OnLoadEngineSceneComplete(screen, args); };
  Loading()->Show(Scene::Load(name), {.showCover = false}, {this, complete});
}

void UIHost::OnLoadEngineSceneComplete(const std::string& screen, const Values& args) {
  SettleDialogLoading();
  StartRoutine(WaitForTransitionComplete(screen, args));
}

// The parameters are values because the routine outlives its caller's arguments at the first
// `co_await`.
Routine UIHost::LoadSceneBehindCover(std::string name, std::string screen, Values args) {
  IsLoadingEngineScene = true;
  const SceneLoad load = Scene::Load(name);
  co_await load;
  // The flag is still set here, so a dialog that a hide hook asks for is dropped by `ShowDialog`.
  // It must be cleared before `DequeueDialog`, whose loop does not run while it is set.
  HideAllDialog();
  IsLoadingEngineScene = false;
  DequeueDialog();
  co_await WaitForTransitionComplete(screen, args);
}

// Looks once a frame until the current screen is in `HIDE`; `BUSY` still counts as waiting.
// Without a current screen the new one is shown at once, and an empty name shows nothing.
Routine UIHost::WaitForTransitionComplete(std::string screen, Values args) {
  if (screen.empty()) co_return;
  while (CurrentScreen && CurrentScreen->State() != UIState::HIDE) co_await NextFrame();
  ShowScreen(screen, args);
}

// The indicator is cloned under the manager's node on first use and kept in `uiLoading` for later
// calls.
Ref<UIActivity> UIHost::Loading() {
  UIHost& host = *Instance();
  if (!host.uiLoading) {
    host.uiLoading = ResourceFactory::Load<Node>(ACTIVITY_INDICATOR_NAME)->Clone(&host.GetNode())->Get<UIActivity>();
  }
  return host.uiLoading;
}

void UIHost::SetNativeLoading(bool isLoading) { Engine::Use<Screen>().busy = isLoading; }

}  // namespace tessaly::ui
