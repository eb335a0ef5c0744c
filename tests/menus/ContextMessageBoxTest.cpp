// The message box: its layout from the texts and the buttons, its answer, and
// the ways it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "fonts/ColourMarkup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "gfx/Skin.h"
#include "language/Language.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/MenuPanel.h"
#include "object/ChildIterator.h"
#include "plat/KeyCodes.h"

namespace ContextMessageBoxTest {

namespace {

using menutest::MenuFixture;

// Builds message boxes from given texts and reads the layout back from their children: the panel,
// the text labels and the buttons. Each box writes its result to the fixture's answer, which build
// resets. A box is then either pushed and closed by a key, or handed to kept and only measured.
// Close requests are checked before the next frame, as that frame takes the box off the screen
// stack.
class ContextMessageBoxTest : public MenuFixture {
 protected:
  ContextMessageBox* box(const UString& text, const UString& first, const UString& second, const UString& title = {}) {
    auto* b = new ContextMessageBox();
    b->text = text;
    b->firstButtonText = first;
    b->secondButtonText = second;
    b->title = title;
    b->result = &answer;
    b->build();
    return b;
  }
  // Relies on build adding the panel before anything else; if another child came first, the result
  // would be null.
  static MenuPanel* panelOf(ContextMessageBox* b) { return dynamic_cast<MenuPanel*>(static_cast<QelBase*>(b->pFirstChild)); }
  static std::vector<TextLabel*> labelsOf(ContextMessageBox* b) {
    std::vector<TextLabel*> labels;
    // The labels come out in child order, so a test can take the last one as the end of the
    // message.
    for (ChildIterator it(b); !it.bAtEnd; it.step())
      if (auto* l = dynamic_cast<TextLabel*>(it.get<QelBase>())) labels.push_back(l);
    return labels;
  }
  // A box that is never shown belongs to the test.
  ContextMessageBox* kept(ContextMessageBox* b) {
    // Don't push a box that was passed here: it is deleted with the fixture, and box leaves it set
    // to be deleted when done as well.
    unshown.emplace_back(b);
    return b;
  }
  // The product is cut down to a whole number: a font height of 21 gives 26.25 and so a step of
  // 26.
  int lineStep() const { return int(double(theGlobal->fontMedium->fontHeight) * 1.25); }

  // Starts at a value other than -1, so that the reset done by build can be seen.
  int answer = 7;
  std::vector<std::unique_ptr<ContextMessageBox>> unshown;
};

TEST_F(ContextMessageBoxTest, AYesNoBoxPutsItsButtonsEitherSideUnderTheLastLine) {
  ContextMessageBox* b = box(u"Are you sure?", u"Yes", u"No");
  EXPECT_EQ(answer, -1) << "build clears the answer";
  EXPECT_TRUE(b->bDeleteWhenDone);
  EXPECT_FALSE(b->bCloseOnSkip) << "two buttons: only a choice or Escape closes it";
  MenuPanel* panel = panelOf(b);
  ASSERT_NE(panel, nullptr) << "the panel is the first child";
  // The panel's skin is 100 larger than the box in both directions. The width of 330 is just what
  // the buttons cover: 160 wide and centred at -85 and 85, they reach from -165 to 165.
  const float boxWidth = panel->pSkin->width - 100.0f, boxHeight = panel->pSkin->height - 100.0f;
  EXPECT_EQ(boxWidth, 330.0f);
  ASSERT_TRUE(b->firstButton && b->secondButton);
  EXPECT_EQ(b->firstButton->position.x, -85.0f);
  EXPECT_EQ(b->secondButton->position.x, 85.0f);
  const std::vector<TextLabel*> labels = labelsOf(b);
  ASSERT_FALSE(labels.empty());
  const float lastBaseline = labels.back()->position.y;
  EXPECT_EQ(lastBaseline, boxHeight * 0.5f) << "one line at the top";
  // Heights grow upwards, so the buttons lie two line steps and 25 units below the last line.
  EXPECT_EQ(b->firstButton->position.y, lastBaseline - 2.0f * float(lineStep()) - 25.0f);
  EXPECT_EQ(b->secondButton->position.y, b->firstButton->position.y);
  EXPECT_EQ(b->firstButton->frameWidth, 160);
  EXPECT_EQ(boxHeight, float(theGlobal->fontMedium->fontHeight + lineStep() + 50));

  // Escape closes it without an answer.
  push(b);
  frame({plat::KEY_ESCAPE});
  EXPECT_TRUE(b->bCloseRequested);
  frame();
  EXPECT_EQ(manager().getTop(), nullptr);
  EXPECT_EQ(answer, -1);
}

TEST_F(ContextMessageBoxTest, AnOkBoxIsCentredAndAFireKeyOrATouchClosesItWithoutAnAnswer) {
  ContextMessageBox* b = box(u"Done", qel->pLanguage->getText(u"OK"), u"");
  ASSERT_NE(b->firstButton, nullptr);
  EXPECT_EQ(b->firstButton->caption, u"OK");
  EXPECT_EQ(b->secondButton, nullptr);
  EXPECT_EQ(b->firstButton->position.x, 0.0f);
  // A single button keeps the same box width of 330, plus the 100 of the skin.
  EXPECT_EQ(panelOf(b)->pSkin->width, 430.0f);
  EXPECT_TRUE(b->bCloseOnSkip);
  push(b);
  // The key is read from the configuration, so the test follows whatever is bound to fire.
  frame({theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_FIRE][0]});
  EXPECT_TRUE(b->bCloseRequested);
  frame();
  EXPECT_EQ(answer, -1);

  // A default box has the OK button.
  ContextMessageBox plain;
  EXPECT_EQ(plain.firstButtonText, u"OK");
  EXPECT_TRUE(plain.secondButtonText.empty());
}

TEST_F(ContextMessageBoxTest, TitleAndMessageWidenTheBox) {
  const UString longTitle = u"A title that is a good deal wider than the box";
  const float titleWidth = theGlobal->fontLarge->measureText(false, nullptr, 0, longTitle).width;
  // Makes sure the title exceeds the minimum of 192 that a box without buttons has; otherwise the
  // next check would measure that minimum.
  ASSERT_GT(titleWidth, 192.0f);
  EXPECT_EQ(panelOf(kept(box(u"", u"", u"", longTitle)))->pSkin->width, titleWidth + 100.0f);
  EXPECT_EQ(panelOf(kept(box(u"", u"", u"", u"Hi")))->pSkin->width, 292.0f) << "a short title keeps 192";

  // A tall message: the box is as wide as it is tall.
  ContextMessageBox* tall = kept(box(u"a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t", u"", u""));
  MenuPanel* panel = panelOf(tall);
  EXPECT_EQ(panel->pSkin->width, panel->pSkin->height);
  EXPECT_GT(panel->pSkin->height - 100.0f, 192.0f);
}

TEST_F(ContextMessageBoxTest, ColouredWordsKeepTheirColoursAndFollowByTheirAdvances) {
  const UString red = UString(1, ColourMarkup::MARKER) + u"{FF0000}";
  // This colour code returns the text to the default: the label after it is expected in white.
  const UString plain = UString(1, ColourMarkup::MARKER) + u"{000001}";
  ContextMessageBox* b = kept(box(u"one " + red + u"two" + plain + u" three", u"", u""));
  const std::vector<TextLabel*> labels = labelsOf(b);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text, u"one ");
  EXPECT_EQ(labels[1]->text, u"two");
  EXPECT_EQ(labels[0]->color, 0xFFFFFFFFu);
  EXPECT_EQ(labels[1]->color, 0xFFFF0000u);
  EXPECT_EQ(labels[2]->color, 0xFFFFFFFFu);
  FontQuad& font = *theGlobal->fontMedium;
  const float w0 = font.measureMarkedText(labels[0]->text).width;
  const float total = font.measureMarkedText(u"one two three").width;
  EXPECT_NEAR(labels[0]->position.x, -0.5f * total, 2.0f) << "the line centred";
  // The second label starts where the first one's advance ends, with the trailing space of "one "
  // included.
  EXPECT_NEAR(labels[1]->position.x - labels[0]->position.x, w0, 2.0f);
  for (TextLabel* l : labels) {
    EXPECT_EQ(l->textFlags, 3);
    EXPECT_FALSE(l->bShadow);
  }
}

} // namespace

}  // namespace ContextMessageBoxTest
