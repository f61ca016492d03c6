// Message digests.
#pragma once

#include "platform/base/bytes.h"

namespace tessaly {

Bytes Sha256(ByteView data);
Bytes Md5(ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);

/// The digest of a text as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

/// Compares two secrets in a time that does not tell where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace tessaly
