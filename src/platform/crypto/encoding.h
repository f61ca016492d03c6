// Bytes as text: Base64 and hexadecimal.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace tessaly {

/// The standard alphabet, padded, on one line.
std::string ToBase64(ByteView bytes);
/// Skips blanks and line breaks; gives nothing for any other text that is not padded standard Base64.
std::optional<Bytes> FromBase64(std::string_view text);

std::string ToHex(ByteView bytes);
std::string ToUpperHex(ByteView bytes);
/// Takes pairs of digits in either case.
std::optional<Bytes> FromHex(std::string_view text);

}  // namespace tessaly
