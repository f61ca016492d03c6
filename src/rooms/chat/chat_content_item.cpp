/*
 * Fills one chat bubble from an event and sizes it to its text. Comparing the sender's session id
 * with the client's own decides the side, which serves as the index into the lists of nodes,
 * labels and backgrounds. Only the other side gets a name and a picture, and the picture arrives
 * later through OnLoadComplete.
 */
#include "rooms/chat/chat_content_item.h"

#include <cmath>

#include "platform/base/text.h"
#include "platform/web/url.h"
#include "rooms/nx_network_manager.h"
#include "state/constants/game_constant.h"
#include "ui/loading/image_factory.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::rooms {

REGISTER_CLASS(ChatContentItem);

void ChatContentItem::Reflect(Type<ChatContentItem>& type) {
  using Self = ChatContentItem;
  type.Field("whoObj", &Self::whoObj)
      .Field("avatar", &Self::avatar)
      .Field("userChatName", &Self::userChatName)
      .Field("contentChat", &Self::contentChat)
      .Field("contentChatBoder", &Self::contentChatBoder)
      .Field("mineRect", &Self::mineRect)
      .Field("maxWidth", &Self::maxWidth)
      .Field("posTextChat", &Self::posTextChat)
      .Method("Test", &Self::Test)
      .Method("Test1", &Self::Test1);
}

void ChatContentItem::AddChat(const M_S_Chat_Room& res) {
  const Side side = res.user_chat_sid == NxNetworkManager::Instance()->sid ? kOwn : kOther;
  whoObj.at(kOwn)->SetActive(side == kOwn);
  whoObj.at(kOther)->SetActive(side == kOther);
  if (side == kOther) {
    DownLoadAvatar(res.user_id);
    userChatName->SetText(res.user_name);
  }
  contentChat.at(side)->SetText(res.content);
  LayOut(side);
}

void ChatContentItem::LayOut(Side side) {
  // With the default of -17, the other side's background becomes 34 wider than its text. The field
  // itself changes, and repeating the call leaves it at 17.
  if (side == kOther) posTextChat.x = std::abs(posTextChat.x);
  SetLayOut(*contentChat.at(side), *contentChatBoder.at(side));
}

void ChatContentItem::SetLayOut(Label& label, Image& background) {
  // Rounding up keeps a lost fraction from wrapping the last word, and the cap makes long text
  // wrap: with a maximum of 550, 312.4 gives 313 and 900 gives 550.
  const float width = std::min(std::ceil(label.PreferredWidth()), maxWidth);
  // A narrow text can need more height too: it may hold line breaks.
  using ui::RectTransformExtensions::SetSizeDelta;
  const Vec2 text{width,
                  std::max(ui::RectTransformExtensions::GetHeight(label.GetNode()), label.PreferredHeight(width))};
  const Vec2 bubble = text + 2.f * posTextChat;
  SetSizeDelta(background.GetNode(), bubble);
  SetSizeDelta(label.GetNode(), text);
  ui::RectTransformExtensions::SetHeight(*mineRect, bubble.y);
}

void ChatContentItem::DownLoadAvatar(const std::string& id) {
  // The id is another player's word, and must stay one segment of the address.
  if (Contains(id, "UserId") || id.empty() || id == "." || id == "..") return;
  // Encoding takes care of slashes in the id; the dot names are refused above because encoding
  // leaves dots as they are.
  const std::string url = Replace(state::GameConstant::avatarUrlFormat(), "{0}", PercentEncode(id));
  ui::ImageFactory::Instance()->LoadSprite(url, {this, &ChatContentItem::OnLoadComplete});
}

void ChatContentItem::OnLoadComplete(const std::shared_ptr<Sprite>& picture) {
  if (picture) avatar->sprite = picture;
}

}  // namespace tessaly::rooms
