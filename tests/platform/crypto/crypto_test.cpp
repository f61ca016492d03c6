/*
 * Checks hashing, encryption, text encodings and random ids against fixed answers or required
 * properties. Known inputs must give fixed digests and ciphertext, while sealed data, which
 * differs on every run, is judged by round trip and by tampering. Encoders are paired with their
 * decoders, and malformed text must yield an empty result instead of an exception.
 */
#include <gtest/gtest.h>

#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace tessaly {
namespace {

// A mistyped literal makes value() throw, so the test stops there instead of comparing wrong
// bytes.
Bytes Hex(std::string_view digits) { return FromHex(digits).value(); }

TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToUpperHex(Md5(AsBytes("abc"))), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(ToHex(HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(ToHex(Pbkdf2Sha1(AsBytes("password"), AsBytes("salt"), 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");

  const Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const Bytes cipher = AesCbcEncrypt(plain, key, iv);
  EXPECT_EQ(ToHex(std::span(cipher).first(16)), "7649abac8119b246cee98e9b12e9197d");
  EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain);
  // 31 bytes is not a whole number of 16-byte blocks.
  EXPECT_THROW(AesCbcDecrypt(std::span(cipher).first(31), key, iv), CryptoError);
  EXPECT_THROW(AesCbcEncrypt(plain, Bytes(5), iv), CryptoError);
}

TEST(Crypto, AnyChangeToSealedDataIsNoticed) {
  const Bytes key = SecureRandomBytes(32);
  const Bytes sealed = Seal(AsBytes("token"), key);
  EXPECT_EQ(AsText(Unseal(sealed, key)), "token");
  // Sealing the same text twice under one key must give different bytes.
  EXPECT_NE(Seal(AsBytes("token"), key), sealed);
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes changed = sealed;
    // One flipped bit per position; the prefix check below also covers empty input at i = 0.
    changed[i] ^= 1;
    EXPECT_THROW(Unseal(changed, key), CryptoError) << i;
    EXPECT_THROW(Unseal(std::span(sealed).first(i), key), CryptoError) << i;
  }
}

TEST(Crypto, TextEncodingsAreStrict) {
  for (const auto& [plain, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(ToBase64(AsBytes(plain)), encoded);
    EXPECT_EQ(FromBase64(encoded), ToBytes(plain));
  }
  EXPECT_EQ(FromBase64("Zm9v\r\nYmFy\n"), ToBytes("foobar"));
  for (const char* bad : {"Zg", "Z===", "====", "Z=g=", "{\"a\":10}", "Zm9v----"}) EXPECT_FALSE(FromBase64(bad)) << bad;
  for (const char* bad : {"a", "0g", "-1", " 1"}) EXPECT_FALSE(FromHex(bad)) << bad;
}

TEST(Crypto, RandomIdsHaveTheirShape) {
  const std::string guid = NewGuid();
  EXPECT_EQ(guid.size(), 36u);
  // Index 14 holds the version digit of a random GUID; the other four are hyphens.
  EXPECT_EQ((std::string{guid[8], guid[13], guid[14], guid[18], guid[23]}), "--4--");
  EXPECT_NE(guid, NewGuid());
  // Seven is odd, so the length counts digits, not whole bytes.
  EXPECT_EQ(RandomHex(7).size(), 7u);
}

}  // namespace
}  // namespace tessaly
