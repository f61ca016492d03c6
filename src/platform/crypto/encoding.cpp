/*
 * Converts bytes to text and back, using OpenSSL for Base64. The decoders return nothing for
 * malformed text, but empty text is valid and gives empty bytes.
 */
#include "platform/crypto/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <climits>

namespace tessaly {

std::string ToBase64(ByteView bytes) {
  // One byte more than the digits, for the NUL that OpenSSL appends: 4 bytes need 8 digits and a
  // buffer of 9.
  Bytes text((bytes.size() + 2) / 3 * 4 + 1);
  text.resize(EVP_EncodeBlock(text.data(), bytes.data(), int(bytes.size())));
  return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  if (digits.empty()) return Bytes();

  // OpenSSL takes '=' anywhere as a zero digit and drops a closing '-', so the shape is checked here.
  const std::size_t end = digits.find_last_not_of('=') + 1;
  const std::size_t padding = digits.size() - end;
  if (digits.size() % 4 != 0 || digits.size() > INT_MAX || padding > 2 || digits.find_first_of("=-") < end) return {};

  Bytes bytes(digits.size() / 4 * 3);
  // OpenSSL counts padding as zero bytes, so "TQ==" decodes to three, of which the resize drops
  // two.
  if (EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), int(digits.size())) != std::ssize(bytes)) return {};
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string ToHex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }
std::string ToUpperHex(ByteView bytes) { return fmt::format("{:02X}", fmt::join(bytes, "")); }

std::optional<Bytes> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return {};
  Bytes bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char* pair = text.data() + 2 * i;
    // In "4g" parsing stops after the first digit, so the end pointer shows the bad pair.
    if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) return {};
  }
  return bytes;
}

}  // namespace tessaly
