// The dialog that lists today's quests.
#pragma once

#include "core/bus/message_bus.h"
#include "progression/quests/quest_rows.h"
#include "ui/binding/observable_list.h"
#include "ui/host/ui_host_base.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::progression {

/// Looks for a headset every two seconds, reports it half a second after finding one, and ends with `onReported`.
Routine WatchForHeadset(Callback<> onReported);

class UIDailyQuestPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIDailyQuestPopup>& type);

  void OnShow(const Values& args) override;
  void OnHide() override;
  void ClosePopup();

 private:
  void InitQuestData();
  void OnClaim(const core::Message&) { FillQuestItemModel(true); }
  /// Builds the rows anew, or with `refreshList` updates them in their places, unless the day has changed under them.
  void FillQuestItemModel(bool refreshList);
  bool IsEmpty() const { return questItems.IsEmpty(); }

  ui::ObservableList<QuestRowModel> questItems;
  Ref<ui::ObservableSuperListBinder> listBinder;
  RoutineHandle headsetWatch;
};

}  // namespace tessaly::progression
