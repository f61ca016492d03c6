/*
 * Sends damaged frames to the client in both transports and checks after each round that a whole
 * event still arrives or that the loss was reported. Each round sends a few frames, then one good
 * event as a marker, and connects anew if the connection was lost. Errors in the log are expected
 * here, but an exception other than an unreadable event fails the test.
 */
#include <fmt/format.h>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "rooms/room_fixture.h"
#include "support/mutator.h"

namespace tessaly::rooms {
namespace {

using test::Transport;

// clang-format off
constexpr const char* kCurrentFrames[] = {
    R"(0{"sid":"s","upgrades":[],"pingInterval":200,"pingTimeout":1800})", "3", "40/gameserver,",
    R"(42/gameserver,["201",{"room_id":"r1"}])", R"(43/gameserver,1[{}])", R"(44/gameserver,"full")",
    R"(461-/gameserver,1[{"_placeholder":true,"num":0}])"};
constexpr const char* kLegacyFrames[] = {
    "1::/gameserver", "2::", "3::/gameserver:hello", R"(4::/gameserver:{"a":1})", R"(6::/gameserver:1+[{"result_code":0}])"};
// Fields of several events in one record, so the same text can serve for whichever event number is
// drawn.
constexpr char kRoomEvent[] = R"({"room_id":"r1","result_code":0,"extra":"","error_code":-120,"user_id":"u",)"
    R"("room":{"room_id":"r1","status":5,"song_id":7,"list_player_view":[{"sid":"s","user_id":"u","score":4}]},)"
    R"("list_player_view":[{"sid":"s","user_id":"u","user_name":"Ada","score":4,"game_status":2}]})";
// clang-format on

class RoomMutation : public test::RoomTest, public testing::WithParamInterface<Transport> {
 protected:
  RoomMutation() : RoomTest(GetParam()) {}

  // Written as hex, so that line breaks and other bytes made by the mutator cannot break up the
  // command itself.
  void Send(const char* form, const std::string& frame) {
    server.Do(fmt::format("raw {} {:02x}", form, fmt::join(AsBytes(frame), "")));
  }

  void SendLegacyFrame() {
    // One frame in three is a damaged control or plain frame, the others carry a damaged room
    // event.
    const std::string event = fmt::format(R"({{"name":"{}","args":[{}]}})", mutator.Between(201, 208), kRoomEvent);
    Send("text",
         mutator.OneIn(3) ? mutator.Mutate(mutator.Pick(kLegacyFrames)) : "5::/gameserver:" + mutator.Mutate(event));
  }

  void SendCurrentFrame() {
    if (mutator.OneIn(3)) return Send("text", mutator.Mutate(mutator.Pick(kCurrentFrames)));
    const int id = mutator.Between(201, 208);
    // The head promises one binary part, so the envelope is sent right after it even when the head
    // was damaged.
    const std::string head = fmt::format(R"(451-/gameserver,["{}",{{"_placeholder":true,"num":0}}])", id);
    // The envelope's field of that event, holding a room id and a nested record.
    const std::string envelope = fmt::format("\x04{}\x0a\x0a\x02r1\x12\x04\x0a\x02r1", char((id - 200) << 3 | 2));
    // Three heads in four stay whole, so that most of the damage reaches the reading of the
    // envelope.
    Send("text", mutator.OneIn(4) ? mutator.Mutate(head) : head);
    Send("binary", mutator.MutateBytes(envelope));
  }

  // The kinds are passed with a space after them, so that "210 " does not also match a longer
  // number.
  bool WasPosted(const char* kind) const {
    return std::ranges::any_of(posted, [&](const std::string& message) { return message.starts_with(kind); });
  }

  /// Fails the test on a logged exception, but for the unreadable events that the transport hands back to the socket
  /// client, which logs them.
  struct UnreadableEventsOnly : Object {
    UnreadableEventsOnly() {
      Log::Written().Add(this, [](const LogEntry& entry) {
        if (entry.type == LogType::Exception && !Contains(entry.text, "The room server's event ")) {
          ADD_FAILURE() << "Exception in " << entry.trace << ": " << entry.text;
        }
      });
    }
  };

  test::Mutator mutator;
  UnreadableEventsOnly exceptions;
};

TEST_P(RoomMutation, AfterDamagedFramesTheNextEventArrivesOrTheLossIsReported) {
  const bool legacy = GetParam() == Transport::Json;
  Connect(server.url);
  int survived = 0;
  for (int round = 0; round < test::Rounds(40) && !HasFailure(); ++round) {
    for (int left = mutator.Between(1, 8); left > 0; --left) legacy ? SendLegacyFrame() : SendCurrentFrame();
    // 210 lies outside the 201 to 208 used above. In the binary form 52 is its field tag, (210 -
    // 200) << 3 | 2 = 82, and 00 is an empty length.
    server.Do(legacy ? "push 210 {}" : "push 210 5200");
    ASSERT_TRUE(WaitFor([&] { return WasPosted("210 ") || WasPosted("2000 "); })) << "round " << round;
    // A loss may come just behind the marker, and three steps give it time to show.
    host.Step(3);
    if (facade->IsConnected()) {
      ++survived;
    } else {
      // A connection may break on damaged frames, but not in silence.
      EXPECT_TRUE(WasPosted("2000 "));
      Connect(server.url);
    }
    posted.clear();
  }
  // Without this, a client that lost its connection in each round would pass.
  EXPECT_GT(survived, 0);
  log.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(, RoomMutation, testing::Values(Transport::Protobuf, Transport::Json));

}  // namespace
}  // namespace tessaly::rooms
