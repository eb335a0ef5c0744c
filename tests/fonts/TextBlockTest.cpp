// Word-wrapped text blocks in both reading orders, and text blocks turned into
// one text label per coloured run, placed by the label's flags and removed
// once their labels have gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextLayoutFixture.h"
#include "fonts/TextBlock.h"
#include "fonts/TextLabel.h"

namespace TextBlockTest {

namespace {

using fonttest::TextLayoutTest;

using TextBlocks = TextLayoutTest;

TEST_F(TextBlocks, WrapsWordsAtBreaksInBothReadingOrders) {
  FontQuad* f = layoutFont();
  // Words of 60 pixels with their spacing; a space is 4.
  const std::u16string a = word(u'A', 15), b = word(u'F', 15), c = word(u'K', 15);
  const std::u16string long10 = word(u'A', 10);
  struct Case {
    const char* name;
    std::u16string text;
    float wrapWidth;
    bool bRightToLeft;
    std::vector<std::u16string> lines;
    float width;
  };
  const Case cases[] = {
      {"one word a line", a + u" " + b + u" " + c, 100, false, {a, b, c}, 60},
      {"two words fit exactly", a + u" " + b + u" " + c, 124, false, {a + u" " + b, c}, 124},
      {"a pixel short", a + u" " + b + u" " + c, 123, false, {a, b, c}, 60},
      {"everything fits", a + u" " + b, 1000, false, {a + u" " + b}, 124},
      {"forced break, narrow", u"A|B", 0, false, {u"A", u"B"}, 5},
      {"forced break, wide", u"A|B", 1000, false, {u"A", u"B"}, 5},
      {"break at the end", u"AB|", 1000, false, {u"AB", u""}, 9},
      {"break at the start", u"|AB", 1000, false, {u"", u"AB"}, 9},
      {"long word first", long10 + u" B", 20, false, {long10, u"B"}, 40},
      {"long word between", u"B " + long10 + u" C", 20, false, {u"B", long10, u"C"}, 40},
      {"right to left, one word a line", a + u" " + b + u" " + c, 100, true, {c, b, a}, 60},
      {"right to left, two words", a + u" " + b + u" " + c, 124, true, {b + u" " + c, a}, 124},
      {"right to left, forced break", u"A|B", 1000, true, {u"B", u"A"}, 5},
      {"right to left, long word", u"B " + long10 + u" C", 20, true, {u"C", long10, u"B"}, 40},
      {"right to left, everything fits", a + u" " + b, 1000, true, {a + u" " + b}, 124},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    setRightToLeft(k.bRightToLeft);
    TextLine block(f, k.text, k.wrapWidth, -1);
    EXPECT_EQ(linesOf(block), k.lines);
    EXPECT_EQ(block.width, k.width);
    EXPECT_EQ(block.lineHeight, float(f->fontHeight)) << "a negative line height is the font's";
    EXPECT_EQ(block.height, float(k.lines.size()) * float(f->fontHeight));
    // Every line is as wide as its text measures, the block as its widest line.
    float widest = 0;
    size_t n = 0;
    for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step(), ++n) {
      TextLine* line = it.get<TextLine>();
      if (n < k.lines.size()) {
        EXPECT_EQ(line->width, f->measureMarkedText(k.lines[n]).width);
      }
      widest = std::max(widest, line->width);
    }
    EXPECT_EQ(block.width, widest);
  }
}

TEST_F(TextBlocks, ColoursCarryIntoTheNextLine) {
  FontQuad* f = layoutFont();
  // Marks take no room: the red words wrap as if plain.
  TextLine block(f, u"AA \x1E{ff0000}FF FFFF KK\x1E{000001} PP", 20, -1);
  ASSERT_EQ(linesOf(block), (std::vector<std::u16string>{u"AA FF", u"FFFF", u"KK PP"}));
  std::vector<std::vector<UColor>> colours;
  for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    colours.emplace_back();
    for (ChildIterator r(it.pCurrent, CHILD_INCLUDE_HIDDEN); !r.bAtEnd; r.step())
      colours.back().push_back(r.get<TextRun>()->colour);
  }
  const std::vector<std::vector<UColor>> expected{{1, 0xFFFF0000}, {0xFFFF0000}, {0xFFFF0000, 1}};
  EXPECT_EQ(colours, expected);
  EXPECT_EQ(static_cast<TextLine*>(block.pFirstChild)->endColour, 0xFFFF0000u);
}

TEST_F(TextBlocks, HeightCountsLineHeightsAndTheLastCell) {
  FontQuad* f = layoutFont(1, 16);
  ASSERT_EQ(f->fontHeight, 16);
  TextLine three(f, u"A|B|C", 1000, 20);
  EXPECT_EQ(three.lineHeight, 20.0f);
  EXPECT_EQ(three.height, 56.0f);
  TextLine one(f, u"A", 1000, 20);
  EXPECT_EQ(one.height, 16.0f);
  // An empty text: one empty line in the default colour, sizes 0.
  TextLine empty(f, u"", 1000, 20);
  ASSERT_EQ(empty.getChildCount(), 1);
  TextLine* line = static_cast<TextLine*>(empty.pFirstChild);
  ASSERT_EQ(line->getChildCount(), 1);
  EXPECT_EQ(static_cast<TextRun*>(line->pFirstChild)->text, u"");
  EXPECT_EQ(static_cast<TextRun*>(line->pFirstChild)->colour, 1u);
  EXPECT_EQ(empty.width, 0.0f);
  EXPECT_EQ(empty.height, 0.0f);
  EXPECT_EQ(empty.lineHeight, 20.0f);
}

// A label with every field the block copies set to a value of its own.
struct LabelFields {
  V3 position;
  std::u16string text;
  UColor colour;
  int32_t textFlags;
  bool bRemoveWhenDone, bShadow;
  double delay, duration, fadeIn, fadeOut, age;
  bool operator==(const LabelFields&) const = default;
};
LabelFields fieldsOf(const TextLabel& l) {
  return {l.position, l.text,     l.color,  l.textFlags, l.bRemoveWhenDone, l.bShadow,
          l.delay,    l.duration, l.fadeIn, l.fadeOut,   l.age};
}

class TextBlockLabels : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    // Glyphs 9 tall: a block of three lines is 27 high.
    f = layoutFont(1, 9);
  }
  FontQuad* f = nullptr;
};

TEST_F(TextBlockLabels, OneLabelPerRunPlacedByTheFlags) {
  // Lines 36, 13 and 12 wide; the last in two runs, red and the default colour.
  const std::u16string text = u"AAAA FFFF|KKB|\x1E{ff0000}KK\x1E{000001}A";
  struct Placed {
    float x, y;
    bool operator==(const Placed&) const = default;
  };
  struct Case {
    int32_t flags;
    std::vector<Placed> labels;
  };
  const Case cases[] = {
      {0x03, {{10, 20}, {10, 11}, {10, 2}, {18, 2}}},
      {0x10 | 0x04, {{-8, 33}, {4, 24}, {4, 15}, {12, 15}}},
      {0x20 | 0x08, {{-26, 47}, {-3, 38}, {-2, 29}, {6, 29}}},
      {0x30 | 0x0C, {{-44, 60}, {-9, 51}, {-8, 42}, {0, 42}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags);
    TextLabel label(V3(10, 20, 3), text, f, 0x80C0FFEE);
    label.textFlags = c.flags;
    label.bShadow = false;
    label.delay = 0.5;
    label.duration = 2.0;
    label.fadeIn = 0.25;
    label.fadeOut = 0.75;
    const LabelFields before = fieldsOf(label);
    TextBlock block(label, 40);
    EXPECT_EQ(fieldsOf(label), before) << "the given label is left as it was";
    EXPECT_EQ(block.width, 36.0f);
    EXPECT_EQ(block.height, 27.0f);
    EXPECT_TRUE(block.bRemoveWhenEmpty);

    std::vector<Placed> placed;
    std::vector<std::u16string> texts;
    std::vector<UColor> colours;
    for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      TextLabel* l = it.get<TextLabel>();
      placed.push_back({l->position.x, l->position.y});
      texts.push_back(l->text);
      colours.push_back(l->color);
      EXPECT_EQ(l->position.z, 3.0f);
      EXPECT_EQ(l->font, f);
      EXPECT_EQ(l->textFlags, 0x03);
      EXPECT_EQ(l->bShadow, false);
      EXPECT_EQ(l->bRemoveWhenDone, true);
      EXPECT_EQ(l->delay, 0.5);
      EXPECT_EQ(l->duration, 2.0);
      EXPECT_EQ(l->fadeIn, 0.25);
      EXPECT_EQ(l->fadeOut, 0.75);
    }
    EXPECT_EQ(placed, c.labels);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"AAAA FFFF", u"KKB", u"KK", u"A"}));
    EXPECT_EQ(colours, (std::vector<UColor>{0x80C0FFEE, 0x80C0FFEE, 0xFFFF0000, 0x80C0FFEE}))
        << "a run in the default colour takes the label's";
  }
  // The shadow and the removal are copied as they are.
  TextLabel label(V3(0, 0, 0), u"A", f, 0xFFFFFFFF);
  label.bRemoveWhenDone = false;
  TextBlock block(label, 40);
  EXPECT_FALSE(block.bRemoveWhenEmpty);
  TextLabel* only = static_cast<TextLabel*>(block.pFirstChild);
  EXPECT_TRUE(only->bShadow);
  EXPECT_FALSE(only->bRemoveWhenDone);
}

TEST_F(TextBlockLabels, EndsWhenItsLastLabelHasGone) {
  QelBase parent;
  TextLabel label(V3(0, 0, 0), u"A|B|\x1E{ff0000}C", f, 0xFFFFFFFF);
  label.delay = 0.5;
  label.duration = 1.0;
  TextBlock* block = new TextBlock(label, 100);
  parent.addChild(block);
  ASSERT_EQ(block->getChildCount(), 3);
  // The last label is shown half a second longer than the others.
  static_cast<TextLabel*>(block->pLastChild)->duration = 1.5;
  // Per tick: the labels left in the block while it is still in the tree.
  // Labels and block are released in the tick that marks them dead.
  std::vector<int> left;
  for (int ticks = 0; parent.getChildCount() > 0 && ticks < 100; ++ticks) {
    parent.tick(0, 0.25);
    if (parent.getChildCount() == 0) break;
    left.push_back(block->getChildCount());
    EXPECT_FALSE(block->bDead) << "never dead while a label is left";
  }
  // 2 ticks of delay (the second also shows), 3 more shown, the first two
  // labels released; 2 more for the last, then the block with it.
  EXPECT_EQ(left, (std::vector<int>{3, 3, 3, 3, 3, 1, 1}));
  EXPECT_EQ(parent.getChildCount(), 0);

  // Without removal the block stays, also once its labels have been released.
  label.bRemoveWhenDone = false;
  TextBlock kept(label, 100);
  kept.releaseChildren();
  kept.tick(0, 0.25);
  EXPECT_FALSE(kept.bDead);
}

} // namespace

}  // namespace TextBlockTest
