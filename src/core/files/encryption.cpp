/*
 * Turns text into enciphered Base64 and back, with failures reported in different ways. Both
 * deciphering routes share one helper that throws; the public methods catch the error, log it, and
 * return nothing or an empty text. The checksum pair builds on the plain pair and adds a test that
 * the text came back unchanged.
 */
#include "core/files/encryption.h"

#include "platform/base/log.h"
#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"

namespace tessaly::core {
namespace {

Bytes KeyBlock(std::string_view key) {
  Bytes block = ToBytes(key);
  block.resize(kAesBlockSize);
  return block;
}

Bytes Decipher(std::string_view base64, std::string_view key, const Encryption::ResultCallback& result) {
  const std::optional<Bytes> cipher = FromBase64(base64);
  if (!cipher) throw CryptoError("The text is not Base64");
  // This comes before the deciphering, so a callback may hear true and then false. Text that is
  // not Base64 brings false alone.
  if (result) result(true);
  const Bytes block = KeyBlock(key);
  return AesCbcDecrypt(*cipher, block, block);
}

}  // namespace

std::string Encryption::Encrypt(ByteView plain, std::string_view key) {
  const Bytes block = KeyBlock(key);
  return ToBase64(AesCbcEncrypt(plain, block, block));
}

std::string Encryption::Decrypt(std::string_view base64, std::string_view key, const ResultCallback& result) {
  // A failure and an enciphered empty text look alike here; DecryptToBytes tells them apart.
  return std::string(AsText(DecryptToBytes(base64, key, result).value_or(Bytes())));
}

std::optional<Bytes> Encryption::DecryptToBytes(std::string_view base64, std::string_view key,
                                                const ResultCallback& result) {
  try {
    return Decipher(base64, key, result);
  } catch (const CryptoError& error) {
    Log::Warning("Decode Exception: {}", error.what());
    if (result) result(false);
    return {};
  }
}

std::string Encryption::DecryptNetworkMessage(std::string_view base64, std::string_view key) {
  try {
    return std::string(AsText(Decipher(base64, key, {})));
  } catch (const CryptoError& error) {
    Log::Error("Decode Exception:{}", error.what());
    return {};
  }
}

std::string Encryption::GetMD5Hash(ByteView bytes) { return ToUpperHex(Md5(bytes)); }

std::string Encryption::EncryptWithChecksum(std::string_view text, std::string_view key) {
  return Encrypt(GetMD5Hash(text).append(",").append(text), key);
}

std::optional<std::string> Encryption::DecryptWithChecksum(std::string_view base64, std::string_view key) {
  const std::string plain = Decrypt(base64, key);
  const std::size_t comma = plain.find(',');
  // A failed decryption ends here too, since its empty text has no comma.
  if (comma == std::string::npos) return {};
  // The hash is hexadecimal and holds no comma, so the first comma is the separator and later ones
  // belong to the text: "a,b" is stored as 32 digits, a comma, then "a,b".
  std::string text = plain.substr(comma + 1);
  if (plain.compare(0, comma, GetMD5Hash(text)) != 0) return {};
  return text;
}

}  // namespace tessaly::core
