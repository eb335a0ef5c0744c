/*
 * Checks the MD5 functions against known digests, then checks that feeding text in pieces and
 * hashing a value ahead of a buffer give the same result as one plain call. The later tests use
 * md5Hex as their reference, so they mean something only while the table test passes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "file/MD5.h"

namespace MD5Test {

namespace {

// Taking the array by reference makes a digest of another size a compile error.
std::string hex(const uint8_t (&digest)[16]) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : digest) {
    // High half first: the byte 0xd4 becomes "d4".
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string md5Hex(const std::string& text) {
  uint8_t digest[16];
  md5(digest, text.data(), uint32_t(text.size()));
  return hex(digest);
}

TEST(MD5, TestSuiteOfTheRfc) {
  const struct {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(c.input), c.digest) << '"' << c.input << '"';
}

TEST(MD5, PiecewiseUpdatesMatchOneCall) {
  std::string text;
  for (int k = 0; k < 300; ++k) text += char('a' + k % 26);
  // MD5 works on blocks of 64 bytes and keeps the last 8 for the length, so the splits lie around
  // 56 and 64. A split at 0 makes the first update empty.
  for (size_t split : {0, 1, 55, 56, 63, 64, 65, 128, 299}) {
    MD5Context context;
    md5Init(context);
    md5Update(context, reinterpret_cast<const uint8_t*>(text.data()), uint32_t(split));
    md5Update(context, reinterpret_cast<const uint8_t*>(text.data()) + split, uint32_t(text.size() - split));
    uint8_t digest[16];
    md5Final(digest, context);
    EXPECT_EQ(hex(digest), md5Hex(text)) << "split at " << split;
  }
}

TEST(MD5, BufferDigestPrefixesTheValueLittleEndian) {
  const std::string data = "record bytes";
  uint8_t viaBuffer[16];
  md5OfBuffer(viaBuffer, 0x04030201u, data.data(), uint32_t(data.size()));
  // The low byte comes first, so 0x04030201 is hashed as 01 02 03 04.
  EXPECT_EQ(hex(viaBuffer), md5Hex(std::string("\x01\x02\x03\x04") + data));

  uint8_t other[16];
  std::memcpy(other, viaBuffer, 16);
  EXPECT_TRUE(md5Equal(viaBuffer, other));
  // One bit in the last byte, so a comparison that stops early would miss it.
  other[15] ^= 1;
  EXPECT_FALSE(md5Equal(viaBuffer, other));
}

} // namespace

}  // namespace MD5Test
