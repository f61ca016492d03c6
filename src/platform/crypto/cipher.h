// AES and key derivation. Like all of crypto/, it holds no state, needs no engine and may be used from any thread.
#pragma once

#include <stdexcept>

#include "platform/base/bytes.h"

namespace tessaly {

/// Data that does not decipher or decode, or a key of the wrong size.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kAesBlockSize = 16;

/// CBC mode with PKCS7 padding. The key has 16 or 32 bytes, the IV 16.
Bytes AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv);
Bytes AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv);

/// AES-256-GCM under a fresh nonce, laid out as nonce, cipher text, tag. `Unseal` notices any change to it.
Bytes Seal(ByteView plain, ByteView key);
Bytes Unseal(ByteView sealed, ByteView key);

/// The first `length` bytes of PBKDF2 with HMAC-SHA1.
Bytes Pbkdf2Sha1(ByteView password, ByteView salt, int iterations, std::size_t length);

/// For storing passwords: scrypt at a cost of 32 MiB and about a tenth of a second.
Bytes Scrypt(ByteView password, ByteView salt, std::size_t length);

}  // namespace tessaly
