// Between our own records and the protobuf envelopes. The generated classes are large, so only source files see them.
#pragma once

#include "platform/base/bytes.h"
#include "rooms/protocol/requests.h"
#include "rooms/protocol/responses.h"
#include "rooms/protocol/server_events.h"

namespace google::protobuf {
class Message;
}

namespace vel_server_proto_qu_package {
class GeneralRequest;
class GeneralResponse;
class GeneralEmitFromServer;
}  // namespace vel_server_proto_qu_package

namespace tessaly::rooms {

namespace proto = vel_server_proto_qu_package;

proto::GeneralRequest BuildEnvelope(const BaseRequest& request);
/// Null for a type that has no answer class. An absent body, as in a refusal, reads as an empty one.
std::unique_ptr<BaseResponse> ReadAnswer(RequestType type, const proto::GeneralResponse& envelope);
/// Null when the envelope lacks that event's body.
std::shared_ptr<M_S_Base> ReadPush(MessagesFromServer id, const proto::GeneralEmitFromServer& envelope);

/// Skips unknown fields. False for bytes that are no such message.
bool ParseEnvelope(ByteView bytes, google::protobuf::Message& envelope);
/// As JSON for the log, without the players' tokens.
std::string DescribeEnvelope(const google::protobuf::Message& envelope);

}  // namespace tessaly::rooms
