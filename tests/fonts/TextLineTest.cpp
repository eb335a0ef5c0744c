// Text lines split into coloured runs by their markup, malformed markup kept
// as text, measuring that agrees with the split, and a picture of runs drawn
// one after the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "object/ChildIterator.h"
#include "support/GoldenImage.h"

namespace TextLineTest {

namespace {

using fonttest::FontTest;
using fonttest::goldenFolder;

struct ExpectedRun {
  std::u16string text;
  UColor colour;
  bool operator==(const ExpectedRun&) const = default;
};

std::vector<ExpectedRun> runsOf(TextLine& line) {
  std::vector<ExpectedRun> runs;
  for (ChildIterator it(&line, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    TextRun* run = it.get<TextRun>();
    runs.push_back({run->text, run->colour});
  }
  return runs;
}

using TextLines = FontTest;

TEST_F(TextLines, MarksSplitTheLineIntoColouredRuns) {
  FontQuad* f = font();
  constexpr UColor kBrown = 0xFF804000, kDefault = 1;
  struct Case {
    const char* name;
    const char16_t* text;
    UColor start;
    std::vector<ExpectedRun> runs;
    UColor end;
  };
  const Case cases[] = {
      {"plain", u"abc", kDefault, {{u"abc", kDefault}}, kDefault},
      {"yellow, then default", u"\x1E{ffff00}Milky Way\x1E{000001}...", kDefault,
       {{u"Milky Way", 0xFFFFFF00}, {u"...", kDefault}}, kDefault},
      {"two marks in a row", u"a\x1E{ff0000}\x1E{00FF00}b", kDefault, {{u"a", kDefault}, {u"b", 0xFF00FF00}},
       0xFF00FF00},
      {"empty", u"", kBrown, {{u"", kBrown}}, kBrown},
      {"colour handed on", u"rest of the story", kBrown, {{u"rest of the story", kBrown}}, kBrown},
      {"mark at the end", u"abc\x1E{ff0000}", kDefault, {{u"abc", kDefault}}, 0xFFFF0000},
      {"only a mark", u"\x1E{804000}", kDefault, {}, kBrown},
      // The field is 8 characters, read up to the first one that is no digit.
      {"digits stop early", u"\x1E{12}abcdtext", kDefault, {{u"text", 0xFF000012}}, 0xFF000012},
      {"digits stop early at 1", u"\x1E{1}23456x", kBrown, {{u"x", kDefault}}, kDefault},
      {"seven digits", u"\x1E{1234567", kDefault, {}, 0xFF234567},
      // Malformed marks stay in the text, marker included.
      {"field cut short", u"ab\x1E{ff", kDefault, {{u"ab\x1E{ff", kDefault}}, kDefault},
      {"no brace", u"ab\x1E(ffff00)cd", kBrown, {{u"ab\x1E(ffff00)cd", kBrown}}, kBrown},
      {"no digit", u"ab\x1E{gg0000}cd", kDefault, {{u"ab\x1E{gg0000}cd", kDefault}}, kDefault},
      {"space before the digits", u"\x1E{ 12345}x", kDefault, {{u"\x1E{ 12345}x", kDefault}}, kDefault},
      {"marker alone", u"\x1E", kDefault, {{u"\x1E", kDefault}}, kDefault},
      {"malformed, then a mark", u"\x1E{zz}\x1E{ff0000}red", kDefault,
       {{u"\x1E{zz}", kDefault}, {u"red", 0xFFFF0000}}, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLine line(f, c.start, c.text);
    EXPECT_EQ(runsOf(line), c.runs);
    EXPECT_EQ(line.endColour, c.end);
    float sum = 0;
    for (ChildIterator it(&line, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      TextRun* run = it.get<TextRun>();
      EXPECT_EQ(run->width, f->measureText(true, nullptr, 0, run->text).width);
      sum += run->width;
    }
    EXPECT_EQ(line.width, sum);
    // Measuring the marked text gives the line's width.
    EXPECT_EQ(f->measureMarkedText(c.text).width, line.width);
  }
  // The runs' widths include their trailing spacing.
  TextLine line(f, kDefault, u"ab");
  EXPECT_EQ(line.width, float(f->measureTextRaw(false, nullptr, 0, u"ab").width + 1));
}

TEST_F(TextLines, RunsPicture) {
  FontQuad* f = font();
  beginPicture();
  // Runs drawn one after the other, the default colour as the object's white;
  // the colour of the first line carries over to the second.
  const std::u16string lines[] = {
      u"The \x1E{ffff00}Milky Way\x1E{000001} is ours",
      u"\x1E{ff0000}red \x1E{804000}brown",
      u"still brown\x1E{000001} and back",
      u"kept \x1E{zz} as text \x1E{00ffff}cyan",
  };
  UColor colour = 1;
  float y = 45;
  for (const std::u16string& text : lines) {
    TextLine line(f, colour, text);
    float x = -95;
    for (ChildIterator it(&line, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      TextRun* run = it.get<TextRun>();
      f->drawTextAt(x, y, 0, run->colour == 1 ? 0xFFFFFFFF : run->colour, 0, run->text);
      x += run->width;
    }
    colour = line.endColour;
    y -= 20;
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "markup_runs", picture()));
}

} // namespace

}  // namespace TextLineTest
