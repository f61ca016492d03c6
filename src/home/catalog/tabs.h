// The two faces of a catalog tab: its button in the strip, and its header row in the list.
#pragma once

#include "platform/canvas/controls/toggle.h"
#include "platform/canvas/label.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

class TabTemplateHandler : public Component {
 public:
  static void Reflect(Type<TabTemplateHandler>& type);

  void SetName(std::string_view title, Callback<bool> onToggled);
  void ChangeName(std::string_view title);
  /// The strip has no look for a tab with news in it.
  void SetNewMark(bool) {}
  void SetJumpIndex(int index) { jumpIndex = index; }

  Ref<Toggle> toggle;
  int jumpIndex = 0;

 private:
  Ref<Label> Name, NameOff;
};

struct TabSongModel : ui::ObservableModel {
  static void Reflect(Type<TabSongModel>& type);

  std::string Title;
  int IDTitle = 0;
};

class TabSongModule : public ui::UIHostModule<TabSongModel> {};

}  // namespace tessaly::home
