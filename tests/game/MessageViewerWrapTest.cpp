// The message list word-wraps with its font: a message that wraps into three
// lines pushes the three oldest out of a full list.
#include <gtest/gtest.h>

#include "fonts/TextLayoutFixture.h"
#include "menus/MessageViewer.h"

namespace MessageViewerWrapTest {

namespace {

using MessageViewerWrapTest = fonttest::TextLayoutTest;

TEST_F(MessageViewerWrapTest, AThreeLineMessageDropsTheThreeOldestLinesOfAFullList) {
  MessageViewer viewer;
  viewer.pFont = layoutFont();
  viewer.lineStep = -float(viewer.pFont->fontHeight);
  // Words of 16 pixels: two do not fit in 20, so each stands on its own line.
  viewer.wrapWidth = 20;
  for (int i = 0; i < 9; ++i) viewer.addMessage(word(char16_t(u'B' + i), 2));  // BB .. JJ
  ASSERT_EQ(viewer.lines.size(), 9u);
  const std::u16string w = word(u'X', 4);
  viewer.addMessage(UString(w + u" " + w + u" " + w));
  ASSERT_EQ(viewer.lines.size(), 9u);
  EXPECT_EQ(viewer.lines[0], UString(word(u'E', 2))) << "the fourth message is now the oldest";
  for (size_t i = 6; i < 9; ++i) EXPECT_EQ(viewer.lines[i], UString(w)) << i;
}

} // namespace

}  // namespace MessageViewerWrapTest
