// The cipher of saved files: AES-128-CBC as Base64 text, whose key and IV are both the key text cut or zero-filled to
// 16 bytes.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/bytes.h"

namespace tessaly::core {

class Encryption {
 public:
  /// Called before the deciphering call returns: with true once the Base64 is read, with false if either step fails.
  using ResultCallback = std::function<void(bool)>;

  static std::string Encrypt(ByteView plain, std::string_view key);
  static std::string Encrypt(std::string_view text, std::string_view key) { return Encrypt(AsBytes(text), key); }

  /// A failure is logged as a warning and gives the empty text, or nothing.
  static std::string Decrypt(std::string_view base64, std::string_view key, const ResultCallback& result = {});
  static std::optional<Bytes> DecryptToBytes(std::string_view base64, std::string_view key,
                                             const ResultCallback& result = {});

  static std::string EncryptNetworkMessage(std::string_view text, std::string_view key) { return Encrypt(text, key); }
  /// A failure is logged as an error and gives the empty text.
  static std::string DecryptNetworkMessage(std::string_view base64, std::string_view key);

  /// 32 upper-case hexadecimal digits.
  static std::string GetMD5Hash(ByteView bytes);
  static std::string GetMD5Hash(std::string_view text) { return GetMD5Hash(AsBytes(text)); }

  /// Enciphers the text behind its MD5 hash and a comma; reading gives nothing unless the two still agree.
  static std::string EncryptWithChecksum(std::string_view text, std::string_view key);
  static std::optional<std::string> DecryptWithChecksum(std::string_view base64, std::string_view key);
};

}  // namespace tessaly::core
