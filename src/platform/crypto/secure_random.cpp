/*
 * Draws bytes from OpenSSL's generator and formats them as hexadecimal or GUIDs. FillRandom throws
 * when the generator fails, so unfilled bytes are not handed out.
 */
#include "platform/crypto/secure_random.h"

#include <openssl/rand.h>

#include <array>
#include <span>

#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"

namespace tessaly {

namespace {

void FillRandom(std::span<unsigned char> bytes) {
  if (!bytes.empty() && RAND_bytes(bytes.data(), int(bytes.size())) != 1) {
    throw CryptoError("The system has no random source");
  }
}

}  // namespace

Bytes SecureRandomBytes(std::size_t count) {
  Bytes bytes(count);
  FillRandom(bytes);
  return bytes;
}

// Rounds up to whole bytes: 5 digits take 3 bytes, whose 6 digits are cut to 5.
std::string RandomHex(std::size_t digits) { return ToHex(SecureRandomBytes((digits + 1) / 2)).substr(0, digits); }

std::string NewGuid() {
  std::string guid;
  NewGuidTo(guid);
  return guid;
}

void NewGuidTo(std::string& guid) {
  std::array<unsigned char, 16> bytes;
  FillRandom(bytes);
  // Keeps the low four bits and sets the high four to 4, so 0xAB becomes 0x4B.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // Version.
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // Variant.
  constexpr char kDigits[] = "0123456789abcdef";
  guid.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes group the digits as 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
    guid += kDigits[bytes[i] >> 4];
    guid += kDigits[bytes[i] & 0x0F];
  }
}

}  // namespace tessaly
