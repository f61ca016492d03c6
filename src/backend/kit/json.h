// JSON as the servers read and write it. What a client sent is never trusted to have the right shape.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/web/http.h"

namespace tessaly::backend {

/// Keys are sorted, not kept in order, so that an object with very many of them stays cheap to read.
using Json = nlohmann::json;

/// Refuses with 400 what is no JSON or is nested too deeply. `what` names the text in the message.
Json ParseJson(std::string_view text, std::string_view what);
/// The same, and refuses all but an object.
Json ParseObject(std::string_view text, std::string_view what);
inline Json BodyOf(const HttpRequest& request) { return ParseObject(request.body, "The body"); }

/// Null when `object` is no object or lacks the key.
const Json& Member(const Json& object, const char* key);
/// Empty for a member that is absent or null; any other kind is refused with 400.
std::string TextOf(const Json& object, const char* key);
/// Refuses an empty text too.
std::string RequiredText(const Json& object, const char* key);
/// Refuses with 400 all but a whole number of 32 bits. `name` is for the message.
std::int64_t WholeNumber(const Json& value, const char* name);
/// The same for a member; one that is absent or null gives `fallback`.
std::int64_t IntOf(const Json& object, const char* key, std::int64_t fallback = 0);

std::string Dump(const Json& value);
inline HttpReply Reply(const Json& value) { return HttpReply::Json(Dump(value)); }

}  // namespace tessaly::backend
