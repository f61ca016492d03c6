#include "platform/crypto/secure_random.h"

#include <openssl/rand.h>

#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"

namespace tessaly {

Bytes SecureRandomBytes(std::size_t count) {
  Bytes bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), int(count)) != 1) throw CryptoError("The system has no random source");
  return bytes;
}

std::string RandomHex(std::size_t digits) { return ToHex(SecureRandomBytes((digits + 1) / 2)).substr(0, digits); }

std::string NewGuid() {
  Bytes bytes = SecureRandomBytes(16);
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // Version.
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // Variant.
  std::string guid = ToHex(bytes);
  for (const std::size_t dash : {8, 13, 18, 23}) guid.insert(dash, 1, '-');
  return guid;
}

}  // namespace tessaly
