#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "base/StringUtils.h"
#include "support/TestUtf.h"

namespace StringUtilsTest {

namespace {

using Pieces = std::vector<UString>;

TEST(StringUtils, ReplaceAllNeverSearchesInsertedText) {
  UString format = u"%s v%s.%s %s";
  replaceAll(format, u"%s", u"%ls");
  EXPECT_EQ(format, u"%ls v%ls.%ls %ls");
  UString grow = u"aa";
  replaceAll(grow, u"a", u"aa");
  EXPECT_EQ(grow, u"aaaa");
  UString none = u"abc";
  replaceAll(none, u"x", u"y");
  EXPECT_EQ(none, u"abc");
}

TEST(StringUtils, CaseAndTrim) {
  UString cafe = u"caf\u00e9";
  toUpper(cafe);
  EXPECT_EQ(cafe, u"CAF\u00e9");
  UString blanks = u" \t\r\n";
  trim(blanks);
  EXPECT_EQ(blanks, u"");
  UString inner = u" a b ";
  trim(inner);
  EXPECT_EQ(inner, u"a b");
}

TEST(StringUtils, FileNameOf) {
  EXPECT_EQ(fileNameOf(u"src\\MemoryIniFile"), u"MemoryIniFile");
  EXPECT_EQ(fileNameOf(u"a/b\\c"), u"c");
  EXPECT_EQ(fileNameOf(u"a/b/"), u"");
  EXPECT_EQ(fileNameOf(u"name"), u"name");
}

TEST(StringUtils, Split) {
  const struct {
    UString text;
    Pieces pieces;
  } cases[] = {
      {u"a\r\nb\n", {u"a", u"b"}},
      {u"", {}},
      {u"\n", {u""}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r", {u"a\r"}},
      {u"\r\n", {u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.text), c.pieces) << toUtf8(c.text);
}

TEST(StringUtils, ParseNumbers) {
  EXPECT_EQ(parseInt(u"12abc"), 12);
  EXPECT_EQ(parseInt(u"x"), 0);
  EXPECT_EQ(parseInt(u"  -7"), -7);
  EXPECT_EQ(parseInt(u"99999999999"), INT32_MAX);
  EXPECT_DOUBLE_EQ(parseDouble(u" 2.5"), 2.5);
  EXPECT_DOUBLE_EQ(parseDouble(u"1,5"), 1.0);
  EXPECT_DOUBLE_EQ(parseDouble(u"-1e3x"), -1000.0);
  EXPECT_DOUBLE_EQ(parseDouble(u"x"), 0.0);
}

TEST(StringUtils, ScansReportWhetherANumberConverted) {
  const struct {
    UString text;
    bool bInt;
    int32_t i;
    bool bHex;
    uint32_t x;
    bool bDouble;
    double d;
  } cases[] = {
      {u"12", true, 12, true, 0x12, true, 12.0},
      {u"\t-0x1F", true, 0, true, 0xFFFFFFE1u, true, -0.0},  // no hexadecimal floats
      {u"0x", true, 0, true, 0, true, 0.0},
      {u"ff00ff00", false, 0, true, 0xFF00FF00u, false, 0},
      {u"FFFFFFFFFF", false, 0, true, 0xFFFFFFFFu, false, 0},
      {u"-2147483649", true, INT32_MIN, true, 0xFFFFFFFFu, true, -2147483649.0},
      {u"+.5e1", false, 0, false, 0, true, 5.0},
      {u"", false, 0, false, 0, false, 0},
      {u"NULL", false, 0, false, 0, false, 0},
      {u"- 1", false, 0, false, 0, false, 0},
      {u"1e999", true, 1, true, 0x1E999, false, 0},
  };
  for (const auto& c : cases) {
    int32_t i = 77;
    uint32_t x = 77;
    double d = 77.0;
    EXPECT_EQ(scanInt(c.text, &i), c.bInt) << toUtf8(c.text);
    EXPECT_EQ(i, c.bInt ? c.i : 77) << toUtf8(c.text);
    EXPECT_EQ(scanHex(c.text, &x), c.bHex) << toUtf8(c.text);
    EXPECT_EQ(x, c.bHex ? c.x : 77u) << toUtf8(c.text);
    EXPECT_EQ(scanDouble(c.text, &d), c.bDouble) << toUtf8(c.text);
    EXPECT_EQ(d, c.bDouble ? c.d : 77.0) << toUtf8(c.text);
  }
  float f = 1.0f;
  EXPECT_TRUE(scanFloat(u"0.1", &f));
  EXPECT_EQ(f, 0.1f);
  EXPECT_FALSE(scanFloat(u"1e40", &f));  // beyond a float
  EXPECT_EQ(f, 0.1f);
}

UString units(std::initializer_list<char16_t> list) { return UString(list); }

// Both directions, one character of every length and the ends of the planes:
// a surrogate pair is one four-byte character.
TEST(StringUtils, Utf8RoundTripsAcrossPlanes) {
  const struct {
    UString text;
    ByteString bytes;
  } cases[] = {
      {u"A", "A"},
      {UString(1, u'\0'), ByteString(1, '\0')},
      {u"\u007f", "\x7F"},
      {u"\u0080", "\xC2\x80"},
      {u"\u00e9", "\xC3\xA9"},
      {u"\u07ff", "\xDF\xBF"},
      {u"\u0800", "\xE0\xA0\x80"},
      {u"\u20ac", "\xE2\x82\xAC"},
      {u"\ud7ff", "\xED\x9F\xBF"},  // the last unit before the surrogates
      {u"\ue000", "\xEE\x80\x80"},  // the first after them
      {u"\uffff", "\xEF\xBF\xBF"},
      {units({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},  // U+10000
      {units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},  // U+1F600, an emoji
      {units({0xD83C, 0xDFF3}), "\xF0\x9F\x8F\xB3"},
      {units({0xD869, 0xDED6}), "\xF0\xAA\x9B\x96"},  // plane 2
      {units({0xDB40, 0xDC01}), "\xF3\xA0\x80\x81"},  // plane 14
      {units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      {units({u'a', 0xD83D, 0xDE00, u'b'}), "a\xF0\x9F\x98\x80" "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUtf8(c.text), c.bytes) << c.bytes.size() << " bytes";
    EXPECT_EQ(fromUtf8(c.bytes), c.text) << c.bytes.size() << " bytes";
    char field[32] = {};
    copyToChar32(field, c.text);
    if (c.text != UString(1, u'\0')) {
      EXPECT_EQ(fromCharField(field, sizeof(field)), c.text);
    }
  }
}

// A surrogate half without its partner is no character: U+FFFD on writing.
TEST(StringUtils, Utf8WritesLoneSurrogatesAsReplacement) {
  const struct {
    UString text;
    ByteString bytes;
  } cases[] = {
      {units({0xD83D}), "\xEF\xBF\xBD"},
      {units({0xDE00}), "\xEF\xBF\xBD"},
      {units({0xDE00, 0xD83D}), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the halves the wrong way round
      {units({0xD83D, u'a'}), "\xEF\xBF\xBD" "a"},
      {units({u'x', 0xD83D, 0xD83D, 0xDE00}), "x\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUtf8(c.text), c.bytes) << c.bytes.size() << " bytes";
    const UString back = fromUtf8(c.bytes);
    EXPECT_EQ(toUtf8(back), c.bytes) << "the replacement survives further round trips";
  }
}

// What the readers make of bytes that are no well-formed UTF-8: one U+FFFD
// per broken sequence, never a read past the end.
TEST(StringUtils, Utf8ReplacesMalformedAndOverlongSequences) {
  const struct {
    ByteString bytes;
    UString text;
  } cases[] = {
      {"a\x80" "b", u"a\uFFFDb"},                         // a stray continuation byte
      {"a\xC3" "Ab", u"a\uFFFDAb"},                        // a continuation byte missing
      {"\xC3", u"\uFFFD"},                                 // cut short by the end
      {"a\xE2\x82", u"a\uFFFD"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},                       // overlong zero
      {"\xC1\xBF", u"\uFFFD\uFFFD"},                       // overlong U+007F
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},             // overlong slash
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},             // overlong U+07FF
      {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // overlong four bytes
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // overlong U+FFFF
      {"\xED\xA0\xBDz", u"\uFFFDz"},                       // an encoded high half alone
      {"\xED\xB8\x80", u"\uFFFD"},                         // an encoded low half alone
      {"\xED\xB8\x80\xED\xA0\xBD", u"\uFFFD\uFFFD"},       // the halves the wrong way round
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // beyond U+10FFFF
      {"\xF5q", u"\uFFFDq"},
      {"\xFE\xFF", u"\uFFFD\uFFFD"},
      // A pair stored as two three-byte halves, as earlier stores hold it.
      {"\xED\xA0\xBD\xED\xB8\x80", units({0xD83D, 0xDE00})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf8(c.bytes), c.text) << c.bytes.size() << " bytes";
    char field[16] = {};
    std::memcpy(field, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(fromCharField(field, sizeof(field)), c.text) << c.bytes.size() << " bytes";
  }
}

TEST(StringUtils, FixedFieldsCutAtCharacterBoundaries) {
  const UString emoji = units({0xD83D, 0xDE00});
  const struct {
    UString text;
    ByteString field;  // what a 16-byte field holds before its zero byte
  } cases[] = {
      {u"abcdefghijklmnopqrst", "abcdefghijklmno"},
      {u"abcdefghijklmn\u00e9", "abcdefghijklmn"},  // 16 bytes of UTF-8
      {u"abcdefghijklm\u00e9", "abcdefghijklm\xC3\xA9"},  // exactly 15
      {u"abcdefghijklmn" + emoji, "abcdefghijklmn"},  // the pair is never split
      {u"abcdefghijk" + emoji, "abcdefghijk\xF0\x9F\x98\x80"},
      {u"abcdefghijkl" + emoji, "abcdefghijkl"},
      {u"abcdefghijkl" + units({0xD83D}), "abcdefghijkl\xEF\xBF\xBD"},  // a lone half as U+FFFD
      {emoji + emoji + emoji + emoji, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    char field16[16];
    std::memset(field16, 'Z', sizeof(field16));
    copyToChar16(field16, c.text);
    EXPECT_EQ(std::string(field16), c.field) << c.field.size() << " bytes";
    EXPECT_EQ(fromCharField(field16, sizeof(field16)), fromUtf8(c.field)) << "a cut field reads back whole";
  }
  char field16[16];
  std::memset(field16, 'Z', sizeof(field16));
  copyToChar16(field16, u"abcdefghijklmn\u00e9");
  EXPECT_EQ(field16[15], 'Z') << "bytes after the zero keep what the field held";

  char field32[32];
  copyToChar32(field32, u"ZK5");
  EXPECT_EQ(std::string(field32), "ZK5");
  EXPECT_EQ(fromCharField(field32, sizeof(field32)), u"ZK5");

  char field256[256];
  copyToChar256(field256, UString(300, u'\u20ac'));
  EXPECT_EQ(std::strlen(field256), 255u);  // 85 whole three-byte characters
  UString pairs;
  for (int k = 0; k < 100; ++k) pairs += emoji;
  copyToChar256(field256, pairs);
  EXPECT_EQ(std::strlen(field256), 252u);  // 63 whole four-byte characters
  EXPECT_EQ(fromCharField(field256, sizeof(field256)), pairs.substr(0, 126));
}

// Cuts of a text by units keep a pair whole.
TEST(StringUtils, UnitCutsKeepSurrogatePairsWhole) {
  const UString text = u"ab" + units({0xD83D, 0xDE00}) + u"c";
  const size_t expected[] = {0, 1, 2, 2, 4, 5, 5};
  for (size_t limit = 0; limit < std::size(expected); ++limit)
    EXPECT_EQ(wholeCharactersIn(text, limit), expected[limit]) << "limit " << limit;
  EXPECT_EQ(wholeCharactersIn(units({0xDE00, 0xD83D}), 1), 1u) << "a lone half is cut like any unit";
}

TEST(StringUtils, CharFieldsReplaceBrokenUtf8) {
  const struct {
    ByteString bytes;
    UString text;
  } cases[] = {
      {"Pilot\xC3\xA9", u"Pilot\u00e9"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", UString{u'\u20ac', char16_t(0xD83D), char16_t(0xDE00)}},
      // The pair as the field writer stores it: two three-byte halves.
      {"\xED\xA0\xBD\xED\xB8\x80", UString{char16_t(0xD83D), char16_t(0xDE00)}},
      {"a\xC3" "Ab", u"a\uFFFDAb"},         // continuation byte missing
      {"\xC0\x80x", u"\uFFFD\uFFFDx"},      // overlong zero
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong slash
      {"\xED\xA0\xBDz", u"\uFFFDz"},        // high half without its low half
      {"\xED\xB8\x80", u"\uFFFD"},          // low half alone
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF5q", u"\uFFFDq"},
      {"ab\xE2\x82", u"ab\uFFFD"},          // cut short by the field's end
  };
  for (const auto& c : cases) {
    char field[32] = {};
    std::memcpy(field, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(fromCharField(field, sizeof(field)), c.text) << c.bytes.size() << " bytes";
  }
  // A field without a zero byte is read to its end and no further.
  char full[4] = {'a', 'b', '\xC3', '\xA9'};
  EXPECT_EQ(fromCharField(full, 3), u"ab\uFFFD");
  EXPECT_EQ(fromCharField(full, 4), u"ab\u00e9");
}

TEST(StringUtils, LerpColourTruncatesEachChannel) {
  EXPECT_EQ(lerpColour(0x800000FFu, 0x80A1CDFFu, 0.5f), 0x805066FFu);
  EXPECT_EQ(lerpColour(0x11223344u, 0xAABBCCDDu, 0.0f), 0x11223344u);
  EXPECT_EQ(lerpColour(0x11223344u, 0xAABBCCDDu, 1.0f), 0xAABBCCDDu);
}

TEST(StringUtils, CutAtNul) {
  EXPECT_EQ(cutAtNul(UString(u"ab\0cd", 5)), u"ab");
  EXPECT_EQ(cutAtNul(u"abc"), u"abc");
}

TEST(StringUtils, DecodeReplyText) {
  const auto decode = [](const ByteString& b) {
    return decodeReplyText(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  };
  EXPECT_EQ(decode("\xEF\xBB\xBF" "caf\xC3\xA9"), u"caf\u00e9");
  EXPECT_EQ(decode(ByteString("\xFF\xFE" "a\0b\0\0\0c\0x", 11)), u"ab");
  EXPECT_EQ(decode("plain"), u"plain");
  EXPECT_EQ(decode(""), u"");
  EXPECT_EQ(decode("\xEF\xBB"), u"\uFFFD");  // too short for a byte-order mark
  EXPECT_EQ(decode("\xFE\xFF" "a"), u"\uFFFD\uFFFDa");  // big-endian marks are not recognised
}

} // namespace

}  // namespace StringUtilsTest
