// One bubble of the room chat: the player's own line on one side, or another's on the other with name and picture.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "rooms/protocol/server_events.h"

namespace tessaly::rooms {

class ChatContentItem : public Component {
 public:
  static void Reflect(Type<ChatContentItem>& type);

  void AddChat(const M_S_Chat_Room& res);
  /// Fits the label to its text, the background to the label, and the bubble's height to the background.
  void SetLayOut(Label& label, Image& background);

  void DownLoadAvatar(const std::string& id);
  void OnLoadComplete(const std::shared_ptr<Sprite>& picture);

  /// Lay out the own and the other side from the texts that they hold.
  void Test() { LayOut(kOwn); }
  void Test1() { LayOut(kOther); }

  float maxWidth = 550;
  /// The room between the text and each side of its background. Another player's bubble takes x without its sign.
  Vec2 posTextChat{-17, 0};

 private:
  /// The places in the three lists.
  enum Side { kOwn, kOther };

  void LayOut(Side side);

  std::vector<Ref<Node>> whoObj;
  std::vector<Ref<Label>> contentChat;
  std::vector<Ref<Image>> contentChatBoder;
  Ref<Image> avatar;
  Ref<Label> userChatName;
  Ref<Node> mineRect;
};

}  // namespace tessaly::rooms
