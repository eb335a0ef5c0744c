// Texts of the game's language table split into coloured runs: a colour set
// before a break carries into the next line, a mark at the end leaves no empty
// run, and a name inside a brown caption is drawn in red.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "object/ChildIterator.h"

namespace GameTextLineTest {

namespace {

using fonttest::FontTest;

// The English text of the key with this name in data/lang_en.tsv, its
// \uXXXX escapes decoded.
UString englishText(const std::string& name) {
  std::ifstream in(std::string(ZK5_SOURCE_ROOT) + "/data/lang_en.tsv");
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    const size_t tab2 = line.find('\t', tab + 1);
    if (line.substr(tab + 1, tab2 - tab - 1) != name) continue;
    const std::string field = line.substr(tab2 + 1);
    UString text;
    for (size_t k = 0; k < field.size(); ++k) {
      if (field[k] == '\\') {
        text.push_back(char16_t(std::stoi(field.substr(k + 2, 4), nullptr, 16)));
        k += 5;
      } else {
        text.push_back(char16_t(field[k]));
      }
    }
    return text;
  }
  ADD_FAILURE() << "no key " << name;
  return {};
}

struct ColouredRun {
  UString text;
  UColor colour;
  bool operator==(const ColouredRun&) const = default;
};

std::vector<ColouredRun> runsOf(TextLine& line) {
  std::vector<ColouredRun> runs;
  for (ChildIterator it(&line, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    TextRun* run = it.get<TextRun>();
    runs.push_back({run->text, run->colour});
  }
  return runs;
}

constexpr UColor kDefault = 1, kYellow = 0xFFFFFF00, kBrown = 0xFF804000, kRed = 0xFFFF0000;

using GameTextLines = FontTest;

TEST_F(GameTextLines, TheTablesMarkedLinesGiveTheirRuns) {
  FontQuad* f = font();
  {
    // The yellow set before the break: the block's second line begins in it.
    const UString text = englishText("CUTSCENEPLANETWATERARRIVE8");
    TextLine block(f, text, 1000.0f, 10.0f);
    std::vector<TextLine*> lines;
    for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) lines.push_back(it.get<TextLine>());
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<ColouredRun> second = runsOf(*lines[1]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], (ColouredRun{u"per mile", kYellow}));
    EXPECT_EQ(second.back().colour, kDefault);
  }
  {
    const UString text = englishText("CUTSCENEINTRO2X14");
    TextLine line(f, kDefault, text);
    EXPECT_EQ(runsOf(line), (std::vector<ColouredRun>{{u"Yes, ", kDefault}, {u"NOW!", kYellow}}));
    EXPECT_EQ(line.endColour, kDefault);
  }
  {
    const UString text = englishText("CUTSCENEINTRO3X2");
    TextLine line(f, kDefault, text);
    const std::vector<ColouredRun> runs = runsOf(line);
    EXPECT_EQ(runs, (std::vector<ColouredRun>{{u"Its markings say ", kBrown}, {u"CK-01 Henterprise", kRed}, {u"...", kBrown}}));
  }
  {
    // A break followed by a mark: the second line begins in yellow.
    TextLine block(f, englishText("CUTSCENEPLANETEARTHDONE3X7"), 1000.0f, 10.0f);
    std::vector<TextLine*> lines;
    for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) lines.push_back(it.get<TextLine>());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(runsOf(*lines[0]), (std::vector<ColouredRun>{{u"Turn it off!", kDefault}}));
    EXPECT_EQ(runsOf(*lines[1]), (std::vector<ColouredRun>{{u"TURN IT OFF!", kYellow}}));
  }
}

} // namespace

}  // namespace GameTextLineTest
