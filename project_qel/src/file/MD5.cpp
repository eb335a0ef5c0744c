/*
 * Computes MD5 digests incrementally. md5Init sets the starting state, md5Update may then be
 * called with pieces of any length, and md5Final pads, writes the digest and wipes the context.
 * The context carries the bit count, the running state and the bytes of an unfinished block; the
 * count also tells how full that block is.
 */
#include "file/MD5.h"

#include <cstring>

namespace {

// n must lie between 1 and 31, since a shift by 32 is undefined; kShift stays within 4 to 23.
constexpr uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Per-step shift amounts and additive constants (floor(abs(sin(i + 1)) * 2^32)).
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kAdd[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void encodeLittleEndian(uint8_t* out, const uint32_t* in, int words) {
  for (int k = 0; k < words; ++k) {
    out[4 * k] = uint8_t(in[k]);
    out[4 * k + 1] = uint8_t(in[k] >> 8);
    out[4 * k + 2] = uint8_t(in[k] >> 16);
    out[4 * k + 3] = uint8_t(in[k] >> 24);
  }
}

} // namespace

void md5Init(MD5Context& context) {
  context.count[0] = context.count[1] = 0;
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
  std::memset(context.buffer, 0, sizeof(context.buffer));
}

void md5Transform(uint32_t (&state)[4], const uint8_t* block) {
  uint32_t x[16];
  // Assembling words byte by byte gives the same result on any byte order and needs no alignment
  // of the block.
  for (int k = 0; k < 16; ++k)
    x[k] = uint32_t(block[4 * k]) | uint32_t(block[4 * k + 1]) << 8 | uint32_t(block[4 * k + 2]) << 16 |
           uint32_t(block[4 * k + 3]) << 24;
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  // Four rounds of 16 steps, each visiting all 16 words in its own order: step 17 is in the second
  // round and takes word (5 * 17 + 1) % 16 = 6.
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    switch (i / 16) {
      case 0: f = F(b, c, d); g = i; break;
      case 1: f = G(b, c, d); g = (5 * i + 1) % 16; break;
      case 2: f = H(b, c, d); g = (3 * i + 5) % 16; break;
      default: f = I(b, c, d); g = (7 * i) % 16; break;
    }
    const uint32_t rotated = b + rotateLeft(a + f + kAdd[i] + x[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = rotated;
  }
  // The block's result is added to the previous state, so each block depends on all those before
  // it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void md5Update(MD5Context& context, const uint8_t* data, uint32_t length) {
  // Bits to bytes, modulo 64: after 70 bytes the count is 560 and 6 bytes are waiting in the
  // buffer.
  uint32_t index = (context.count[0] >> 3) & 0x3F;
  const uint32_t bitsLow = length << 3;
  // A sum smaller than its addend has wrapped, which carries into the high word. The three bits
  // that length << 3 pushes out are added on the next line.
  if ((context.count[0] += bitsLow) < bitsLow) ++context.count[1];
  context.count[1] += length >> 29;
  const uint32_t room = 64 - index;
  uint32_t k = 0;
  // With 6 bytes waiting and 130 new ones, 58 complete the buffer, 64 are compressed directly from
  // data, and the last 8 go to the start of the buffer.
  if (length >= room) {
    std::memcpy(context.buffer + index, data, room);
    md5Transform(context.state, context.buffer);
    for (k = room; k + 63 < length; k += 64) md5Transform(context.state, data + k);
    index = 0;
  }
  if (length > k) std::memcpy(context.buffer + index, data + k, length - k);
}

void md5Final(uint8_t (&digest)[16], MD5Context& context) {
  static const uint8_t kPadding[64] = {0x80};
  uint8_t bits[8];
  // The length must be saved before padding, because md5Update counts the padding as well.
  encodeLittleEndian(bits, context.count, 2);
  const uint32_t index = (context.count[0] >> 3) & 0x3F;
  // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes, and always by at least one
  // byte: 55 waiting bytes get 1, 56 get 64. The length then completes the final block, so nothing
  // remains in the buffer.
  const uint32_t padLength = index < 56 ? 56 - index : 120 - index;
  md5Update(context, kPadding, padLength);
  md5Update(context, bits, 8);
  encodeLittleEndian(digest, context.state, 4);
  std::memset(&context, 0, sizeof(context));
}

void md5(uint8_t (&digest)[16], const void* data, uint32_t length) {
  MD5Context context;
  md5Init(context);
  md5Update(context, static_cast<const uint8_t*>(data), length);
  md5Final(digest, context);
}

void md5OfBuffer(uint8_t (&digest)[16], uint32_t value, const void* data, uint32_t length) {
  // The value 0x01020304 is hashed as the bytes 04 03 02 01 on every machine.
  const uint8_t prefix[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  MD5Context context;
  md5Init(context);
  md5Update(context, prefix, 4);
  md5Update(context, static_cast<const uint8_t*>(data), length);
  md5Final(digest, context);
}

bool md5Equal(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 16) == 0; }
