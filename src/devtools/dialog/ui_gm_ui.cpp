/*
 * Builds the developer dialog on first use, switches between its menu and panels, and feeds the
 * log list. The dialog must stand below the node with the log capture, because it finds the
 * capture through its parents. Captured lines reach the list through the `Changed` event, and the
 * list calls back for each row it wants to show.
 */
#include "devtools/dialog/ui_gm_ui.h"

#include "content_sdk/lumo_sdk.h"
#include "devtools/dialog/log_list.h"
#include "platform/scene/templates.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::devtools {

REGISTER_CLASS(UIGMUI);

void UIGMUI::Reflect(Type<UIGMUI>& type) {
  using enum Layout;
  type.Base<ViewModelBehaviour>()
      .Field("LayoutSelect", &UIGMUI::LayoutSelect)
      .Field("LayoutAbTest", &UIGMUI::LayoutAbTest)
      .Field("LayoutGameplayData", &UIGMUI::LayoutGameplayData)
      .Field("LayoutSystem", &UIGMUI::LayoutSystem)
      .Field("LayoutLumo", &UIGMUI::LayoutLumo)
      .Field("Root", &UIGMUI::Root)
      .Field("view", &UIGMUI::view)
      .Field("txtServer", &UIGMUI::txtServer)
      .Field("txtCDN", &UIGMUI::txtCDN)
      .Field("txtDownloader", &UIGMUI::txtDownloader)
      .Method("OnBackSelect", &UIGMUI::Choose<SelectLayout>)
      .Method("OnClickAbTest", &UIGMUI::Choose<AbTestLayout>)
      .Method("OnClickGamePlay", &UIGMUI::Choose<GameplayDataLayout>)
      .Method("OnClickSystem", &UIGMUI::Choose<SystemLayout>)
      .Method("OnClick_LumoServer", &UIGMUI::Choose<LumoLayout>)
      .Method("OnHide", &UIGMUI::OnHide)
      .Method("ClearDataSystem", &UIGMUI::ClearDataSystem);
}

void UIGMUI::Open() {
  const Ref<Node> holder = state::GameManager::Instance()->GMUI;
  if (!holder) throw Error("This scene has no GM dialog");
  // Start-up leaves it inactive unless `ForceGM` is on.
  holder->SetActive(true);
  // Later openings find the dialog already there and reuse it.
  if (!holder->GetInChildren<UIGMUI>()) Templates::Instantiate("Devtools/GMDialog", holder);
  // Comes last, because activation hides the dialog and would undo an earlier show.
  holder->GetInChildren<UIGMUI>()->OnShow();
}

void UIGMUI::OnCreated() {
  // The list starts with the lines that were captured before the dialog existed.
  view->Init(int(Capture().RowCount()), this, [this](int index) { return OnUpdate(index); });
  Capture().Changed.Add(this, [this](bool shifted) {
    const int count = int(Capture().RowCount());
    // The shown views stay as they are unless asked again, and after a shift they would show the wrong rows.
    shifted ? view->Reload(count) : view->SetItemCount(count);
  });
}

void UIGMUI::OnShow() {
  SetVisible(true);
  // `SetCurrentLayout` would not do here: on the first opening the menu is already the current
  // layout, so it would skip setting the panels.
  Choose<Layout::SelectLayout>();
  txtServer->SetText("Server: " + Preferences::GetString(state::PlayerPrefsName::LUMO_SERVER));
  txtCDN->SetText("CDN: " + SecureStore::GetString(content_sdk::SecureKey::MEDIA_BASE_URL));
  txtDownloader->SetText(content_sdk::LumoSDK::Instance()->IsUseEngineDownloader() ? "EngineDownloader" : "WebClient");
}

void UIGMUI::SetVisible(bool visible) {
  // Hiding leaves the node active and only makes it transparent and deaf to input, so the list
  // goes on following the log.
  Root->alpha = visible ? 1 : 0;
  Root->interactable = Root->blocksInput = visible;
}

void UIGMUI::SetCurrentLayout(Layout layout) {
  if (std::exchange(currentLayout, layout) != layout) CheckLayout();
}

void UIGMUI::CheckLayout() {
  int layout = 0;
  // The panels must stand in the order of `Layout`: `SystemLayout` is 3, so the fourth is switched
  // on and the others off.
  for (const Ref<Node>& panel : {LayoutSelect, LayoutAbTest, LayoutGameplayData, LayoutSystem, LayoutLumo}) {
    panel->SetActive(Layout(layout++) == currentLayout);
  }
}

GMLogCapture& UIGMUI::Capture() const { return *GetNode().GetInParents<GMLogCapture>(); }

Ref<ListItem> UIGMUI::OnUpdate(int index) {
  // An index outside the captured lines gets an empty reference instead of a row.
  if (index < 0 || index >= int(Capture().RowCount())) return {};
  const Ref<ListItem> item = view->NewItem("LogRow");
  item->Get<ListItemUI>()->SetDisp(Capture().Row(size_t(index)));
  return item;
}

// The list needs no call of its own, as `Clear` raises `Changed`.
void UIGMUI::ClearDataSystem() { Capture().Clear(); }

}  // namespace tessaly::devtools
