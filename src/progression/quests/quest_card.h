// The card in the home catalog that shows the current quest.
#pragma once

#include "core/bus/message_bus.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::progression {

/// The card's place in the catalog's list. The card itself reads the quests.
struct QuestItemModel : ui::ObservableModel {};
class QuestItemModule : public ui::UIHostModule<QuestItemModel> {};

class AchivementInHomeItemPane : public Component {
 public:
  static void Reflect(Type<AchivementInHomeItemPane>& type);

  void ResetQuest();
  void ShowPopUpQuest();

 private:
  // The card outlives the scene's bus, so it subscribes each time that it comes back.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnClaimed(const core::Message&) { ResetQuest(); }
  void OnLocalize(const core::Message&) { ResetQuest(); }

  Ref<Label> lbTitle, lbEXP, lbRuby, lbProgress;
  Ref<Image> fillImg;
  /// The badge that counts the quests to claim.
  Ref<Node> notifi;
  Ref<Label> numNotifiCanClaim;
  RoutineHandle headsetWatch;
};

}  // namespace tessaly::progression
