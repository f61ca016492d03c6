// The chat panel of a room (template "Rooms/ChatPanel"). The screen that holds it feeds it the bus's `Evt_Room_Chat`.
#pragma once

#include <deque>

#include "platform/animation/animator.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "rooms/chat/chat_content_item.h"

namespace tessaly::rooms {

class ChatCharController : public Component {
 public:
  static void Reflect(Type<ChatCharController>& type);

  /// Sends the typed text. It shows when the server passes it to the room, like anyone else's.
  void SubmitChat();
  /// Opens the box, or closes it.
  void OnShowChat();

  void AddChatItemToBox(const M_S_Chat_Room* ms);
  void ClearChat();
  /// To the newest line.
  void ResetScroll();

  // There is no emoji grid yet, and nothing waits for the box's motion.
  void InitEmojiToChat(const std::string& /*emojiName*/) {}
  void ShowEmojiGrid() {}
  void OnCompletedTweenEmojiGrid() {}
  void OnCompletedTweenChatBoxShow() {}

 private:
  void OnEnabled() override { OnActivated(); }
  void OnDisabled() override { OnDeactivated(); }
  void OnActivated() { ClearChat(); }
  /// Closes the box.
  void OnDeactivated();

  Ref<Node> parent;
  Ref<InputField> inputText;
  Ref<Node> templateChat;
  Ref<Animator> tweenBoderChat;  ///< With the clips "Open" and "Close".
  Ref<Node> blogForChatShow;     ///< Shown while the box is open.
  Ref<ScrollView> scroll;
  int limmitHistoryChat = 100;

  bool onShowChatBox = false;
  std::deque<Ref<ChatContentItem>> cacheChatBox;  ///< Oldest first.
};

}  // namespace tessaly::rooms
