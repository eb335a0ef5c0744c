/*
 * Checks the printf-style formatter that builds UTF-16 text. Most tests fill a table whose rows
 * already hold the formatted result, then compare the rows in a loop. The others cover what a
 * table shows less well: text beyond Latin-1, overwriting a destination, the length cap and
 * independence from the C locale. Formatting that fails is expected to give a fixed placeholder.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/Format.h"
#include "support/TestUtf.h"

namespace FormatTest {

namespace {

struct Case {
  // Just a label for the failure message, as the call in the same row has its own copy of the
  // format. Keep the two alike when a row changes.
  const char16_t* format;
  UString expected;
  UString actual;
};

TEST(Format, DirectivesUsedAcrossTheProgram) {
  const UString a = u"a", b = u"b";
  // Some rows pin down edge cases: -1 under %u wraps to 4294967295, the sign counts towards the
  // width in %02d, so -5 gets no zero, and 99.999 to two places carries over to 100.00.
  const Case cases[] = {
      {u"%s=%s", u"a=b", formatString(u"%s=%s", a, b)},
      {u"", u"", formatString(u"")},
      {u"%d", u"-42", formatString(u"%d", -42)},
      {u"%2d", u" 7", formatString(u"%2d", 7)},
      {u"%4d", u"  12", formatString(u"%4d", 12)},
      {u"%8d", u"     -12", formatString(u"%8d", -12)},
      {u"%02d", u"05", formatString(u"%02d", 5)},
      {u"%02d neg", u"-5 neg", formatString(u"%02d neg", -5)},
      {u"%u", u"4294967295", formatString(u"%u", -1)},
      {u"%x", u"ff", formatString(u"%x", 255)},
      {u"%02x", u"0a", formatString(u"%02x", 10)},
      {u"%04x", u"beef", formatString(u"%04x", 0xbeef)},
      {u"%06x", u"00abcd", formatString(u"%06x", 0xabcd)},
      {u"%08x", u"ff00ff00", formatString(u"%08x", 0xff00ff00u)},
      {u"%lx", u"deadbeef", formatString(u"%lx", 0xdeadbeefu)},
      {u"%08lx", u"0000001f", formatString(u"%08lx", 31)},
      {u"%lu", u"123", formatString(u"%lu", 123u)},
      {u"%I64d", u"-9000000000", formatString(u"%I64d", int64_t(-9000000000LL))},
      {u"%f", u"1.500000", formatString(u"%f", 1.5)},
      {u"%.1f", u"0.3", formatString(u"%.1f", 0.25f + 0.05f)},
      {u"%lf", u"-2.000000", formatString(u"%lf", -2.0)},
      {u"%.0lf", u"3", formatString(u"%.0lf", 2.5000001)},
      {u"%.1lf", u"9.9", formatString(u"%.1lf", 9.94)},
      {u"%.2lf", u"100.00", formatString(u"%.2lf", 99.999)},
      {u"%.3lf", u"0.125", formatString(u"%.3lf", 0.125)},
      {u"%.6lf", u"3.141593", formatString(u"%.6lf", 3.14159265358979)},
      {u"%.8lf", u"0.25000000", formatString(u"%.8lf", 0.25)},
      {u"%.9lf", u"0.000000001", formatString(u"%.9lf", 1e-9)},
      {u"%c", u"\u20ac", formatString(u"%c", u'\u20ac')},
      {u"%ls", u"wide", formatString(u"%ls", UString(u"wide"))},
      {u"100%%", u"100%", formatString(u"100%%")},
      {u"%-5s|", u"ab   |", formatString(u"%-5s|", u"ab")},
      {u"%5s|", u"   ab|", formatString(u"%5s|", u"ab")},
      {u"%.2s", u"ab", formatString(u"%.2s", u"abcdef")},
      {u"%s(): %s", u"Logger::Logger(): Started.",
       formatString(u"%s(): %s", "Logger::Logger", u"Started.")},
      {u"%e", u"1.500000e+03", formatString(u"%e", 1500.0)},
      {u"%g", u"0.0001", formatString(u"%g", 0.0001)},
      {u"%X", u"ABC", formatString(u"%X", 0xabc)},
      {u"%+d", u"+3", formatString(u"%+d", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << "format " << toUtf8(c.format);
}

TEST(Format, TextOutsideLatin1ComesThroughUnchanged) {
  // The last character lies beyond 16 bits and takes two code units, which must stay together.
  const UString text = u"\u65e5\u672c \u0416 \U0001F600";
  EXPECT_EQ(formatString(u"[%s]", text), u"[" + text + u"]");
  // Narrow text is decoded as UTF-8: the two bytes c3 a9 become the single character U+00E9.
  EXPECT_EQ(formatString(u"%s", "caf\xc3\xa9"), u"caf\u00e9");  // UTF-8 literal argument
}

TEST(Format, FailedFormattingGivesPlaceholder) {
  // An error replaces the whole result, so "50%" does not even keep its 50. Arguments are not
  // converted to fit: the integer 5 fails under %f.
  const Case cases[] = {
      {u"missing argument", u"<XXX>", formatString(u"%d")},
      {u"text for a number", u"<XXX>", formatString(u"%d", u"x")},
      {u"number for a text", u"<XXX>", formatString(u"%s", 5)},
      {u"integer for a float", u"<XXX>", formatString(u"%f", 5)},
      {u"unknown directive", u"<XXX>", formatString(u"%q", 5)},
      {u"lone percent at the end", u"<XXX>", formatString(u"50%")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << toUtf8(c.format);
}

TEST(Format, IntoReplacesTheDestination) {
  UString destination = u"old content that is long";
  // The old content is longer than the result, so any part left over would show.
  formatInto(destination, u"%d", 7);
  EXPECT_EQ(destination, u"7");
}

TEST(Format, ResultIsCappedAt65535Characters) {
  // 70000 characters exceed the cap on their own, so the cut falls inside the first argument and
  // the tail is lost.
  const UString big(70000, u'x');
  const UString result = formatString(u"%s%s", big, u"tail");
  EXPECT_EQ(result.size(), kMaxFormattedLength);
  EXPECT_EQ(result.find(u"tail"), UString::npos);
  // Long text is cut, but too large a width fails as a whole.
  EXPECT_EQ(formatString(u"%70000d", 1), u"<XXX>") << "a width beyond the cap is an error";
}

TEST(Format, DecimalPointIsAFullStopUnderAnyLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  std::string saved = previous ? previous : "C";
  // Where a comma-decimal locale is installed, it is switched on for the check.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  // If neither locale is installed, the setting stays as it was and these checks run under it.
  EXPECT_EQ(formatString(u"%.8lf", 0.25), u"0.25000000");
  EXPECT_EQ(formatString(u"%.1f", -1.5), u"-1.5");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace

}  // namespace FormatTest
