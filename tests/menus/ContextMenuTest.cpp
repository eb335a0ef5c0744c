// Menu navigation: the focus search, the keys that move the virtual cursor,
// the navigation mode and its frame, the Return tap, the cursor kept per
// screen, and the reading-order table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/QelObjectRef.h"
#include "language/Language.h"
#include "menus/ContextMenu.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/MenuFixture.h"
#include "plat/KeyCodes.h"

namespace ContextMenuTest {

namespace {

using menutest::MenuFixture;

class ContextMenuTest : public MenuFixture {
 protected:
  // A screen with buttons at these world points, in this order.
  ContextMenu* screenWith(const std::vector<V3>& at) {
    auto* screen = new ContextMenu();
    screen->bDeleteWhenDone = true;
    for (const V3& p : at) buttons.push_back(static_cast<MenuButton*>(screen->addItem(new MenuButton(p, u"", u""))->get()));
    return screen;
  }
  V3 focusOf(size_t k) const {
    V3 p;
    buttons[k]->getFocusPoint(p, 0);
    return p;
  }
  // The cursor goes through whole window pixels on its way back from the mouse.
  static bool near(const V3& a, const V3& b) {
    const V3 d = a - b;
    return d.x * d.x + d.y * d.y < 1.0f;
  }
  std::vector<MenuButton*> buttons;
};

TEST_F(ContextMenuTest, TheLayoutAndTheSavedCursorComeFromTheScreen) {
  ContextMenu menu;
  EXPECT_EQ(menu.itemSpacing, 50);
  EXPECT_EQ(menu.marginX, 40);
  EXPECT_EQ(menu.marginY, 40);
  EXPECT_EQ(menu.layoutHalfWidth, 385);
  EXPECT_EQ(menu.layoutHalfHeight, 200);
  EXPECT_EQ(menu.savedCursor, V3(400.0f, 480.0f, 0.0f)) << "the middle of the top edge";
  EXPECT_TRUE(menu.bNavigationEnabled);
  std::unique_ptr<QelBase> made(ContextMenu::staticClass()->create());
  EXPECT_NE(dynamic_cast<ContextMenu*>(made.get()), nullptr) << "the registered factory";
}

TEST_F(ContextMenuTest, TheFocusSearchTakesTheBestPointAheadAndKeepsTheEarlierOfATie) {
  //  0 above 1; 2 and 3 below 1 on either side; 4 off the right edge.
  std::unique_ptr<ContextMenu> screen(screenWith({{0, 100, 0}, {0, 0, 0}, {-150, -100, 0}, {150, -100, 0}, {500, -100, 0}}));
  const V3 nearOne = focusOf(1) + V3(3.0f, 0.0f, 0.0f);
  struct {
    V3 from;
    int direction;
    int expected;  // -1: the cursor stays
  } const cases[] = {
      {focusOf(0), ContextMenu::FOCUS_DOWN, 1},
      {focusOf(1), ContextMenu::FOCUS_UP, 0},
      {focusOf(1), ContextMenu::FOCUS_DOWN, 2},   // 2 and 3 tie: the earlier one
      {focusOf(1), ContextMenu::FOCUS_RIGHT, 3},
      {focusOf(1), ContextMenu::FOCUS_LEFT, 2},
      {focusOf(0), ContextMenu::FOCUS_UP, -1},     // nothing ahead
      {focusOf(3), ContextMenu::FOCUS_RIGHT, -1},  // only the point off the screen
      {nearOne, ContextMenu::FOCUS_UP, 0},         // 1 is under 4 units away: never an arrow's target
      {nearOne, ContextMenu::FOCUS_NEAREST, 1},    // but the nearest
  };
  for (const auto& c : cases) {
    const V3 expected = c.expected < 0 ? c.from : focusOf(size_t(c.expected));
    EXPECT_EQ(screen->moveFocus(c.from, c.direction), expected) << "direction " << c.direction << " to " << c.expected;
  }

  // A hidden widget is skipped; a destroyed one drops its entry.
  buttons[1]->bHidden = true;
  EXPECT_EQ(screen->moveFocus(focusOf(0), ContextMenu::FOCUS_DOWN), focusOf(2));
  buttons[1]->bHidden = false;
  EXPECT_EQ(screen->itemList.getChildCount(), 5);
  buttons[1]->release();
  EXPECT_EQ(screen->moveFocus(focusOf(0), ContextMenu::FOCUS_DOWN), focusOf(2));
  EXPECT_EQ(screen->itemList.getChildCount(), 4) << "the walk released the dead entry";
}

TEST_F(ContextMenuTest, ScoresAreTheCosineOverTheDistance) {
  const V3 o(100.0f, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(ContextMenu::scoreFocusCandidate(o, V3(100, 164, 0), ContextMenu::FOCUS_UP), 4.0f);
  EXPECT_FLOAT_EQ(ContextMenu::scoreFocusCandidate(o, V3(130, 140, 0), ContextMenu::FOCUS_RIGHT), 0.6f * 256.0f / 50.0f);
  EXPECT_LE(ContextMenu::scoreFocusCandidate(o, V3(100, 164, 0), ContextMenu::FOCUS_DOWN), 0.0f) << "behind";
  EXPECT_EQ(ContextMenu::scoreFocusCandidate(o, V3(103, 100, 0), ContextMenu::FOCUS_RIGHT), -1.0f);
  EXPECT_FLOAT_EQ(ContextMenu::scoreFocusCandidate(o, o, ContextMenu::FOCUS_NEAREST), 256.0f);
  EXPECT_FLOAT_EQ(ContextMenu::scoreFocusCandidate(o, V3(100, 108, 0), ContextMenu::FOCUS_NEAREST), 32.0f);
  EXPECT_EQ(ContextMenu::scoreFocusCandidate(o, V3(100, 164, 0), 7), 0.0f) << "no such direction";
}

TEST_F(ContextMenuTest, ArrowsMoveTheCursorAndTheTwoFramesOfAModeChangeIgnoreKeys) {
  ContextMenu* screen = push(screenWith({{0, 100, 0}, {0, 0, 0}, {0, -100, 0}}));
  input().setCursorPosition(focusOf(0));
  frame();

  // Up and down together: down decides. The key that switches the mode acts.
  frame({plat::KEY_UP, plat::KEY_DOWN});
  EXPECT_TRUE(near(input().getCursor(), focusOf(1)));
  EXPECT_EQ(ContextMenu::MenuNavigationMode, ContextMenu::NAVIGATION_KEYS);
  EXPECT_EQ(ContextMenu::menuNavigationModeFrame, qel->frameNumber);
  const std::vector<std::string> lines = logFrom("ContextMenu::setMenuNavigationMode(): ");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "ContextMenu::setMenuNavigationMode(): Setting menu navigation mode to 2");

  frame({plat::KEY_DOWN});  // went down in the frame after the change: ignored
  EXPECT_TRUE(near(input().getCursor(), focusOf(1)));
  frame();
  frame({plat::KEY_DOWN});
  EXPECT_TRUE(near(input().getCursor(), focusOf(2)));
  frame({plat::KEY_UP});
  EXPECT_TRUE(near(input().getCursor(), focusOf(1)));

  // A pointer that moves more than 2 units switches back; with touch input too.
  frame();  // the window's report of the cursor's move
  moveMouse(focusOf(1) + V3(3.0f, 0.0f, 0.0f));
  frame();
  EXPECT_EQ(ContextMenu::MenuNavigationMode, ContextMenu::NAVIGATION_POINTER);
  ContextMenu::setMenuNavigationMode(ContextMenu::NAVIGATION_KEYS);
  input().setInputMode(QelInput::INPUT_TOUCH);
  EXPECT_EQ(ContextMenu::MenuNavigationMode, ContextMenu::NAVIGATION_POINTER);
  (void)screen;
}

TEST_F(ContextMenuTest, ReturnTapsTheButtonUnderTheCursorOnlyWhenItWentDownOnThatScreen) {
  push(screenWith({{0, 100, 0}, {0, 0, 0}}));
  input().setCursorPosition(focusOf(1));
  frame();
  frame({plat::KEY_RETURN});
  frame();  // the release: a tap at the cursor
  EXPECT_TRUE(near(input().getCursor(), focusOf(1)));
  EXPECT_FALSE(buttons[1]->bActivated);
  frames(2);  // the tap goes down, then up
  EXPECT_TRUE(buttons[1]->bActivated);
  EXPECT_FALSE(buttons[0]->bActivated);

  // Pressed here, released after another screen came on top: no tap.
  buttons.clear();
  frame({plat::KEY_RETURN});
  ContextMenu* cover = screenWith({{0, 0, 0}});
  manager().addContext(cover);
  frame({plat::KEY_RETURN});
  frame();
  frames(3);
  EXPECT_FALSE(buttons[0]->bActivated);
  EXPECT_EQ(input().getTouch(0), nullptr) << "no tap was made";
}

TEST_F(ContextMenuTest, InKeyModeAReturningScreenPutsTheCursorOnTheNearestItem) {
  push(screenWith({{0, 100, 0}, {0, -100, 0}}));
  input().setCursorPosition(focusOf(0));
  frame();
  frame({plat::KEY_DOWN});
  ASSERT_EQ(ContextMenu::MenuNavigationMode, ContextMenu::NAVIGATION_KEYS);
  // The cursor a little beside the item, where the screen keeps it.
  input().setCursorPosition(focusOf(1) + V3(2.0f, 1.5f, 0.0f));
  frame();
  const std::vector<MenuButton*> first = buttons;
  Context* cover = screenWith({{0, 0, 0}});
  push(cover);
  input().setCursorPosition(V3(10.0f, 10.0f, 0.0f));
  cover->bCloseRequested = true;
  frame();
  buttons = first;
  EXPECT_TRUE(near(input().getCursor(), focusOf(1)));
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_MOUSE);
}

TEST_F(ContextMenuTest, AScreenMadeInARightToLeftLanguageMirrorsItsItems) {
  ContextMenu before;
  MenuItem early(V3(100, 0, 0), u"a", u"");
  qel->pLanguage->bRightToLeft = 1;
  ContextMenu after;
  const ReadingOrderLayout& t = ContextMenu::readingOrder;
  EXPECT_EQ(t.readingSign, -1);
  EXPECT_EQ(t.readingSignF, -1.0f);
  EXPECT_EQ(t.textAlignStart, 8);
  EXPECT_EQ(t.textAlignEnd, 2);
  EXPECT_EQ(t.textAlignStart1, 9);
  EXPECT_EQ(t.textAlignEnd16, 18);
  EXPECT_EQ(t.textAlignStart32, 40);
  EXPECT_EQ(t.skinAlignStart, 6);
  EXPECT_EQ(t.skinAlignEnd, 4);
  MenuItem late(V3(100, 0, 0), u"a", u"");
  EXPECT_EQ(late.position.x, -100.0f);
  EXPECT_EQ(late.captionLocation, MenuItem::CAPTION_RIGHT) << "captions right of their frames";
  EXPECT_EQ(early.position.x, 100.0f) << "made before: its layout stays";
  EXPECT_EQ(early.captionLocation, MenuItem::CAPTION_LEFT);

  // A reading order other than 0 and 1 leaves the table; 0 restores it.
  qel->pLanguage->bRightToLeft = 7;
  ContextMenu other;
  EXPECT_EQ(ContextMenu::readingOrder.readingSign, -1);
  qel->pLanguage->bRightToLeft = 0;
  ContextMenu again;
  EXPECT_EQ(ContextMenu::readingOrder.skinAlignStart, 4);
  EXPECT_EQ(ContextMenu::readingOrder.textAlignStart16, 18);
}

} // namespace

}  // namespace ContextMenuTest
