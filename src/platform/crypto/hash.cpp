/*
 * Computes digests and MACs over a whole input in one OpenSSL call, and turns a failure into a
 * CryptoError.
 */
#include "platform/crypto/hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"

namespace tessaly {
namespace {

Bytes Digest(const EVP_MD* kind, ByteView data) {
  // Sized by the algorithm: 32 bytes for SHA-256, 16 for MD5.
  Bytes digest(EVP_MD_get_size(kind));
  if (!EVP_Digest(data.data(), data.size(), digest.data(), nullptr, kind, nullptr)) {
    throw CryptoError("The digest is not available");
  }
  return digest;
}

}  // namespace

Bytes Sha256(ByteView data) { return Digest(EVP_sha256(), data); }
Bytes Md5(ByteView data) { return Digest(EVP_md5(), data); }

Bytes HmacSha256(ByteView key, ByteView data) {
  Bytes mac(EVP_MD_get_size(EVP_sha256()));
  if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(), data.data(), data.size(),
                 mac.data(), mac.size(), nullptr)) {
    throw CryptoError("The digest is not available");
  }
  return mac;
}

std::string Sha256Hex(std::string_view text) { return ToHex(Sha256(AsBytes(text))); }

bool SecretsEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads all the bytes, where memcmp may stop at the first difference. It takes a
  // single length, so the sizes must match first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tessaly
