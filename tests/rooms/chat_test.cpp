/*
 * Tests the room chat panel: how bubbles are laid out, how many are kept, how the box avoids a
 * notch, how avatars are fetched and what sending puts on the wire. The fixture builds the panel
 * from its templates and mostly feeds lines directly to the controller, without a room server.
 * Lines whose sid equals the network manager's count as the player's own, so that sid is set
 * before the chat opens.
 */
#include "platform/host/screen.h"
#include "rooms/chat/chat_char_controller.h"
#include "rooms/room_fixture.h"
#include "state/game_manager.h"
#include "support/screenshot.h"
#include "support/test_server.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/notch_screen.h"

namespace tessaly::rooms {
namespace {

// A base class rather than a member: bases are built in order and before members, so the server
// already has its address when UiTest receives the settings that contain it.
struct PictureHost {
  test::TestServer pictures;
};

class RoomChat : private test::RoomDefaults, protected PictureHost, public test::UiTest {
 protected:
  // The doubled braces survive formatting as {0}, which leaves a place in the address for the
  // sender's id.
  RoomChat()
      : UiTest(fmt::format(R"({{"links":{{"avatarUrlFormat":"{}/{{0}}/picture?type=normal"}}}})", pictures.Address())) {
    NxNetworkManager::Instance()->sid = "me";
    OpenChat();
  }

  /// In place of the one before, if any, and with the box slid in.
  void OpenChat() {
    if (screen) screen->Destroy();
    screen =
        test::Build(R"(<Node><Canvas/><Use template="Widgets/Background"/><Use template="Rooms/ChatPanel"/></Node>)");
    chat = screen->GetInChildren<ChatCharController>();
    bubbles = screen->Find("Content");
    host.Step();
    ui.Tap("Toggle");
    host.Advance(0.5f);
  }

  // Returns the last bubble in the list. For a line that adds none, such as an empty text, that is
  // an older bubble, and the list must not be empty then.
  Node& Add(const std::string& sid, const std::string& text, const std::string& userId = "UserId7") {
    M_S_Chat_Room line;
    line.user_chat_sid = sid;
    line.user_id = userId;
    line.user_name = "Clara";
    line.content = text;
    chat->AddChatItemToBox(&line);
    return bubbles->Child(bubbles->ChildCount() - 1);
  }

  Ref<Node> screen;
  Ref<ChatCharController> chat;
  Ref<Node> bubbles;
};

TEST_F(RoomChat, BubblesFitTheirTextsOnTheirSendersSide) {
  EXPECT_THAT(TextFaultsInEveryLanguage(), testing::IsEmpty());
  Node& own = Add("me", "Ready?");
  Node& other = Add("you", "Give me a second, I want to play the <b>Moonlight</b> Sonata once more before we start.");
  Node& broken = Add("me", "one\ntwo");
  host.Step(2);

  EXPECT_TRUE(own.Find("Own")->IsActive() && !own.Find("Other")->IsActive());
  EXPECT_TRUE(other.Find("Other")->IsActive() && !other.Find("Own")->IsActive());
  // The long text is held to a width of 550 and wraps, so its bubble grows in height instead, past
  // twice the height of a short text.
  EXPECT_EQ(other.Find("OtherText")->Size().x, 550);
  EXPECT_GT(other.Size().y, 2 * own.Find("OwnText")->Size().y);
  EXPECT_GT(broken.Size().y, own.Size().y);
  EXPECT_THAT(ui.Texts(), testing::Contains("Clara"));
  EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());

  const Ref<ChatContentItem> item = own.Get<ChatContentItem>();
  item->posTextChat = ChatContentItem().posTextChat;
  item->Test();
  item->Test1();
  // The two backs differ in sign: for a text 550 wide, the own back is 516 and the other one 584.
  EXPECT_EQ(own.Find("OwnBack")->Size().x, own.Find("OwnText")->Size().x - 34);
  EXPECT_EQ(own.Find("OtherBack")->Size().x, own.Find("OtherText")->Size().x + 34);
}

TEST_F(RoomChat, KeepsTheNewestHundredUntilItIsShownAnew) {
  // One line more than the limit of 100, so the first is dropped and "2" becomes the oldest.
  for (int i = 1; i <= 101; ++i) Add("me", std::to_string(i));
  EXPECT_EQ(bubbles->ChildCount(), 100);
  EXPECT_EQ(bubbles->Child(0).GetInChildren<Label>()->Text(), "2");
  // An empty line at the limit still makes room, and adds nothing; below the limit it changes nothing.
  chat->AddChatItemToBox(nullptr);
  EXPECT_EQ(bubbles->ChildCount(), 99);
  EXPECT_EQ(bubbles->Child(0).GetInChildren<Label>()->Text(), "3");
  // At 99 lines, neither an empty text nor a null line adds or removes anything.
  Add("me", "");
  chat->AddChatItemToBox(nullptr);
  EXPECT_EQ(bubbles->ChildCount(), 99);
  chat->ResetScroll();
  host.Step();
  EXPECT_THAT(ui.Texts(), testing::Contains("101"));

  // Showing the panel anew empties the list and leaves the box closed, with its shade off.
  screen->SetActive(false);
  screen->SetActive(true);
  host.Advance(0.5f);
  EXPECT_EQ(bubbles->ChildCount(), 0);
  EXPECT_FALSE(screen->Find("Shade")->IsActive());
  EXPECT_GT(screen->Find("Box")->place.position.x, 1080);

  // With no room at all, the empty list has no oldest to drop: the newest line alone is shown.
  *static_cast<int*>(Class::Of(*chat).FindMember("limmitHistoryChat")->Address(*chat)) = 0;
  // With the limit at 0, the second line replaces the first, so one bubble stays.
  Add("me", "a");
  Add("me", "b");
  ASSERT_EQ(bubbles->ChildCount(), 1);
  EXPECT_EQ(bubbles->Child(0).GetInChildren<Label>()->Text(), "b");
}

TEST_F(RoomChat, UnderANotchItsBoxIsDrawnInFromIt) {
  // With SCREENSHOTS naming a folder, the chat is left there with and without a notch.
  for (const float notch : {0.f, 0.1f}) {
    Screen::SetSafeArea({{0, 0}, {1, 1 - notch}});
    // Opened again after the change, so that the box meets the new area while it is being built.
    OpenChat();
    Add("you", "Ready when you are. The Moonlight Sonata again?");
    Add("me", "Go!");
    host.Step(2);
    const Node& box = screen->GetInChildren<ui::DetectNotchScreen>()->GetNode();
    // The box gives way by a quarter of the notch: 0.1 / 4 is 2.5% of the screen height, or 50 on
    // a screen 2000 high. Without a notch the two edges meet.
    EXPECT_NEAR(box.Parent()->WorldRect().max.y - box.WorldRect().max.y, Screen::Size().y * notch / 4, 0.5f);
    EXPECT_THAT(ui.TextFaults(), testing::IsEmpty());
    test::Screenshot(host, fmt::format("{}-chat", notch > 0 ? "notch" : "plain"), 720);
  }
}

TEST_F(RoomChat, ASendersIdCannotSteerThePictureAddress) {
  pictures.On("/*").Text(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
  // None of these lines may fetch a picture: not the id "UserId7", not the dot names, which would
  // change the path, and not the player's own line.
  for (const char* id : {"UserId7", ".", ".."}) Add("you", "hi", id);
  Add("me", "hi", "mine");
  const Ref<Image> avatar = Add("you", "hi", "../a?b").Find("Avatar")->Get<Image>();
  const std::shared_ptr<Sprite> placeholder = avatar->sprite;
  EXPECT_TRUE(host.StepUntil([&] { return avatar->sprite != placeholder; }, 5));
  ASSERT_EQ(pictures.Requests().size(), 1u);
  // The slash and the question mark arrive escaped, so the whole id stays one part of the path and
  // starts no query.
  EXPECT_THAT(pictures.Requests()[0].url, testing::EndsWith("/..%2Fa%3Fb/picture?type=normal"));
}

TEST_F(RoomChat, SendsWhatWasTyped) {
  test::RoomServer server(test::Transport::Protobuf);
  state::Configs().LIST_ONLINE_URL_SERVER = {server.url};
  // The loop below ends on success or on a logged socket error, and its steps of zero length let
  // no game time pass.
  NxNetworkManager::Instance()->Connect({});
  while (!NxNetworkManager::Instance()->IsConnected() && !log.Saw("socketManager")) host.StepBy(0);

  // The box is still empty, so this tap must send nothing: the first message the server reads is
  // the one typed next.
  ui.Tap("Send");
  ui.Type("Message", "hi");
  ui.Tap("Send");
  EXPECT_EQ(server.Next(), "08e90742040a026869");
  EXPECT_EQ(screen->GetInChildren<InputField>()->Text(), "");
  // Sending clears the field but adds no bubble by itself.
  EXPECT_EQ(bubbles->ChildCount(), 0);
}

}  // namespace
}  // namespace tessaly::rooms
