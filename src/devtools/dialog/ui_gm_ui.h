// The GM dialog: a menu and four panels over the whole screen. It is none of the dialog manager's; it is built below
// `GameManager::GMUI` when it is first opened, so that players never pay for it.
#pragma once

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/label.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "ui/binding/view_model.h"

namespace tessaly::devtools {

class GMLogCapture;

class UIGMUI : public ui::ViewModelBehaviour {
 public:
  enum class Layout { SelectLayout, AbTestLayout, GameplayDataLayout, SystemLayout, LumoLayout };

  static void Reflect(Type<UIGMUI>& type);

  /// Builds the dialog if need be, and shows it. Throws in a scene without `GMUI`.
  static void Open();

  /// Always begins at the menu.
  void OnShow();
  void OnHide() { SetVisible(false); }

  Layout CurrentLayout() const { return currentLayout; }
  void SetCurrentLayout(Layout layout);

 private:
  void OnCreated() override;
  void OnEnabled() override { OnActivated(); }
  void OnActivated() { OnHide(); }

  template <Layout kLayout>
  void Choose() {
    currentLayout = kLayout;
    CheckLayout();
  }
  void CheckLayout();
  void SetVisible(bool visible);

  GMLogCapture& Capture() const;
  Ref<ListItem> OnUpdate(int index);
  void ClearDataSystem();

  Ref<Node> LayoutSelect, LayoutAbTest, LayoutGameplayData, LayoutSystem, LayoutLumo;
  Ref<CanvasGroup> Root;
  Ref<RecyclingList> view;
  Ref<Label> txtServer, txtCDN, txtDownloader;
  Layout currentLayout = Layout::SelectLayout;
};

}  // namespace tessaly::devtools
