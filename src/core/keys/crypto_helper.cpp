/*
 * Turns an enciphered MIDI file back into plain bytes: the configured MIDI key is hashed into a
 * password, and the password and salt are stretched into the cipher's key and IV.
 */
#include "core/keys/crypto_helper.h"

#include "core/keys/global_key.h"
#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/data/settings.h"

namespace tessaly::core {
namespace {

constexpr size_t kSaltSize = 8;
constexpr size_t kKeySize = 32;
constexpr int kIterations = 1000;

}  // namespace

Bytes CryptoHelper::DeCryptMidiFile(ByteView enciphered) {
  return AES_Decrypt(enciphered, Sha256(AsBytes(GlobalKey::GetMidiKey())));
}

Bytes CryptoHelper::AES_Decrypt(ByteView enciphered, ByteView password) {
  const std::optional<Bytes> salt = FromHex(Settings::Text("midiSalt"));
  // Eight bytes are written as 16 hexadecimal digits; a salt of any other length is refused before
  // a key is derived.
  if (!salt || salt->size() != kSaltSize) throw CryptoError("The setting midiSalt must be 16 hexadecimal digits");
  // One run yields 48 bytes: the first 32 are the AES-256 key, the last 16 the IV.
  const Bytes derived = Pbkdf2Sha1(password, *salt, kIterations, kKeySize + kAesBlockSize);
  return AesCbcDecrypt(enciphered, std::span(derived).first(kKeySize), std::span(derived).last(kAesBlockSize));
}

}  // namespace tessaly::core
