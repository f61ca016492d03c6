// Diamonds for watching a video, a few times a day: the cell among the songs and the button of the top bar.
#pragma once

#include "platform/canvas/label.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

struct ItemFreeModel : ui::ObservableModel {
  static void Reflect(Type<ItemFreeModel>& type);

  int RewardDiamond = 0;
};

/// Pays what its model says.
class ItemFreeModule : public ui::UIHostModule<ItemFreeModel> {
 public:
  static void Reflect(Type<ItemFreeModule>& type);

  void onChange(const ItemFreeModel& model) { DataInstance()->Set(DataInstance()->RewardDiamond, model.RewardDiamond); }
  void OnClickFreeDiamonds();
  void OnClickSaga();
};

/// Pays what the configuration said when it was made.
class FreeDiamondsItem : public Component {
 public:
  static void Reflect(Type<FreeDiamondsItem>& type);

  void OnClickFreeDiamonds();
  void OnClickFreeDiamondsTopBar();

  int FreeDiamond = 5;

 private:
  void OnCreated() override;

  Ref<Label> descTxt;
  /// By default that of its own node.
  Ref<ItemFreeModule> itemFreeModule;
};

}  // namespace tessaly::home
