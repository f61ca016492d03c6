/*
 * Sends what the player types and keeps a bounded list of bubbles, cloned from a template under
 * one parent. Submitting adds no bubble: a line shows once AddChatItemToBox is given its event.
 * One flag holds whether the box is open, and the list is emptied whenever the component is
 * enabled.
 */
#include "rooms/chat/chat_char_controller.h"

#include "platform/canvas/layout/layout.h"
#include "rooms/nx_network_manager.h"

namespace tessaly::rooms {

REGISTER_CLASS(ChatCharController);

void ChatCharController::Reflect(Type<ChatCharController>& type) {
  using Self = ChatCharController;
  type.Field("parent", &Self::parent)
      .Field("inputText", &Self::inputText)
      .Field("templateChat", &Self::templateChat)
      .Field("tweenBoderChat", &Self::tweenBoderChat)
      .Field("blogForChatShow", &Self::blogForChatShow)
      .Field("scroll", &Self::scroll)
      .Field("limmitHistoryChat", &Self::limmitHistoryChat)
      .Method("SubmitChat", &Self::SubmitChat)
      .Method("OnShowChat", &Self::OnShowChat)
      .Method("ResetScroll", &Self::ResetScroll);
}

void ChatCharController::SubmitChat() {
  const std::string text = inputText->Text();
  if (text.empty()) return;
  inputText->SetText("");
  NxNetworkManager::SendRequestToServer(RequestChatRoom(text), ClassOf<ResponseChatRoom>());
}

void ChatCharController::OnShowChat() {
  onShowChatBox = !onShowChatBox;
  blogForChatShow->SetActive(onShowChatBox);
  tweenBoderChat->Play(onShowChatBox ? "Open" : "Close");
}

void ChatCharController::OnDeactivated() {
  // OnShowChat is a toggle, so without this test disabling the panel would open a closed box.
  if (onShowChatBox) OnShowChat();
}

void ChatCharController::AddChatItemToBox(const M_S_Chat_Room* ms) {
  // The oldest makes room first, even for a line that then turns out to have nothing to show.
  // Kept against a crash: a limit of 0 or less would drop the oldest of an empty list.
  if (!cacheChatBox.empty() && std::ssize(cacheChatBox) >= limmitHistoryChat) {
    cacheChatBox.front()->GetNode().Destroy();
    cacheChatBox.pop_front();
  }
  if (!ms || ms->content.empty()) return;
  const Ref<Node> bubble = templateChat->Clone(parent);
  bubble->place.scale = Vec2(1);
  cacheChatBox.emplace_back(bubble->Get<ChatContentItem>())->AddChat(*ms);
}

void ChatCharController::ClearChat() {
  // The exchange empties the list before the first node is destroyed, so the list never holds a
  // destroyed bubble.
  for (const Ref<ChatContentItem>& bubble : std::exchange(cacheChatBox, {})) bubble->GetNode().Destroy();
}

void ChatCharController::ResetScroll() {
  // The layout comes first, so that the positions apply to a content size that includes the newest
  // bubbles.
  RebuildLayout(*parent);
  scroll->SetHorizontalPosition(0);
  scroll->SetVerticalPosition(0);
}

}  // namespace tessaly::rooms
