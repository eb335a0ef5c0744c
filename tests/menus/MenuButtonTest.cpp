// Menu items and buttons: the hover highlight, the claim and release of the
// first touch with the drag rule, confirmations, hidden and disabled buttons,
// the caption's fit, and the close button.
#include <gtest/gtest.h>

#include <memory>

#include "world/QelObjectRef.h"
#include "fonts/FontQuad.h"
#include "gfx/FrameSkin.h"
#include "gfx/Skin.h"
#include "menus/CloseButton.h"
#include "menus/ContextMenu.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/MenuPanel.h"

namespace MenuButtonTest {

namespace {

using menutest::MenuFixture;

// Drives buttons on a real screen through simulated pointer input and checks their state after
// each tick. A gesture is a pointer move or button change followed by a frame, because the screen
// stack ticks the buttons only inside frame(). A press gives the touch claim to one button, and
// the release sets bActivated on it, which the tests clear by hand before reusing a button. The
// confirmation tests follow confirmResult instead: -1 for no answer, 0 for yes, 1 for no.
class MenuButtonTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    screen = new ContextMenu();
    // The fixture's TearDown deletes a screen left on the stack only if this is set, so the tests
    // never delete it themselves. The base SetUp has to run first, since it empties the stack and
    // would take this screen with it.
    screen->bDeleteWhenDone = true;
    push(screen);
  }
  MenuButton* add(const V3& at) {
    auto* button = new MenuButton(at, u"Go", u"");
    screen->addItem(button);
    return button;
  }
  // The cursor point of a world point of the screen.
  V3 cursorAt(const V3& world) const { return screen->worldToCursor(world); }

  ContextMenu* screen = nullptr;
};

TEST_F(MenuButtonTest, TheMouseHighlightFadesInAndOutInAQuarterSecond) {
  MenuButton* b = add({0, 0, 0});
  EXPECT_EQ(b->captionLocation, MenuItem::CAPTION_INSIDE);
  EXPECT_EQ(b->pFont, theGlobal->fontMedium) << "the viewport is the whole screen";
  qel->pQelGraphics->viewportWidth = 399;
  // A new item is built here because the check is on the font chosen at construction; 399 is just
  // below half of 800.
  EXPECT_EQ(MenuItem(V3(), u"", u"").pFont, theGlobal->fontSmall) << "under half the width";
  qel->pQelGraphics->viewportWidth = 800;
  moveMouse(cursorAt({0, 0, 0}));
  frames(2);  // 2 x 1/16 s
  EXPECT_TRUE(b->bHovered);
  // The highlight gains 4 per second: 2 x 0.0625 s x 4 = 0.5.
  EXPECT_DOUBLE_EQ(b->highlight, 0.5);
  const UColor half = b->currentColour;
  // Each channel is the midpoint rounded down, for example red (0x00 + 0xFF) / 2 = 127.5, kept as
  // 0x7F.
  EXPECT_EQ(half, 0xFF7FD3F7u) << "half way from light blue to white";
  // Two of these frames complete the fade; the third shows that it stops at 1.
  frames(3);
  EXPECT_DOUBLE_EQ(b->highlight, 1.0);
  EXPECT_EQ(b->currentColour, 0xFFFFFFFFu);
  moveMouse(cursorAt({0, 200, 0}));
  frames(4);
  EXPECT_FALSE(b->bHovered);
  EXPECT_DOUBLE_EQ(b->highlight, 0.0);
  EXPECT_EQ(b->currentColour, 0xFF00A8F0u);
  b->bDisabled = true;
  frame();
  EXPECT_EQ(b->currentColour, 0x80005980u);
}

TEST_F(MenuButtonTest, AReleaseClicksUnlessTheTouchWasDraggedOffTheButton) {
  struct {
    const char* name;
    V3 via;     // where the pointer goes while held (world)
    V3 upAt;    // where it is released
    bool click;
  } const cases[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, true},
      {"dragged off, released elsewhere", {0, 150, 0}, {0, 150, 0}, false},
      {"dragged off and back", {0, 150, 0}, {0, 0, 0}, true},
  };
  MenuButton* b = add({0, 0, 0});
  for (const auto& c : cases) {
    // The same button serves all the cases, so a click from the last one must not carry over.
    b->bActivated = false;
    moveMouse(cursorAt({0, 0, 0}));
    frame();
    mouseButton(true, cursorAt({0, 0, 0}));
    frame();
    EXPECT_EQ(input().getTouchHandler(), b) << c.name << ": claimed as it went down over the button";
    moveMouse(cursorAt(c.via));
    frame();
    moveMouse(cursorAt(c.upAt));
    frame();
    mouseButton(false, cursorAt(c.upAt));
    frame();
    // Only the place of the release decides: in the third case the pointer leaves to y = 150 but
    // is back at 0 when it comes up, so it clicks.
    EXPECT_EQ(b->bActivated, c.click) << c.name;
    frames(2);
  }
}

TEST_F(MenuButtonTest, OfTwoOverlappingButtonsTheFirstTickedClaimsAndAHiddenOneNeverActs) {
  MenuButton* first = add({0, 0, 0});
  MenuButton* second = add({0, 0, 0});
  moveMouse(cursorAt({0, 0, 0}));
  frame();
  mouseButton(true, cursorAt({0, 0, 0}));
  frame();
  mouseButton(false, cursorAt({0, 0, 0}));
  frame();
  EXPECT_TRUE(first->bActivated);
  EXPECT_FALSE(second->bActivated);

  first->bActivated = false;
  first->bHidden = true;
  frame();
  mouseButton(true, cursorAt({0, 0, 0}));
  frame();
  mouseButton(false, cursorAt({0, 0, 0}));
  frame();
  EXPECT_FALSE(first->bActivated) << "hidden: not activatable";
  EXPECT_TRUE(second->bActivated);
  // getFocusPoint writes to its argument, so the lambda turns the result into a value that can be
  // compared.
  EXPECT_EQ(screen->moveFocus(V3(400, 0, 0), ContextMenu::FOCUS_UP), [&] {
    V3 p;
    second->getFocusPoint(p, 0);
    return p;
  }()) << "hidden: not navigable";
}

TEST_F(MenuButtonTest, ADisabledButtonNeverClaimsButActsOnAnEarlierYes) {
  MenuButton* b = add({0, 0, 0});
  b->bDisabled = true;
  moveMouse(cursorAt({0, 0, 0}));
  frame();
  mouseButton(true, cursorAt({0, 0, 0}));
  frame();
  EXPECT_EQ(input().getTouchHandler(), nullptr);
  mouseButton(false, cursorAt({0, 0, 0}));
  frame();
  EXPECT_FALSE(b->bActivated);
  // Stands in for the answer a confirmation box would write; the next tick acts on it without any
  // touch.
  b->confirmResult = 0;
  frame();
  EXPECT_TRUE(b->bActivated);
  EXPECT_EQ(b->confirmResult, -1) << "the YES is consumed";
  b->bActivated = false;
  b->confirmResult = 1;
  frame();
  EXPECT_FALSE(b->bActivated);
  EXPECT_EQ(b->confirmResult, 1) << "a NO stays";
}

TEST_F(MenuButtonTest, AConfirmedButtonActsOnlyAfterYes) {
  MenuButton* b = add({0, 0, 0});
  b->confirmText = u"Delete?";
  // No comes first: it leaves bActivated false for the second round, whereas a yes would leave it
  // set and fail the check after the next click.
  for (int answer : {1, 0}) {
    moveMouse(cursorAt({0, 0, 0}));
    frame();
    mouseButton(true, cursorAt({0, 0, 0}));
    frame();
    mouseButton(false, cursorAt({0, 0, 0}));
    frame();
    EXPECT_FALSE(b->bActivated);
    auto* box = dynamic_cast<ContextMessageBox*>(manager().getTop());
    ASSERT_NE(box, nullptr) << "the confirmation";
    frame();  // the box comes on top
    EXPECT_EQ(box->text, u"Delete?");
    // The box writes its answer straight into the button, so the button has to outlive the box.
    EXPECT_EQ(box->result, &b->confirmResult);
    // In the second round this also shows that a click discards the old answer, as the 1 left by
    // the no is gone.
    EXPECT_EQ(b->confirmResult, -1);
    MenuButton* choice = answer == 0 ? box->firstButton : box->secondButton;
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->caption, answer == 0 ? u"Yes" : u"No");
    choice->onClick();
    frame();  // the answer; the box closes
    // The answer can still be read here because the button consumes a yes only when its own screen
    // ticks again, one frame later.
    EXPECT_EQ(b->confirmResult, answer);
    frame();  // the box goes, the screen ticks again
    EXPECT_EQ(manager().getTop(), screen);
    EXPECT_EQ(b->bActivated, answer == 0) << answer;
  }
}

TEST_F(MenuButtonTest, ATouchClaimIsClearedWhenItsButtonDies) {
  MenuButton* b = add({0, 0, 0});
  moveMouse(cursorAt({0, 0, 0}));
  frame();
  mouseButton(true, cursorAt({0, 0, 0}));
  frame();
  ASSERT_EQ(input().getTouchHandler(), b);
  // The screen rebuilds its buttons under the finger.
  b->release();
  // From here on b must not be used. The mouse button is still down, so the rebuilt button sees a
  // held touch and no new press.
  EXPECT_EQ(input().getTouchHandler(), nullptr);
  MenuButton* rebuilt = add({0, 0, 0});
  frame();
  EXPECT_EQ(input().getTouchHandler(), nullptr) << "the new button never inherits the claim";
  mouseButton(false, cursorAt({0, 0, 0}));
  frame();
  EXPECT_FALSE(rebuilt->bActivated);
}

TEST_F(MenuButtonTest, ACaptionWiderThanItsRoomShrinksUniformly) {
  MenuButton* b = add({0, 0, 0});
  b->caption = u"A caption much wider than the frame of a button";
  b->setWidth(160);
  // The caption's room is the frame's width less its height, cut to whole units: a frame 160 wide
  // and 40 high would leave 120.
  const float room = float(int32_t(b->pSkin->width - b->pSkin->height));
  const float width = b->pFont->measureText(false, nullptr, 20, b->caption).width;
  // Without this the ratio below would be 1 or more, and the shrinking would go untested.
  ASSERT_GT(width, room);
  EXPECT_FLOAT_EQ(b->captionFitScale(), room / width);
  b->caption = u"Go";
  EXPECT_EQ(b->captionFitScale(), 1.0f) << "it fits";
  b->caption = u"A caption much wider than the frame of a button";
  // The room is now 10 at most, and the plain ratio would make the caption unreadably small, so
  // the scale stays at 1.
  b->setWidth(int32_t(b->pSkin->height) + 10);
  EXPECT_EQ(b->captionFitScale(), 1.0f) << "a room of 10 never shrinks it";
}

TEST_F(MenuButtonTest, ACloseButtonClosesTheTopScreenAndPanelsTakeTheirFrame) {
  auto* close = new CloseButton(V3(0, 0, 0), u"Back", u"");
  screen->addItem(close);
  close->onClick();
  EXPECT_TRUE(close->bActivated);
  // No frame runs after the click, so the request is seen before the stack can act on it.
  EXPECT_TRUE(screen->bCloseRequested);

  MenuPanel plain(V3(0, 0, 0), 300, 200, false, u"Title");
  MenuPanel alternate(V3(0, 0, 0), 300, 200, true, u"");
  EXPECT_EQ(plain.pSkin->width, 300.0f);
  EXPECT_EQ(plain.pSkin->height, 200.0f);
  EXPECT_TRUE(plain.bOwnsSkin);
  // The panels match in size, so it is the fourth argument that selects another source picture for
  // the frame.
  EXPECT_NE(static_cast<FrameSkin*>(plain.pSkin)->pSourceQuad, static_cast<FrameSkin*>(alternate.pSkin)->pSourceQuad);
}

} // namespace

}  // namespace MenuButtonTest
