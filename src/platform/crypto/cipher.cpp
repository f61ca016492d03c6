/*
 * Runs AES and key derivation through OpenSSL's EVP interface. A cipher call passes through Begin,
 * which checks the sizes and prepares a context, and then Run, which puts the whole input through
 * it and finishes. Seal and Unseal also carry the nonce and the tag. Failures reported by OpenSSL
 * become a CryptoError in Require.
 */
#include "platform/crypto/cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "platform/crypto/secure_random.h"

namespace tessaly {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// The numbers are those that EVP_CipherInit_ex expects for its direction argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void Require(bool condition, const char* otherwise) {
  if (condition) return;
  ERR_clear_error();  // The queue is per thread, and TLS on this thread would take a leftover for its own failure.
  throw CryptoError(otherwise);
}

// OpenSSL gets bare pointers without lengths, so a short key or IV has to be refused before it is
// read.
Context Begin(const EVP_CIPHER* cipher, ByteView key, ByteView iv, Direction direction) {
  Require(std::ssize(key) == EVP_CIPHER_get_key_length(cipher), "The key has the wrong size");
  Require(std::ssize(iv) == EVP_CIPHER_get_iv_length(cipher), "The IV has the wrong size");
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  Require(context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), int(direction)),
          "The cipher is not available");
  return context;
}

Bytes Run(const Context& context, ByteView input) {
  // OpenSSL counts in int, and the output may be one block longer than the input.
  Require(input.size() < INT_MAX - kAesBlockSize, "The data is too large");
  // Padding adds up to a whole block: 16 bytes of plain text encrypt to 32.
  Bytes output(input.size() + kAesBlockSize);
  int body = 0;
  int tail = 0;
  // The final call checks the padding or the GCM tag, so nothing is returned before it succeeds.
  Require(EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), int(input.size())) &&
              EVP_CipherFinal_ex(context.get(), output.data() + body, &tail),
          "The data is damaged or was made with another key");
  output.resize(body + tail);
  return output;
}

// Any length but 16 selects AES-256, so Begin then refuses a key of 24 bytes.
const EVP_CIPHER* CbcFor(ByteView key) { return key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc(); }

}  // namespace

Bytes AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
  return Run(Begin(CbcFor(key), key, iv, Direction::Encrypt), plain);
}

Bytes AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
  return Run(Begin(CbcFor(key), key, iv, Direction::Decrypt), cipher);
}

Bytes Seal(ByteView plain, ByteView key) {
  Bytes sealed = SecureRandomBytes(kNonceSize);
  const Context context = Begin(EVP_aes_256_gcm(), key, sealed, Direction::Encrypt);
  const Bytes cipher = Run(context, plain);
  sealed.insert(sealed.end(), cipher.begin(), cipher.end());
  sealed.resize(sealed.size() + kTagSize);
  // The tag exists only once Run has finished the cipher. Five bytes of plain text give 12 + 5 +
  // 16 = 33.
  Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, std::span(sealed).last(kTagSize).data()),
          "The cipher gave no tag");
  return sealed;
}

Bytes Unseal(ByteView sealed, ByteView key) {
  // Keeps the subtraction below from wrapping. A sealed empty text has exactly 28 bytes.
  Require(sealed.size() >= kNonceSize + kTagSize, "The data is cut short");
  const Context context = Begin(EVP_aes_256_gcm(), key, sealed.first(kNonceSize), Direction::Decrypt);
  Bytes tag(sealed.end() - kTagSize, sealed.end());
  // The tag must be in place before Run, whose final step compares it.
  Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()), "The cipher took no tag");
  return Run(context, sealed.subspan(kNonceSize, sealed.size() - kNonceSize - kTagSize));
}

Bytes Pbkdf2Sha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  Bytes derived(length);
  Require(PKCS5_PBKDF2_HMAC_SHA1(AsText(password).data(), int(password.size()), salt.data(), int(salt.size()),
                                 iterations, int(length), derived.data()),
          "The key could not be derived");
  return derived;
}

Bytes Scrypt(ByteView password, ByteView salt, std::size_t length) {
  // Scrypt needs 128 * 32768 * 8 bytes, which is 32 MiB, and a little more for its buffers, so the
  // limit has to lie above that.
  constexpr std::uint64_t kCost = 1 << 15, kBlockSize = 8, kLanes = 1, kMemoryLimit = 64 << 20;
  Bytes derived(length);
  Require(EVP_PBE_scrypt(AsText(password).data(), password.size(), salt.data(), salt.size(), kCost, kBlockSize, kLanes,
                         kMemoryLimit, derived.data(), length),
          "The key could not be derived");
  return derived;
}

}  // namespace tessaly
