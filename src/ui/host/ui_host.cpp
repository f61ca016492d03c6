/*
 * Takes screens from a request to their show motion, keeps the back stack, and answers the Back
 * key. `ShowScreen` goes straight to `BeginScreenShow` when the instance exists, and otherwise
 * loads the template first. `OnPreloadCompleted` then starts the motion and swaps the current
 * screen. The loading cover stays up as long as either `IsLoadingScreen` or `IsInScreenTransition`
 * is set, so whatever clears one of them must also settle the cover. Listeners are reached through
 * `UIEventDispatcher`.
 */
#include "ui/host/ui_host.h"

#include "core/localization/localization_manager.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/host/input.h"
#include "platform/services/sign_in/provider_dialog.h"
#include "ui/base/ui_event_controller.h"
#include "ui/base/ui_log.h"

namespace tessaly::ui {
namespace {

// Text ids for `LocalizationManager::GetTextByID`.
constexpr int kQuitTitle = 2701, kQuitMessage = 2702, kQuitYes = 2703, kQuitNo = 2704;

}  // namespace

REGISTER_CLASS(UIHost);

void UIHostConfig::Reflect(Type<UIHostConfig>& type) {
  type.Field("dialogTemplateFolder", &UIHostConfig::dialogTemplateFolder)
      .Field("screenTemplateFolder", &UIHostConfig::screenTemplateFolder)
      .Field("backgroundRootFolder", &UIHostConfig::backgroundRootFolder)
      .Field("animRootFolder", &UIHostConfig::animRootFolder);
}

void UIHost::Reflect(Type<UIHost>& type) {
  type.Field("uiRoot", &UIHost::uiRoot)
      .Field("screenRoot", &UIHost::screenRoot)
      .Field("dialogRoot", &UIHost::dialogRoot)
      .Field("background", &UIHost::background)
      .Field("cover", &UIHost::cover)
      .Field("screenLoading", &UIHost::screenLoading)
      .Field("dialogLoading", &UIHost::dialogLoading)
      .Field("uiRootRect", &UIHost::uiRootRect)
      .Field("uiCamera", &UIHost::uiCamera)
      .Field("touchEffect", &UIHost::touchEffect)
      .Field("backgroundEffect", &UIHost::backgroundEffect)
      .Field("LoadingOverlay", &UIHost::LoadingOverlay)
      .Field("normal", &UIHost::normal)
      .Field("ab", &UIHost::ab);
}

void UIHost::Init() {
  uiLoading = GetNode().GetInChildren<UIActivity>();
  config = FromJson<UIHostConfig>(Resources::Read("UIHostConfig").value_or("{}"));
  for (const Ref<UIHostScreen>& screen : GetNode().GetAllInChildren<UIHostScreen>()) {
    // Screens already under the node count as made. The last one visited becomes current, and of
    // two with the same type the first stays registered.
    CurrentScreen = screenDict.try_emplace(screen->UIType(), screen).first->second;
  }
}

std::string UIHost::FullNameOf(Name uiType) {
  const Class* type = Class::Find(uiType);
  return type ? type->FullName() : uiType;
}

void UIHost::Raise(Node& node) {
  node.SetActive(true);
  node.BringToFront();
}

void UIHost::ShowScreen(Name uiType, bool seal, const Values& args) {
  Log::Info("ShowScreen: {} ::IsLoadingEngineScene:  {}", FullNameOf(uiType), BoolText(IsLoadingEngineScene));
  if (IsLoadingEngineScene) return;
  // Kept against a plainly wrong result: a dialog would be looked for among the screens' templates, never found, and
  // its class would keep that folder for the run, so that its later `ShowDialog` would find nothing either.
  if (IsDialogClass(uiType)) return ShowDialog(uiType, args);
  // The look is chosen once, at the first screen request that gets this far.
  if (!std::exchange(firstShowScreen, true)) ChooseLook();
  Raise(*screenLoading);

  const Ref<UIHostScreen> screen = GetHandler(uiType).As<UIHostScreen>();
  // Kept against a stuck screen: a dropped show must not leave the loading cover over the screens, since a screen
  // that is hiding ends no show that would take it away.
  if (screen) return screen->State() == UIState::BUSY ? SettleScreenLoading() : BeginScreenShow(*screen, seal, args);

  // Until `BeginScreenShow` clears it, this flag holds the loading cover up and makes the Back key
  // do nothing on a screen.
  IsLoadingScreen = true;
  // The name and arguments came in by reference and may be gone when the template arrives, so the
  // waiting show keeps its own.
  const PendingShow show{.uiType = uiType, .seal = seal, .args = args};
  LoadUI(uiType, false, {this, [this, show](UIHostBase* loaded) { PreprocessUI(loaded, show, false); }});
}

void UIHost::ChooseLook() {
  // Without a hook the normal look is used.
  const bool reskinned = IsReskinned && IsReskinned();
  if (reskinned) SetScreenBackground(Sprite::Load("Background/bg_new_hud"));
  normal->SetActive(!reskinned);
  ab->SetActive(reskinned);
}

void UIHost::SetScreenBackground(const std::shared_ptr<Sprite>& texture) {
  // Null leaves the present picture in place.
  if (!texture) return;
  background->sprite = texture;
  background->gradientEnabled = false;
}

void UIHost::BeginScreenShow(UIHostScreen& screen, bool seal, const Values& args) {
  IsInScreenTransition = true;
  IsLoadingScreen = false;
  screen.GetNode().SetActive(true);
  if (screen.useBackground) background->GetNode().SetActive(true);
  backgroundEffect->SetActive(screen.useBackgroundEffect);
  touchEffect->SetActive(screen.useTouchEffect);

  Guarded(screen.UIType() + "::OnShow", [&] { screen.OnShow(args); });
  // `OnShow` may destroy its own screen. No motion will follow then, so the transition has to end
  // here.
  if (!screen.IsAlive()) return EndScreenTransition();
  screen.GetNode().BringToFront();
  // The cover goes back on top after the screen was raised, or touches would reach the screen
  // during its motion.
  screenLoading->BringToFront();
  OnShowUI(screen, args);
  // A screen with `IsPreload` set does not move or become current yet; that waits for a later call
  // of `OnPreloadCompleted`.
  if (!screen.IsPreload) OnPreloadCompleted(screen);

  // Clearing comes before the push, so that the new screen stays on the stack: A, B becomes just
  // C, where it would otherwise be A, B, C.
  if (screen.IsClearMainScreenQueue()) screenQueue.clear();
  if (!seal) screenQueue.push_back(&screen);
}

void UIHost::OnPreloadCompleted(UIHostBase& ui) {
  DoAnimShow(ui);
  if (ui.IsDialog()) return;
  // The old screen has to be hidden before the next line replaces the reference to it. One that is
  // hidden or still moving is left alone.
  if (CurrentScreen && CurrentScreen->State() == UIState::SHOW) CurrentScreen->HideMe();
  CurrentScreen = dynamic_cast<UIHostScreen*>(&ui);
}

void UIHost::EndScreenTransition() {
  IsInScreenTransition = false;
  SettleScreenLoading();
}

void UIHost::SettleScreenLoading() {
  // Both flags count, because one screen can be loading while another is still moving.
  if (!IsInScreenTransition && !IsLoadingScreen) screenLoading->SetActive(false);
}

void UIHost::HideScreen(Name uiType) {
  const Ref<UIHostScreen> screen = GetHandler(uiType).As<UIHostScreen>();
  if (!screen) return UILog::LogFormatWarning("There are no UI of {0} has been show!", uiType);
  // A show that this cuts short never reaches its own end.
  if (screen == CurrentScreen && screen->State() == UIState::BUSY) EndScreenTransition();
  BeginHide(*screen);
  // The reference is tested again, since the screen may be gone after `BeginHide`.
  if (screen) DoAnimHide(*screen);
}

void UIHost::BackScreen(const Values& args) {
  // Destroyed screens read as null here; they must go before the size is taken and the last but
  // one is picked.
  std::erase(screenQueue, nullptr);
  if (screenQueue.size() < 2)
    return UILog::LogWarning("UI Error: There are no scene has been loaded before this scene!");
  const Ref<UIHostScreen> previous = screenQueue.end()[-2];
  // Listeners get the screen being left, which may be null, and the one to return to.
  UIEventDispatcher::TriggerEvent<UIHostBase*, UIHostBase&, const Values&>(UIHostEvents::OnBack, CurrentScreen.Get(),
                                                                           *previous, args);
  // A listener may have cleared the stack, hence the test. From A, B, C the pop leaves A, B, and B
  // is then shown sealed so that it is not pushed a second time.
  if (!screenQueue.empty()) screenQueue.pop_back();
  ShowScreen(previous->UIType(), true, args);
}

void UIHost::OnFrame() {
  // `isKeyDown` lets one press through and ignores further ones until the key is released.
  const bool pressed = Input::WasPressed(Key::Back) && !std::exchange(isKeyDown, true);
  // The release is noted before the early return, so that a press made while the provider dialog
  // is open does not block the next one.
  if (Input::WasReleased(Key::Back)) isKeyDown = false;
  if (!pressed || ProviderDialog::IsOpen()) return;
  const Ref<UIHostBase> dialog = NewestDialog();
  BackFunction(dialog ? dialog.Get() : CurrentScreen.Get());
}

void UIHost::BackFunction(UIHostBase* uiBase) {
  if (!uiBase || IsLoadingEngineScene || !uiBase->CanBackFunction()) return;
  if (uiBase->State() != UIState::SHOW || !uiBase->IsActive()) return;
  if (uiBase->IsDialog()) {
    // A dialog uses up the key even when it cannot hide now, so the screen beneath never reacts to
    // the same press.
    if (!IsLoadingDialog && !IsInDialogTransition) uiBase->HideMe();
    return;
  }
  if (IsLoadingScreen || IsInScreenTransition || !uiBase->CanBackFunction()) return;
  std::erase(screenQueue, nullptr);
  // With A, B on the stack this returns to A; with A alone the player is asked whether to quit.
  if (screenQueue.size() >= 2) return BackScreen();
  if (CurrentScreen && CurrentScreen->State() == UIState::SHOW) AskToQuit();
}

void UIHost::AskToQuit() {
  const auto text = core::LocalizationManager::GetTextByID;
  const auto quit = [](const Values&) {
    Log::Error("QUIT GAME !!");
    Engine::Current().RequestQuit();
  };
  const auto stay = [](const Values&) { Log::Error("CANCEL QUIT GAME !!"); };
  ShowPopup(ToUpper(text(kQuitTitle)), text(kQuitMessage), ToUpper(text(kQuitYes)), ToUpper(text(kQuitNo)), quit, stay);
}

void UIHost::RegisterOnBack(BackListener listener) {
  // The types are the same as in the `TriggerEvent` call for this event; change both together.
  UIEventDispatcher::AddEventListener<UIHostBase*, UIHostBase&, const Values&>(UIHostEvents::OnBack, listener);
}

void UIHost::RegisterOnShowUI(ShowListener listener) {
  UIEventDispatcher::AddEventListener<UIHostBase&, const Values&>(UIHostEvents::OnShowUI, listener);
}

void UIHost::RegisterOnShowUIComplete(ShowListener listener) {
  UIEventDispatcher::AddEventListener<UIHostBase&, const Values&>(UIHostEvents::OnShowUIComplete, listener);
}

void UIHost::RegisterOnHideUI(HideListener listener) {
  UIEventDispatcher::AddEventListener<UIHostBase&>(UIHostEvents::OnHideUI, listener);
}

void UIHost::RegisterOnHideUIComplete(HideListener listener) {
  UIEventDispatcher::AddEventListener<UIHostBase&>(UIHostEvents::OnHideUIComplete, listener);
}

void UIHost::RemoveOnShowUIComplete(const ShowListener& listener) {
  UIEventDispatcher::RemoveEventListener<UIHostBase&, const Values&>(UIHostEvents::OnShowUIComplete, listener);
}

void UIHost::RemoveOnHideUIComplete(const HideListener& listener) {
  UIEventDispatcher::RemoveEventListener<UIHostBase&>(UIHostEvents::OnHideUIComplete, listener);
}

void UIHost::OnShowUI(UIHostBase& ui, const Values& args) {
  UIEventDispatcher::TriggerEvent<UIHostBase&, const Values&>(UIHostEvents::OnShowUI, ui, args);
}

void UIHost::OnShowUIComplete(UIHostBase& ui) {
  // The arguments of the show are not kept until its end, so listeners get an empty list here.
  UIEventDispatcher::TriggerEvent<UIHostBase&, const Values&>(UIHostEvents::OnShowUIComplete, ui, Values());
}

void UIHost::OnHideUI(UIHostBase& ui) { UIEventDispatcher::TriggerEvent<UIHostBase&>(UIHostEvents::OnHideUI, ui); }

void UIHost::OnHideUIComplete(UIHostBase& ui) {
  UIEventDispatcher::TriggerEvent<UIHostBase&>(UIHostEvents::OnHideUIComplete, ui);
}

}  // namespace tessaly::ui
