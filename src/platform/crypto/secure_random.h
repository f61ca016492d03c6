// Values that must not be guessed or repeat. Tests cannot seed these; game chance comes from `Random`.
#pragma once

#include "platform/base/bytes.h"

namespace tessaly {

Bytes SecureRandomBytes(std::size_t count);

/// `digits` lower-case hexadecimal digits.
std::string RandomHex(std::size_t digits);

/// A version 4 GUID in lower case, with dashes.
std::string NewGuid();
/// The same in place of what `guid` held: nothing is allocated once it has room.
void NewGuidTo(std::string& guid);

}  // namespace tessaly
