/*
 * Checks the byte format and the error rules of Packet with fixed examples. The same do...
 * functions serve both directions, so a typical test writes values, compares the bytes with a
 * literal, and reads them back through readerOf or after rewindToRead. Bad input puts a reader
 * into an error state that later reads keep, while bad values or calls in the program end the
 * process, which the death tests observe in a child process. Two pieces of shared state matter:
 * class id tests need buildClassArray first, and reference tests depend on the static
 * Packet::findObjectByUID.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "base/ClassInfo.h"
#include "base/NetAddress.h"
#include "base/V3.h"
#include "object/Packet.h"
#include "object/RuntimeClassManager.h"
#include "support/object/PacketTestUtil.h"
#include "support/TestUtf.h"

namespace PacketTest {

namespace {

// An exit status keeps just its low 8 bits, so -1 is seen as 255.
constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

// ---------------------------------------------------------------- bits

TEST(PacketBits, GroupByteSitsWhereItsFirstBitWasRequested) {
  // The 2-bit field 3, the varint 5, then a boolean that lands in bit 2 of the first byte.
  Packet w(PACKET_NETWORK, 64);
  // Plain variables, not constants, because the functions take a pointer that is read when writing
  // and filled when reading.
  uint8_t field = 3;
  uint32_t five = 5;
  bool yes = true;
  w.doBits(&field, 2);
  w.doUVarInt(&five);
  w.doBoolean(&yes);
  // The first doBits reserves byte 0, so the varint goes to byte 1. The field fills bits 0 and 1
  // (3), the boolean adds bit 2 (4), giving 0x07 although it was written after the varint.
  EXPECT_EQ(bytesOf(w), (Bytes{0x07, 0x05}));

  // The reader must ask for the items in the writer's order, since nothing in the bytes marks
  // where a bit group or a varint lies.
  auto r = readerOf(bytesOf(w));
  uint8_t f = 0;
  uint32_t u = 0;
  bool b = false;
  r->doBits(&f, 2);
  r->doUVarInt(&u);
  r->doBoolean(&b);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(u, 5u);
  EXPECT_TRUE(b);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->remaining(), 0);
}

TEST(PacketBits, NinthBitOpensANewGroupAtTheCursor) {
  // The first eight values, lowest bit first, set bits 0, 3, 4 and 6: 1 + 8 + 16 + 64 = 0x59. The
  // ninth no longer fits and gets a byte of its own behind 0xAB.
  const bool pattern[9] = {true, false, false, true, true, false, true, false, true};
  Packet w(PACKET_NETWORK, 64);
  uint8_t between = 0xAB;
  for (int k = 0; k < 8; ++k) {
    bool v = pattern[k];
    w.doBoolean(&v);
  }
  w.doBytes(&between, 1);
  bool ninth = pattern[8];
  w.doBoolean(&ninth);
  EXPECT_EQ(bytesOf(w), (Bytes{0x59, 0xAB, 0x01}));

  auto r = readerOf(bytesOf(w));
  for (int k = 0; k < 8; ++k) {
    // Starts as the opposite of the expected value, so a read that left the variable alone would
    // fail.
    bool v = !pattern[k];
    r->doBoolean(&v);
    EXPECT_EQ(v, pattern[k]) << k;
  }
  uint8_t b = 0;
  r->doBytes(&b, 1);
  EXPECT_EQ(b, 0xAB);
  bool v = false;
  r->doBoolean(&v);
  EXPECT_TRUE(v);
  EXPECT_EQ(r->remaining(), 0);
}

TEST(PacketBits, ReadingChangesOnlyTheRequestedBits) {
  Packet w(PACKET_NETWORK, 8);
  uint8_t src = 0xFD;  // only bits 0..2 (101) travel
  w.doBits(&src, 3);
  uint8_t flag = 0x00;  // bit 3 clear
  // The second argument is the bit number inside the caller's byte, not inside the packet. The bit
  // happens to land in bit 3 of the group as well, because three bits were written before it. It
  // is clear, so the group stays 0x05.
  w.doBool(&flag, 3);
  EXPECT_EQ(bytesOf(w), (Bytes{0x05}));

  auto r = readerOf(bytesOf(w));
  // The upper five bits are set beforehand to show that they survive: 0xF0 with 101 put into the
  // low three bits gives 0xF5.
  uint8_t bits = 0xF0;
  r->doBits(&bits, 3);
  EXPECT_EQ(bits, 0xF5);
  // The packet's bit is 0, so bit 3 alone is cleared: 0xFF becomes 0xF7.
  uint8_t flags = 0xFF;
  r->doBool(&flags, 3);
  EXPECT_EQ(flags, 0xF7);
}

// An open group is remembered as a place in the buffer. If reset kept it, the boolean after the
// four zero bytes would be put into byte 0, which by then belongs to the word.
TEST(PacketBits, ResetAndRewindCloseTheOpenGroup) {
  Packet w(PACKET_NETWORK, 16);
  bool yes = true;
  uint32_t zero = 0;
  w.doBoolean(&yes);
  w.reset();
  EXPECT_EQ(w.getLength(), 0);
  w.doU32(&zero);
  w.doBoolean(&yes);  // must not go into the old group byte
  EXPECT_EQ(bytesOf(w), (Bytes{0, 0, 0, 0, 0x01}));

  // The same packet now reads its own bytes. The group opened while writing has to be forgotten
  // here too, so that the boolean is taken from byte 4 after the word.
  w.rewindToRead();
  uint32_t u = 1;
  bool b = false;
  w.doU32(&u);
  w.doBoolean(&b);
  EXPECT_EQ(u, 0u);
  EXPECT_TRUE(b);
}

// A growable packet enlarges its buffer past its capacity while writing,
// keeping what was written and the open bit group, which the bits written
// after the growth still fill.
TEST(PacketBits, AGrowablePacketKeepsItsBytesAndItsOpenGroupAcrossGrowth) {
  // Two bytes are used up by the group byte and the first varint, so growth starts almost at once
  // and while the group has seven bits free.
  Packet w(PACKET_NETWORK, 2);
  w.bGrowable = true;
  bool yes = true, no = false;
  w.doBoolean(&yes);
  for (uint32_t i = 0; i < 1000; ++i) w.doUVarInt(&i);
  w.doBoolean(&no);
  w.doBoolean(&yes);
  EXPECT_GE(w.capacity, w.getLength());
  // One group byte, then one byte for each of 0 to 127 and two for each of 128 to 999, 1873 in
  // total. The last two booleans add nothing, as they go into bits 1 and 2 of the first byte.
  EXPECT_EQ(w.getLength(), 1 + 128 + 2 * 872);

  w.rewindToRead();
  bool b0 = false, b1 = true, b2 = false;
  w.doBoolean(&b0);
  for (uint32_t i = 0; i < 1000; ++i) {
    uint32_t v = 0;
    w.doUVarInt(&v);
    ASSERT_EQ(v, i);
  }
  w.doBoolean(&b1);
  w.doBoolean(&b2);
  EXPECT_TRUE(b0);
  EXPECT_FALSE(b1);
  EXPECT_TRUE(b2);
  EXPECT_FALSE(w.hasError());
  EXPECT_EQ(w.remaining(), 0);
}

// ---------------------------------------------------------------- varints

struct UCase {
  // Seven bits per byte, lowest group first, with the top bit set while more bytes follow. 300 is
  // 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02.
  uint32_t value;
  Bytes wire;
};

// The values sit on both sides of each change in length, from one byte up to five, and end at the
// largest one the format takes, 0x7FFFFFFF.
TEST(PacketVarInt, UnsignedAtTheGroupBoundaries) {
  const UCase cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {2097151, {0xFF, 0xFF, 0x7F}},
      {2097152, {0x80, 0x80, 0x80, 0x01}},
      {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
      {268435456, {0x80, 0x80, 0x80, 0x80, 0x01}},
      {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
  };
  for (const UCase& c : cases) {
    Packet w(PACKET_NETWORK, 16);
    uint32_t v = c.value;
    w.doUVarInt(&v);
    EXPECT_EQ(bytesOf(w), c.wire) << c.value;
    // Reads from the literal bytes, not from the writer's output, so a matching mistake in both
    // directions can't cancel out.
    auto r = readerOf(c.wire);
    uint32_t back = 12345;
    r->doUVarInt(&back);
    EXPECT_EQ(back, c.value);
    EXPECT_FALSE(r->hasError());
    EXPECT_EQ(r->remaining(), 0);
  }
}

struct SCase {
  // Sign and magnitude, not two's complement: the first byte holds six magnitude bits, the sign in
  // bit 6 and the continuation flag in bit 7; later bytes hold seven bits. For -1000 the magnitude
  // is 15 * 64 + 40, so the bytes are 0x28 | 0x40 | 0x80 = 0xE8 and 0x0F.
  int32_t value;
  Bytes wire;
};

// With six bits in the first byte the lengths change at 64 and 8192, instead of 128 and 16384 as
// for unsigned values.
TEST(PacketVarInt, SignedAtTheGroupBoundariesBothSigns) {
  const SCase cases[] = {
      {0, {0x00}},
      {63, {0x3F}},
      {-63, {0x7F}},
      {64, {0x80, 0x01}},
      {-1, {0x41}},
      {-64, {0xC0, 0x01}},
      {-65, {0xC1, 0x01}},
      {1000, {0xA8, 0x0F}},
      {-1000, {0xE8, 0x0F}},
      {8191, {0xBF, 0x7F}},
      {8192, {0x80, 0x80, 0x01}},
      {0x7FFFFFFF, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {-0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const SCase& c : cases) {
    Packet w(PACKET_NETWORK, 16);
    int32_t v = c.value;
    w.doVarInt(&v);
    EXPECT_EQ(bytesOf(w), c.wire) << c.value;
    auto r = readerOf(c.wire);
    EXPECT_EQ(r->getVarInt(), c.value);
    EXPECT_FALSE(r->hasError());
    EXPECT_EQ(r->remaining(), 0);
  }
  // A negative zero from outside still reads as zero.
  EXPECT_EQ(readerOf({0x40})->getVarInt(), 0);
}

// Covers input that ends too early, runs past five bytes or exceeds 31 bits of magnitude. A failed
// read must overwrite the variable with 0 and leave nothing to read, even where bytes were still
// there, so a caller can't go on with an old value.
TEST(PacketVarInt, MalformedInputSetsTheErrorState) {
  const Bytes badUnsigned[] = {
      {},
      {0x80},                                // cut short
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},  // a sixth byte
      {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // 2^32 - 1
      {0x80, 0x80, 0x80, 0x80, 0x08},        // 2^31
  };
  for (const Bytes& wire : badUnsigned) {
    auto r = readerOf(wire);
    uint32_t v = 77;
    r->doUVarInt(&v);
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(r->remaining(), 0);
  }
  // The fifth byte starts at bit 27 here, against bit 28 in the unsigned form, so the largest one
  // allowed is 0x0F instead of 0x07.
  const Bytes badSigned[] = {
      {0xC0},
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
      {0xBF, 0xFF, 0xFF, 0xFF, 0x1F},  // magnitude 2^32 - 1
      {0xC0, 0x80, 0x80, 0x80, 0x10},  // -2^31
  };
  for (const Bytes& wire : badSigned) {
    auto r = readerOf(wire);
    EXPECT_EQ(r->getVarInt(), 0);
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(r->remaining(), 0);
  }
}

// The range the reader enforces with its error state is a program error for the writer. INT32_MIN
// is excluded because its magnitude, 2^31, needs a 32nd bit.
TEST(PacketVarIntDeathTest, ValuesOutsideTheFormatAreFatalOnWriting) {
  EXPECT_EXIT(
      {
        Packet w(PACKET_NETWORK, 16);
        uint32_t v = 0x80000000u;
        w.doUVarInt(&v);
      },
      testing::ExitedWithCode(FATAL), "Statement: value<=VARINT_MAX");
  EXPECT_EXIT(
      {
        Packet w(PACKET_NETWORK, 16);
        int32_t v = INT32_MIN;
        w.doVarInt(&v);
      },
      testing::ExitedWithCode(FATAL), "Statement: value!=INT32_MIN");
}

// ---------------------------------------------------------------- floats

struct FCase {
  // The word has a sign bit, five exponent bits with bias 15 and ten mantissa bits. 3.14159 is 2 *
  // 1.570795; the mantissa is cut to 584/1024 (0x248), giving 0x4248, which reads back as
  // 3.140625.
  float value;
  uint16_t word;
  float back;
};

// Exponent 0 is an ordinary exponent too, so 0x0010 means 2^-15 * 1040/1024. Nonzero values too
// small for the format are raised to that word with their sign kept, so they don't turn into zero;
// values too large are lowered to 0x7FEF.
TEST(PacketFloat16, TruncationClampsAndZeros) {
  const float tiny = std::ldexp(1040.0f, -25);   // word 0x0010, about 3.0994e-5
  const float largest = 129984.0f;               // word 0x7FEF
  const FCase cases[] = {
      {1.0f, 0x3C00, 1.0f},
      {0.5f, 0x3800, 0.5f},
      {-2.5f, 0xC100, -2.5f},
      {3.14159f, 0x4248, 3.140625f},
      {1000.0f, 0x63D0, 1000.0f},
      {1.0e-4f, 0x068D, std::ldexp(1677.0f, -24)},
      {100000.0f, 0x7E1A, 99968.0f},  // exponent field 31 is an ordinary exponent
      {0.0f, 0x0000, 0.0f},
      {-0.0f, 0x0000, 0.0f},
      {1.0e-9f, 0x0010, tiny},
      {2.0e-6f, 0x0010, tiny},
      {-2.0e-6f, 0x8010, -tiny},
      {130000.0f, 0x7FEF, largest},
      {500000.0f, 0x7FEF, largest},
      {1.0e6f, 0x7FEF, largest},
      {-1.0e6f, 0xFFEF, -largest},
  };
  for (const FCase& c : cases) {
    Packet w(PACKET_NETWORK, 4);
    float v = c.value;
    w.doFloat16(&v);
    // Compares bits because == treats -0.0 and 0.0 as equal. Writing must keep the caller's -0.0,
    // although the word sent is 0x0000 and reads back as +0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(v), std::bit_cast<uint32_t>(c.value)) << "writing changed the value";
    EXPECT_EQ(bytesOf(w), (Bytes{uint8_t(c.word), uint8_t(c.word >> 8)})) << c.value;
    auto r = readerOf(bytesOf(w));
    float back = 123.0f;
    r->doFloat16(&back);
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.back)) << c.value << " read " << back;
  }
}

// The packet has exactly six bytes, two per component, so a vector that took more would end the
// process.
TEST(PacketFloat16, VectorIsThreeFloat16InOrderAndShortReadsFail) {
  Packet w(PACKET_NETWORK, 6);
  V3 v(1.0f, -2.5f, 3.14159f);
  w.doVector16(&v);
  EXPECT_EQ(bytesOf(w), (Bytes{0x00, 0x3C, 0x00, 0xC1, 0x48, 0x42}));
  auto r = readerOf(bytesOf(w));
  V3 back(9.0f, 9.0f, 9.0f);
  r->doVector16(&back);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(back, V3(1.0f, -2.5f, 3.140625f));

  // One byte of the last component is missing. The two components before it keep the values read,
  // and the third goes to 0 instead of keeping the 3.140625 from the read above.
  auto cut = readerOf(Bytes{0x00, 0x3C, 0x00, 0xC1, 0x48});
  cut->doVector16(&back);
  EXPECT_TRUE(cut->hasError());
  EXPECT_EQ(back, V3(1.0f, -2.5f, 0.0f)) << "the missing component reads as 0";
}

// Unlike doFloat16, this function changes the variable it writes from. Both sides then go on
// calculating with the same rounded number, where the writer would otherwise keep a slightly
// different one.
TEST(PacketFloat, DoubleAsFloatLeavesTheWriterWithTheReadersValue) {
  Packet w(PACKET_NETWORK, 4);
  double v = 0.1;
  w.doDoubleAsFloat(&v);
  EXPECT_EQ(v, double(0.1f));
  EXPECT_NE(v, 0.1);
  EXPECT_EQ(bytesOf(w), (Bytes{0xCD, 0xCC, 0xCC, 0x3D}));
  auto r = readerOf(bytesOf(w));
  double back = 0.0;
  r->doDoubleAsFloat(&back);
  EXPECT_EQ(back, v);
}

// ---------------------------------------------------------------- raw items and CRC

TEST(PacketRaw, WordsAreLittleEndian) {
  // Lowest byte first, whatever the item before it was; the other fixed-size words in these tests
  // follow the same order.
  Packet w(PACKET_NETWORK, 8);
  uint32_t v = 0x11223344u;
  w.doU32(&v);
  EXPECT_EQ(bytesOf(w), (Bytes{0x44, 0x33, 0x22, 0x11}));
  auto r = readerOf(bytesOf(w));
  uint32_t back = 0;
  r->doU32(&back);
  EXPECT_EQ(back, v);
}

TEST(PacketCrc, CheckValueAndCoverage) {
  Packet w(PACKET_NETWORK, 64);
  char digits[] = "123456789";
  w.doBytes(digits, 9);
  // An end of -1 means up to the end of the content. 0xCBF43926 is the well-known CRC-32 check
  // value for these nine digits; the array's closing zero byte isn't written and so isn't covered.
  EXPECT_EQ(w.doCRC32(0, -1), 0xCBF43926u);
  EXPECT_EQ(w.getLength(), 9);  // the cursor did not move
  // An empty range is allowed and gives 0.
  EXPECT_EQ(w.doCRC32(0, 0), 0u);
  // The next bytes written follow the nine.
  char more[] = "x";
  w.doBytes(more, 1);
  EXPECT_NE(w.doCRC32(0, -1), 0xCBF43926u);
  // With an explicit end the tenth byte is left out, so the first value comes back.
  EXPECT_EQ(w.doCRC32(0, 9), 0xCBF43926u);

  // Nothing has been read yet, so in a reader -1 reaches the end of the received bytes, not the
  // cursor.
  auto r = readerOf(Bytes(digits, digits + 9));
  EXPECT_EQ(r->doCRC32(0, -1), 0xCBF43926u);
}

// ---------------------------------------------------------------- strings

struct StrCase {
  UString text;
  Bytes utf8;
};

// The length counts UTF-8 bytes, not characters: the last case has three characters but announces
// 5. It is written as a varint, which is one byte for these short texts; the scramble applies to
// the text bytes and not to the length.
TEST(PacketString, LengthThenScrambledUtf8) {
  const StrCase cases[] = {
      {u"", {}},
      {u"Hi", {0x48, 0x69}},
      {u"\u00e9", {0xC3, 0xA9}},
      {u"a\u20acb", {0x61, 0xE2, 0x82, 0xAC, 0x62}},
  };
  for (const StrCase& c : cases) {
    Packet w(PACKET_NETWORK, 64);
    UString v = c.text;
    w.doUString(&v);
    Bytes expected{uint8_t(c.utf8.size())};
    for (uint8_t b : c.utf8) expected.push_back(uint8_t(b ^ Packet::STRING_SCRAMBLE));
    EXPECT_EQ(bytesOf(w), expected);
    auto r = readerOf(bytesOf(w));
    UString back = u"old";
    r->doUString(&back);
    EXPECT_EQ(back, c.text);
    EXPECT_FALSE(r->hasError());
  }
}

TEST(PacketString, LongestStringAndTextEndsAtZeroByte) {
  // 511 two-byte characters and one single-byte character make 1023 bytes, the most that passes
  // length<BUFFERSIZE. That length itself takes a two-byte varint.
  UString longest(511, u'\u00e9');
  longest += u'a';  // 1023 UTF-8 bytes
  Packet w(PACKET_NETWORK, 2048);
  w.doUString(&longest);
  EXPECT_EQ(w.getLength(), 2 + 1023);
  auto r = readerOf(bytesOf(w));
  UString back;
  r->doUString(&back);
  EXPECT_EQ(back, longest);

  // The zero is appended separately, because a string built from a plain literal would end at it.
  UString withNul = u"ab";
  withNul += u'\0';
  withNul += u"cd";
  Packet w2(PACKET_NETWORK, 16);
  w2.doUString(&withNul);
  uint32_t after = 9;
  w2.doUVarInt(&after);
  auto r2 = readerOf(bytesOf(w2));
  r2->doUString(&back);
  EXPECT_EQ(back, u"ab");
  uint32_t next = 0;
  r2->doUVarInt(&next);  // the whole item was consumed
  EXPECT_EQ(next, 9u);
}

// The limit protects the reader, so a sender that exceeds it isn't stopped. The second string is
// one character too long, which empties the result and sets the error state instead of cutting the
// text to 16.
TEST(PacketString, MaximumLengthIsCheckedOnReadingOnly) {
  UString sixteen(16, u'x'), seventeen(17, u'y');
  Packet w(PACKET_NETWORK, 64);
  w.doUString(&sixteen, 16);
  w.doUString(&seventeen, 16);  // writing passes
  auto r = readerOf(bytesOf(w));
  UString a, b = u"old";
  r->doUString(&a, 16);
  EXPECT_EQ(a, sixteen);
  EXPECT_FALSE(r->hasError());
  r->doUString(&b, 16);
  EXPECT_EQ(b, u"");
  EXPECT_TRUE(r->hasError());
}

// 0x80, 0x08 is the varint for 8 * 128 = 1024, one more than the longest string. Its bytes are
// supplied so that the failure can't come from a short buffer, which is what the second case
// tests.
TEST(PacketString, BadLengthsFromOutside) {
  // 1024 bytes announced (and there): the limit is tested before the bytes are read.
  Bytes tooLong{0x80, 0x08};
  tooLong.resize(2 + 1024, 0x41);
  // More bytes announced than are left.
  const Bytes beyond{0x05, 0x41, 0x41};
  // The cast gives both pointers the same type, which the braced list needs.
  for (const Bytes* wire : {static_cast<const Bytes*>(&tooLong), &beyond}) {
    auto r = readerOf(*wire);
    UString s = u"old";
    r->doUString(&s);
    EXPECT_EQ(s, u"");
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(r->remaining(), 0);
  }
}

// The packet has room for the string, so the stop comes from the string limit and not from a full
// buffer.
TEST(PacketStringDeathTest, TooLongToWriteIsFatal) {
  EXPECT_EXIT(
      {
        UString s(1024, u'z');
        Packet w(PACKET_NETWORK, 2048);
        w.doUString(&s);
      },
      testing::ExitedWithCode(FATAL), "Statement: length<BUFFERSIZE");
}

// ---------------------------------------------------------------- addresses

TEST(PacketAddress, AddressWordThenPort) {
  // In memory the address and port are in network order, highest byte first, while the packet
  // sends each lowest byte first. Port 23016 is 0x59E8: 59 E8 in the structure, E8 59 in the
  // packet.
  NetAddress a(0xC0A80102u, 23016);  // 192.168.1.2:23016
  // The socket layout: family, then port and address in network byte order, zeros.
  uint8_t raw[16];
  std::memcpy(raw, &a, 16);
  EXPECT_EQ(a.sin_family, NetAddress::FAMILY_INET);
  EXPECT_EQ(Bytes(raw + 2, raw + 16), (Bytes{0x59, 0xE8, 0xC0, 0xA8, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));

  Packet w(PACKET_NETWORK, 8);
  w.doAddress(&a);
  EXPECT_EQ(bytesOf(w), (Bytes{0x02, 0x01, 0xA8, 0xC0, 0xE8, 0x59}));
  auto r = readerOf(bytesOf(w));
  NetAddress back;
  r->doAddress(&back);
  EXPECT_EQ(back.getAddress(), 0xC0A80102u);
  EXPECT_EQ(back.getPort(), 23016);
  // Comparing the 16 raw bytes also covers the family and the zero padding, which aren't sent and
  // must be restored by the reader.
  EXPECT_EQ(std::memcmp(&back, &a, 16), 0);

  // Cut short: the default address.
  auto cut = readerOf({0x02, 0x01, 0xA8, 0xC0, 0xE8});
  // The address word arrived complete and just the port is short, yet neither part is kept. The
  // variable still held the valid address from above, so the zeros come from this read.
  cut->doAddress(&back);
  EXPECT_TRUE(cut->hasError());
  EXPECT_EQ(back.getAddress(), 0u);
  EXPECT_EQ(back.getPort(), 0);
  EXPECT_EQ(back.sin_family, NetAddress::FAMILY_INET);
}

// ---------------------------------------------------------------- class ids

ClassInfo g_alpha(ClassInfo::hashName(u"PacketTestAlpha"), u"PacketTestAlpha", &g_alpha, nullptr);
// Defined at namespace scope so that it exists for the whole run; its index is looked at after
// buildClassArray.
ClassInfo g_beta(ClassInfo::hashName(u"PacketTestBeta"), u"PacketTestBeta", &g_alpha, nullptr);

// Persistent packets identify a class by its 32-bit name hash, four bytes with the lowest first.
// Network packets send the index in the class array as a varint, which has a meaning only while
// both sides have the same array.
TEST(PacketClassID, HashInPersistentPacketsIndexOtherwise) {
  RuntimeClassManager* manager = RuntimeClassManager::getInstance();
  manager->buildClassArray();
  ASSERT_GE(g_beta.index, 0);
  // Below 128 the index is a single varint byte, which the expected bytes further down rely on.
  ASSERT_LT(g_beta.index, 128);

  const ClassInfo* c = &g_beta;
  Packet persistent(PACKET_PERSISTENT | PACKET_POINTERS, 16);
  persistent.doClassID(&c);
  const uint32_t h = g_beta.hash;
  EXPECT_EQ(bytesOf(persistent), (Bytes{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24)}));
  auto rp = readerOf(bytesOf(persistent), PACKET_PERSISTENT | PACKET_POINTERS);
  const ClassInfo* back = nullptr;
  rp->doClassID(&back);
  EXPECT_EQ(back, &g_beta);

  Packet network(PACKET_NETWORK, 16);
  network.doClassID(&c);
  EXPECT_EQ(bytesOf(network), (Bytes{uint8_t(g_beta.index)}));
  auto rn = readerOf(bytesOf(network));
  back = nullptr;
  rn->doClassID(&back);
  EXPECT_EQ(back, &g_beta);
  EXPECT_FALSE(rn->hasError());
}

TEST(PacketClassID, UnknownClassesFromOutsideSetTheErrorState) {
  RuntimeClassManager* manager = RuntimeClassManager::getInstance();
  manager->buildClassArray();
  // Makes sure that the hash chosen as unknown doesn't belong to a registered class; otherwise the
  // read below would rightly succeed.
  ASSERT_EQ(manager->findByHash(0x0BADC0DEu), nullptr);
  auto rp = readerOf({0xDE, 0xC0, 0xAD, 0x0B}, PACKET_PERSISTENT);
  const ClassInfo* c = &g_alpha;
  rp->doClassID(&c);
  EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(rp->hasError());

  // The size of the array is the first index past its end, the closest wrong value.
  const uint32_t beyond = uint32_t(manager->classArray.size());
  Packet w(PACKET_NETWORK, 8);
  uint32_t index = beyond;
  w.doUVarInt(&index);
  auto rn = readerOf(bytesOf(w));
  c = &g_alpha;
  rn->doClassID(&c);
  EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(rn->hasError());
}

// A class id has no encoding for "none", unlike object references, where 0 means that.
TEST(PacketClassIDDeathTest, WritingNoClassIsFatal) {
  EXPECT_EXIT(
      {
        const ClassInfo* c = nullptr;
        Packet w(PACKET_NETWORK, 8);
        w.doClassID(&c);
      },
      testing::ExitedWithCode(FATAL), "Statement: \\*_class!=NULL");
}

// ---------------------------------------------------------------- object references

// Objects with the UIDs 5, 0 and -2; the lookup knows only the first.
QelBase* g_objects[3];

// The hook receives nothing but the UID, so the objects must be reachable through a
// namespace-scope array.
QelBase* testFind(int32_t uid) { return uid == 5 ? g_objects[0] : nullptr; }

// Installs the lookup for one test at a time. g_objects points into the fixture, so its entries
// may be used only while a test of this fixture runs. TearDown must clear the hook, as
// PacketPointerWithoutRole requires it to be null.
class PacketPointer : public testing::Test {
 protected:
  void SetUp() override {
    const int32_t uids[3] = {5, 0, -2};
    for (int k = 0; k < 3; ++k) {
      g_objects[k] = &objects[k];
      objects[k].objectUID = uids[k];
    }
    Packet::findObjectByUID = &testFind;
  }
  void TearDown() override { Packet::findObjectByUID = nullptr; }

  QelBase objects[3];
};

// The result tells whether a usable reference was passed. An object with UID 0 is written like a
// null pointer, so its identity is lost. When reading, 0 is a normal "none", but a UID that the
// lookup doesn't know also sets the error state.
TEST_F(PacketPointer, UidAsUnsignedVarint) {
  Packet w(PACKET_NETWORK, 16);
  QelBase* none = nullptr;
  QelBase* five = g_objects[0];
  QelBase* zero = g_objects[1];
  EXPECT_FALSE(w.doPointer2(&none));
  EXPECT_TRUE(w.doPointer2(&five));
  EXPECT_FALSE(w.doPointer2(&zero));
  // Written as a plain varint, because no object in the fixture has this UID.
  uint32_t unknown = 9;
  w.doUVarInt(&unknown);
  EXPECT_EQ(bytesOf(w), (Bytes{0x00, 0x05, 0x00, 0x09}));

  auto r = readerOf(bytesOf(w));
  QelBase* o = five;
  EXPECT_FALSE(r->doPointer2(&o));
  EXPECT_EQ(o, nullptr);
  EXPECT_TRUE(r->doPointer2(&o));
  EXPECT_EQ(o, g_objects[0]);
  EXPECT_FALSE(r->doPointer2(&o));  // UID 0 reads as none
  EXPECT_EQ(o, nullptr);
  EXPECT_FALSE(r->hasError());
  o = five;
  EXPECT_FALSE(r->doPointer2(&o));  // no object has UID 9
  EXPECT_EQ(o, nullptr);
  EXPECT_TRUE(r->hasError());
}

// The UID travels as an unsigned varint, which has no form for -2.
TEST_F(PacketPointer, NegativeUidIsFatalOnWriting) {
  EXPECT_EXIT(
      {
        Packet w(PACKET_NETWORK, 16);
        QelBase* o = g_objects[2];
        w.doPointer2(&o);
      },
      testing::ExitedWithCode(FATAL), "Statement: objectUID>=0");
}

// With no lookup installed, the same byte 0x05 reads as none without an error, yet it is still
// consumed so that the items after it stay aligned.
TEST(PacketPointerWithoutRole, ReferencesReadAsNone) {
  ASSERT_EQ(Packet::findObjectByUID, nullptr);
  auto r = readerOf({0x05});
  QelBase object;
  QelBase* o = &object;
  EXPECT_FALSE(r->doPointer2(&o));
  EXPECT_EQ(o, nullptr);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->remaining(), 0);
}

TEST(PacketResource, NamesWithoutAResourceManager) {
  // No object is a resource yet: none is the empty name, any other name is unknown.
  Packet w(PACKET_NETWORK, 16);
  QelBase* none = nullptr;
  w.doResourcePointer2(&none);
  EXPECT_EQ(bytesOf(w), (Bytes{0x00}));
  QelBase object;
  QelBase* o = &object;
  auto empty = readerOf({0x00});
  empty->doResourcePointer2(&o);
  EXPECT_EQ(o, nullptr);
  EXPECT_FALSE(empty->hasError());
  o = &object;
  // A one-byte name, scrambled as a writer would send it, so the read gets as far as looking up
  // the name.
  auto named = readerOf({0x01, 'a' ^ Packet::STRING_SCRAMBLE});
  named->doResourcePointer2(&o);
  EXPECT_EQ(o, nullptr);
  EXPECT_TRUE(named->hasError());
}

TEST(PacketObject, APacketIsATreeObjectWithoutAClassOfItsOwn) {
  // The queue owns the packet once it is added as a child, so the packet must come from new and
  // must not be deleted separately. The extracted piece has no parent and isn't deleted with the
  // queue.
  auto* queue = new QelBase();
  auto* p = new Packet(PACKET_NETWORK, 8);
  EXPECT_EQ(p->getClass(), QelBase::staticClass());
  EXPECT_EQ(p->objectUID, -1);
  queue->addChild(p);
  auto piece = p->extract(0);
  EXPECT_EQ(piece->getClass(), QelBase::staticClass());
  EXPECT_EQ(piece->pParent, nullptr);
  delete queue;  // takes the queued packet and its buffer with it
}

// ---------------------------------------------------------------- modes and errors

TEST(PacketModes, ConstructionResetAndRewind) {
  Packet big(0);
  EXPECT_EQ(big.capacity, Packet::DEFAULT_CAPACITY);
  EXPECT_EQ(big.remaining(), Packet::DEFAULT_CAPACITY) << "room for the whole capacity";
  EXPECT_TRUE(big.isWriting());
  EXPECT_EQ(big.sequence, -1);
  EXPECT_EQ(big.getLength(), 0);

  // A capacity of 0 allocates no buffer. Reading must then fail by the length check, before the
  // null pointer is used.
  Packet empty(PACKET_NETWORK, 0);
  EXPECT_EQ(empty.buffer, nullptr);
  empty.rewindToRead();
  uint32_t v = 3;
  empty.doU32(&v);
  EXPECT_EQ(v, 0u);
  EXPECT_TRUE(empty.hasError());

  Packet p(PACKET_NETWORK, 8);
  uint32_t word = 0x01020304;
  p.doU32(&word);
  p.rewindToRead();
  EXPECT_EQ(p.remaining(), 4) << "readable up to what was written";
  EXPECT_EQ(p.getLength(), 4);
  EXPECT_TRUE(p.hasRemaining(4));
  EXPECT_FALSE(p.hasRemaining(5));
  uint8_t b;
  p.doBytes(&b, 1);
  EXPECT_EQ(p.remaining(), 3);
  // The readable end moves from the 4 bytes written back to the capacity, so 8 bytes are offered
  // although half of them were never filled here.
  p.reset();  // stays a reading packet over the whole buffer
  EXPECT_FALSE(p.isWriting());
  EXPECT_EQ(p.remaining(), 8);
}

// Three misuses by the caller: rewinding a packet that already reads, writing bytes 4 to 7 into a
// capacity of 6 without bGrowable, and announcing more received bytes than the buffer holds.
TEST(PacketModesDeathTest, ProgramFaultsAreFatal) {
  EXPECT_EXIT(
      {
        Packet p(PACKET_NETWORK, 8);
        p.rewindToRead();
        p.rewindToRead();
      },
      testing::ExitedWithCode(FATAL), "Statement: bWriting");
  EXPECT_EXIT(
      {
        Packet p(PACKET_NETWORK, 6);
        uint32_t v = 1;
        p.doU32(&v);
        p.doU32(&v);
      },
      testing::ExitedWithCode(FATAL), "Assertion failed");
  EXPECT_EXIT(
      {
        Packet p(PACKET_NETWORK, 6);
        p.startReading(7);
      },
      testing::ExitedWithCode(FATAL), "Statement: length>=0&&length<=capacity");
}

TEST(PacketModes, BytesFilledFromOutsideAreReadAfreshAndTheNextDatagramIsWrittenAfresh) {
  Packet p(PACKET_NETWORK, 8);
  uint8_t bits = 5;
  p.doBits(&bits, 3);  // a half-used bit group that must not carry over
  // One byte was written, so asking for four puts the packet into the error state that
  // startReading has to clear.
  p.rewindToRead();
  uint32_t v = 0;
  p.doU32(&v);
  ASSERT_TRUE(p.hasError());

  const uint8_t received[] = {0x04, 0x03, 0x02, 0x01, 0x01};
  std::memcpy(p.buffer, received, sizeof(received));
  // The caller copies into the buffer first and then states how many bytes are valid. The call
  // sets the readable end to 5 and drops the old error and bit group.
  p.startReading(5);
  EXPECT_FALSE(p.isWriting());
  EXPECT_FALSE(p.hasError()) << "a new datagram starts without the old one's error";
  EXPECT_EQ(p.getLength(), 5);
  p.doU32(&v);
  EXPECT_EQ(v, 0x01020304u);
  bool flag = false;
  p.doBoolean(&flag);
  EXPECT_TRUE(flag) << "a fresh bit group from the fifth byte";
  EXPECT_EQ(p.remaining(), 0);
  // The group byte still has seven unread bits, so a boolean succeeds with 0 bytes remaining. An
  // exhausted packet therefore shows up as an error only at the next item that needs a new byte.
  p.doBoolean(&flag);
  EXPECT_FALSE(p.hasError()) << "still inside that group";
  p.doU32(&v);
  EXPECT_TRUE(p.hasError()) << "nothing beyond the received bytes";

  p.startWriting();
  EXPECT_TRUE(p.isWriting());
  EXPECT_FALSE(p.hasError());
  EXPECT_EQ(p.getLength(), 0);
  EXPECT_EQ(p.remaining(), 8);
}

// The variables start with values other than the defaults, so the zeros checked below must have
// been written by the failed reads.
TEST(PacketErrors, AfterAnErrorEveryReadYieldsItsDefault) {
  // A varint with a sixth byte, then bytes that would read well on their own.
  auto r = readerOf({0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x07, 0x41, 0x42, 0x43, 0x44});
  uint32_t u = 1;
  r->doUVarInt(&u);
  EXPECT_TRUE(r->hasError());
  EXPECT_NE(r->getErrorReason(), nullptr);
  EXPECT_EQ(r->remaining(), 0);
  EXPECT_FALSE(r->hasRemaining(1));

  uint32_t word = 1;
  bool flag = true;
  uint8_t bits = 0xFF;
  float f = 1.0f;
  UString s = u"x";
  uint8_t raw[3] = {1, 2, 3};
  r->doU32(&word);
  r->doBoolean(&flag);
  r->doBits(&bits, 4);
  r->doFloat16(&f);
  r->doUString(&s);
  r->doBytes(raw, 3);
  EXPECT_EQ(word, 0u);
  EXPECT_FALSE(flag);
  // The default applies to the four requested bits; the upper four belong to the caller and stay
  // set.
  EXPECT_EQ(bits, 0xF0);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(s, u"");
  EXPECT_EQ(Bytes(raw, raw + 3), (Bytes{0, 0, 0}));
  EXPECT_EQ(r->getVarInt(), 0);

  r->reset();
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->getErrorReason(), nullptr);
}

// The arguments are the count, the smallest size of one item in bytes and the largest count
// allowed. Five items of 2 bytes exactly fill the ten left and pass; six would need 12 and fail.
TEST(PacketErrors, CountsAreBoundedBeforeAllocation) {
  auto r = readerOf(Bytes(10, 0));
  EXPECT_TRUE(r->checkCount(5, 2, 100));
  EXPECT_TRUE(r->checkCount(0, 12, 0));
  EXPECT_FALSE(r->hasError());
  EXPECT_FALSE(r->checkCount(6, 2, 100));  // twelve bytes, ten left
  EXPECT_TRUE(r->hasError());

  // An item size of 0 turns the byte test off, so the upper limit alone must refuse 101.
  EXPECT_FALSE(readerOf(Bytes(10, 0))->checkCount(101, 0, 100));
  EXPECT_FALSE(readerOf(Bytes(10, 0))->checkCount(-1, 1, 100));
  // The count is below its limit, so the byte test has to refuse it, in 64-bit arithmetic: cut to
  // 32 bits, 2^40 would become 0 and pass.
  EXPECT_FALSE(readerOf(Bytes(10, 0))->checkCount(int64_t(1) << 40, 4, int64_t(1) << 50));

  Packet w(PACKET_NETWORK, 4);
  // A writer isn't checked, though 1000 breaks both limits.
  EXPECT_TRUE(w.checkCount(1000, 4, 10));
}

// ---------------------------------------------------------------- pieces

void setHeader(Packet& p, int32_t sequence) {
  // Supplies a unique address to compare; it isn't a real Node and must not be dereferenced.
  static int node;
  p.sourceNode = reinterpret_cast<Node*>(&node);
  p.peerAddress = NetAddress(0x7F000001u, 5);
  p.time = 2.5;
  p.sequence = sequence;
  p.bContinued = true;
}

// The header fields are members of the packet and not part of its bytes, so a comparison of bytes
// would miss them.
void expectHeader(const Packet& p, const Packet& from) {
  EXPECT_EQ(p.isWriting(), from.isWriting());
  EXPECT_EQ(p.sourceNode, from.sourceNode);
  EXPECT_EQ(std::memcmp(&p.peerAddress, &from.peerAddress, sizeof(NetAddress)), 0);
  EXPECT_EQ(p.time, from.time);
  EXPECT_EQ(p.sequence, from.sequence);
  EXPECT_EQ(p.bContinued, from.bContinued);
}

// The piece starts at the cursor: after two bytes are read, five more are bytes 3 to 7, and the
// source moves on to the last three.
TEST(PacketPieces, ExtractGivesAReadingPacketOfItsOwn) {
  auto r = readerOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  setHeader(*r, 7);
  uint8_t two[2];
  r->doBytes(two, 2);
  auto piece = r->extract(5);
  EXPECT_FALSE(piece->isWriting());
  EXPECT_EQ(piece->flags, r->flags);
  EXPECT_EQ(piece->remaining(), 5);
  EXPECT_EQ(bytesOf(*piece), (Bytes{3, 4, 5, 6, 7}));
  expectHeader(*piece, *r);
  EXPECT_EQ(r->remaining(), 3);
  EXPECT_FALSE(r->hasError());

  // Asking for 4 of the 3 bytes left gives no shortened piece. Both packets go into the error
  // state, so the failure is seen whichever one the caller checks.
  auto tooMuch = r->extract(4);
  EXPECT_TRUE(r->hasError());
  EXPECT_TRUE(tooMuch->hasError());
  EXPECT_EQ(tooMuch->remaining(), 0);
  EXPECT_EQ(r->extract(-1)->remaining(), 0);
}

TEST(PacketPieces, ConcatenateAndAppend) {
  Packet head(PACKET_NETWORK, 8);
  setHeader(head, 11);
  uint8_t h[3] = {0xA1, 0xA2, 0xA3};
  head.doBytes(h, 3);
  Packet payload(PACKET_NETWORK, 16);
  uint8_t body[6] = {0, 1, 2, 3, 4, 5};
  payload.doBytes(body, 6);

  // Takes 3 payload bytes from offset 2 on, which are 2, 3 and 4. The new packet is sized exactly,
  // 3 + 3 = 6, and gets its header fields from head.
  auto datagram = head.concatenate(payload, 2, 3);
  EXPECT_EQ(datagram->capacity, 6);
  EXPECT_EQ(bytesOf(*datagram), (Bytes{0xA1, 0xA2, 0xA3, 2, 3, 4}));
  EXPECT_EQ(datagram->getLength(), 6);
  expectHeader(*datagram, head);

  // Two received pieces joined into one payload that takes the first one's header.
  auto first = readerOf({1, 2});
  setHeader(*first, 20);
  auto second = readerOf({3, 4, 5});
  // Differs from the first piece's 20 so that a second append taking over the header would be
  // noticed.
  second->sequence = 21;
  Packet joined(PACKET_NETWORK, 5);
  joined.rewindToRead();  // an empty reading packet is put in writing mode
  // Appending to the empty packet switches it to writing and copies the header; the next append
  // adds bytes only. The capacity of 5 is just enough for 2 + 3.
  first->appendTo(&joined);
  second->appendTo(&joined);
  EXPECT_TRUE(joined.isWriting());
  EXPECT_EQ(joined.sequence, 20);
  EXPECT_EQ(joined.sourceNode, first->sourceNode);
  EXPECT_EQ(joined.getLength(), 5);
  joined.rewindToRead();
  uint8_t all[5];
  joined.doBytes(all, 5);
  EXPECT_EQ(Bytes(all, all + 5), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(joined.remaining(), 0);
}

} // namespace

}  // namespace PacketTest
