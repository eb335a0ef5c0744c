/*
 * Checks how the input service turns mouse and contact records into touches, a cursor, button
 * states and a velocity. Most tests feed the window hooks and then call poll(), which makes the
 * queued input visible as one frame; some call the service directly. A press and release between
 * two polls are spread over two frames, and an ended touch stays readable for the frame in which
 * it went up. Positions exist twice: window pixels count down from the top, logical units up from
 * the bottom, so window y 100 is logical y 380.
 */
#include <climits>
#include <cmath>
#include <vector>

#include "gfx/QelGraphics.h"
#include "ShellInputFixture.h"

namespace MouseTouchTest {

namespace {

class MouseTouchTest : public ShellInputTest {
 protected:
  // Mouse mode, the mouse at that window point. (The move of the mouse to the
  // cursor that the mode change asks for waits in the window's queue, which
  // these tests never read.)
  void mouseAt(int x, int y) {
    hooks.mouseMove(x, y);
    poll();
  }
  // Contact records hold hundredths of a pixel, so 300 is passed as 30000.
  plat::TouchPoint contact(uint32_t id, int x, int y) const {
    plat::TouchPoint point;
    point.id = id;
    point.x = x * 100;
    point.y = y * 100;
    return point;
  }
  // Call this only while a touch is at index 0, as the pointer is dereferenced.
  Touch& first() const {
    Touch* touch = input().getTouch(0);
    EXPECT_NE(touch, nullptr);
    return *touch;
  }
};

// Deriving from QelBase is enough to be told of a mode change; the counter shows how often that
// happened.
struct ModeProbe : QelBase {
  void onInputModeChange() override { ++changes; }
  int changes = 0;
};

// The first poll shows the press alone, the second the release and the tap, and the third finds no
// touch. Code that looks once a frame thus misses neither edge, however short the click.
TEST_F(MouseTouchTest, AClickBetweenTwoFramesIsDownThenUpAndTappedThenGone) {
  mouseAt(100, 100);
  hooks.mouseButtonDown(100, 100, 0);
  hooks.mouseButtonUp(100, 100, 0);
  poll();
  EXPECT_TRUE(first().wentDown());
  EXPECT_TRUE(first().isPressed());
  EXPECT_FALSE(first().wentUp());
  EXPECT_EQ(first().getPos(), (V3{100, 380, 0}));
  EXPECT_TRUE(input().anyTouchWentDown());
  EXPECT_TRUE(input().isMouseButtonDown(0));
  EXPECT_TRUE(input().mouseButtonWentDown(0));

  poll();
  EXPECT_FALSE(first().wentDown());
  EXPECT_FALSE(first().isPressed());
  EXPECT_TRUE(first().wentUp());
  EXPECT_TRUE(first().wasTapped());
  EXPECT_TRUE(input().touchWentUp(0));
  EXPECT_FALSE(input().isMouseButtonDown(0)) << "held for exactly one frame";
  EXPECT_TRUE(input().mouseButtonWentUp(0));

  poll();
  EXPECT_EQ(input().getTouch(0), nullptr);
  EXPECT_FALSE(input().mouseButtonWentUp(0));
}

TEST_F(MouseTouchTest, ATouchContactWithinOneFrameIsTappedToo) {
  hooks.touchDown(contact(7, 300, 200));
  hooks.touchUp(contact(7, 301, 200));
  poll();
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_TOUCH);
  EXPECT_TRUE(input().touchWentDown(0));
  // The cursor already has the release's x of 301 while the touch is only going down; y is 480 -
  // 200 = 280.
  EXPECT_EQ(input().getCursor(), (V3{301, 280, 0})) << "the cursor follows the first touch";
  poll();
  EXPECT_TRUE(input().touchWentUp(0));
  EXPECT_TRUE(first().wasTapped());
  poll();
  EXPECT_EQ(input().getTouch(0), nullptr);
  EXPECT_FALSE(input().touchWentDown(0));
  EXPECT_FALSE(input().touchPressed(0));
}

// The distance is measured from the start: 12 and 16 give exactly 20, which is no drag yet, while
// 13 and 16 give about 20.6.
TEST_F(MouseTouchTest, ADragOfMoreThanTwentyPixelsIsNoTap) {
  mouseAt(100, 100);
  hooks.mouseButtonDown(100, 100, 0);
  poll();
  hooks.mouseMove(112, 116);  // 20 pixels: not yet
  poll();
  EXPECT_FALSE(first().wasDragged());
  EXPECT_TRUE(first().isPressed());
  EXPECT_EQ(first().getDelta(), (V3{12, -16, 0}));
  EXPECT_EQ(first().getStartPos(), (V3{100, 380, 0}));
  hooks.mouseMove(113, 116);
  poll();
  EXPECT_TRUE(first().wasDragged());
  // The release is only about 14 pixels from the start, but a touch once dragged stays dragged and
  // is no tap.
  hooks.mouseButtonUp(90, 90, 0);
  poll();
  EXPECT_TRUE(first().wentUp());
  EXPECT_FALSE(first().wasTapped());
}

// Releasing either button ends the mouse's touch, while the button states are kept apart: the left
// one still reads as down. Button numbers outside the range, 4 and -1 here, answer false.
TEST_F(MouseTouchTest, ARightReleaseEndsTheMouseTouchWhileTheLeftIsHeld) {
  mouseAt(100, 100);
  hooks.mouseButtonDown(100, 100, 0);
  poll();
  hooks.mouseButtonDown(100, 100, 1);
  poll();
  EXPECT_EQ(input().getTouch(1), nullptr) << "only the left button makes a touch";
  hooks.mouseButtonUp(100, 100, 1);
  poll();
  EXPECT_TRUE(first().wentUp());
  EXPECT_TRUE(input().isMouseButtonDown(0));
  EXPECT_FALSE(input().isMouseButtonDown(1));
  EXPECT_FALSE(input().isMouseButtonDown(4));
  EXPECT_FALSE(input().mouseButtonWentDown(-1));
}

// The picture covers window y 60 to 540, so the cursor's y is 540 minus the window's: 300 gives
// 240. Points in the bars or outside the window stop at the edge, as 10 gives 480 and 700 gives 0.
TEST_F(MouseTouchTest, InMouseModeTheCursorFollowsTheMouseClampedToTheViewport) {
  // 800 x 600 with bars of 60 pixels above and below the picture.
  engine->pQelGraphics->viewportRect = QelGraphics::ViewportRect{0, 60, 540, 800};
  struct Case {
    int x, y;
    V3 cursor;
  } const cases[] = {
      {400, 300, {400, 240, 0}}, {0, 540, {0, 0, 0}}, {800, 60, {800, 480, 0}},
      {400, 10, {400, 480, 0}},  {-50, 700, {0, 0, 0}}, {900, 300, {800, 240, 0}},
  };
  mouseAt(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const V3 old = input().getCursor();
    hooks.mouseMove(c.x, c.y);
    poll();
    EXPECT_EQ(input().getCursor(), c.cursor);
    // The delta is taken between clamped positions, so movement beyond the edge does not count.
    EXPECT_EQ(input().getCursorDelta(), c.cursor - old);
  }
  hooks.mouseWheel(-120);
  poll();
  EXPECT_EQ(input().getCursorDelta(), (V3{0, 0, -120}));
  EXPECT_EQ(input().getCursor().z, -120.0f);
}

// Mouse position and wheel are both set here, but in touch mode neither reaches the cursor.
TEST_F(MouseTouchTest, InTouchModeWithoutTouchesTheCursorStays) {
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_TOUCH);
  EXPECT_EQ(input().getCursor(), (V3{400, 240, 0})) << "the engine starts with the cursor in the middle";
  input().setMousePosition(10, 10);
  input().addMouseWheel(120);
  poll();
  EXPECT_EQ(input().getCursor(), (V3{400, 240, 0}));
  EXPECT_TRUE(input().getCursorDelta().isZero());
}

// The limit applies at each addition, not to the final sum: MAX + 1 stays MAX, and -120 then gives
// MAX - 120. For MAX, MIN, MIN the sum is first -1 and then stops at MIN.
TEST_F(MouseTouchTest, TheWheelSumSaturatesAtThe32BitLimits) {
  constexpr int MAX = INT32_MAX, MIN = INT32_MIN;
  const struct {
    std::vector<int> deltas;
    int sum;
  } cases[] = {
      {{120, -360}, -240},
      {{MAX - 10, 120}, MAX},
      {{MAX, MAX, MAX}, MAX},
      {{MAX, 1, -120}, MAX - 120},  // leaves the limit again at once
      {{MIN + 5, -120}, MIN},
      {{MIN, MIN}, MIN},
      {{MIN, MAX}, -1},
      {{MAX, MIN, MIN}, MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.deltas));
    // The cases share one input service, so the sum must start from zero again.
    input().resetMouseWheel();
    for (int delta : c.deltas) input().addMouseWheel(delta);
    EXPECT_EQ(input().getMouseWheel(), c.sum);
  }
}

// 100 units in 0.5 seconds make 200 a second. That value stays readable for ten polls after the
// move and is zero at the eleventh; the later move of 5 units in a second is too slow to count.
TEST_F(MouseTouchTest, TheVelocityIsThatOfTheLastRecentFastMove) {
  hooks.touchDown(contact(3, 100, 100));
  poll();
  FakeClock::advance(0.5);
  hooks.touchMove(contact(3, 200, 100));
  poll();
  EXPECT_NEAR(first().getVelocity().x, 200.0f, 0.01f);
  EXPECT_EQ(first().getVelocity().y, 0.0f);
  for (int k = 0; k < 10; ++k) poll();
  EXPECT_NEAR(first().getVelocity().x, 200.0f, 0.01f) << "ten frames old";
  poll();
  EXPECT_TRUE(first().getVelocity().isZero()) << "eleven frames old";

  FakeClock::advance(1.0);
  hooks.touchMove(contact(3, 205, 100));
  poll();
  EXPECT_TRUE(first().getVelocity().isZero()) << "5 units a second is no move";
}

TEST_F(MouseTouchTest, ANewContactWithAnIdInUseEndsTheOldTouch) {
  hooks.touchDown(contact(5, 10, 10));
  poll();
  // Kept as a pointer because the old touch loses its id, and a search for 5 then finds the new
  // one.
  Touch* old = &first();
  hooks.touchDown(contact(5, 50, 50));
  poll();
  EXPECT_TRUE(old->wentUp());
  EXPECT_EQ(old->getId(), -1);
  Touch* current = input().findTouchById(5);
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current, old);
  EXPECT_TRUE(current->wentDown());
  EXPECT_TRUE(input().anyTouchWentDown());
  EXPECT_TRUE(input().anyTouchWentUp());
  // The ended touch still holds index 0 for this frame, so the new one comes second.
  EXPECT_EQ(input().getTouch(1), current);
}

// No poll runs here, so every stamp is the current frame number plus one, the frame that will see
// the record. The touch also stays in place after its release, which lets its final state be read.
TEST_F(MouseTouchTest, TheInputServiceKeepsTheContactsLifeWithoutTheShell) {
  const int32_t next = engine->frameNumber + 1;
  input().onTouchDown(contact(4, 10, 20));
  Touch* touch = input().findTouchById(4);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->getDownFrame(), next);
  EXPECT_EQ(touch->getStartWindowPos(), (V3{10, 20, 0}));
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_TOUCH);
  FakeClock::advance(0.25);
  input().onTouchMove(contact(4, 30, 20));
  EXPECT_EQ(touch->getMoveFrame(), next);
  EXPECT_EQ(touch->getPrevWindowPos(), (V3{10, 20, 0}));
  EXPECT_DOUBLE_EQ(touch->getMoveTime() - touch->getPrevMoveTime(), 0.25);
  input().onTouchUp(contact(5, 0, 0));
  EXPECT_EQ(touch->getUpFrame(), -1) << "another contact's record reaches nothing";
  input().onTouchUp(contact(4, 31, 21));
  EXPECT_EQ(touch->getUpFrame(), next);
  // The id is given up at the release, so the search for 4 below finds nothing although the touch
  // itself is still there.
  EXPECT_EQ(touch->getId(), -1);
  EXPECT_EQ(touch->getWindowPos(), (V3{31, 21, 0}));
  EXPECT_EQ(input().findTouchById(4), nullptr);
}

// The usage counts split the three touches into two with usage 2 and one left at 0. Indexes 3 and
// -1, just outside the list, answer false.
TEST_F(MouseTouchTest, TheTouchQueriesReadTheLiveTouches) {
  hooks.touchDown(contact(1, 10, 10));
  hooks.touchDown(contact(2, 20, 20));
  hooks.touchDown(contact(3, 30, 30));
  poll();
  QelBase owner;
  input().getTouch(0)->setHandler(&owner);
  input().getTouch(1)->setUsage(2);
  input().getTouch(2)->setUsage(2);
  EXPECT_EQ(input().getTouchHandler(), &owner);
  EXPECT_EQ(input().countTouchesWithUsage(2), 2);
  EXPECT_EQ(input().countTouchesWithUsage(0), 1);
  EXPECT_EQ(input().findTouchById(4), nullptr);
  EXPECT_FALSE(input().touchWentDown(3));
  EXPECT_FALSE(input().touchWentDown(-1));
  // Marking a touch dead takes effect at once, without a poll.
  input().getTouch(0)->bDead = true;
  EXPECT_EQ(input().findTouchById(1), nullptr) << "a dead touch is no live touch";
  EXPECT_EQ(input().countTouchesWithUsage(0), 0);
}

// The tap needs no release call, since it goes up by itself at the next poll. Its id is -1, so it
// can't be found by id, and its window y is 480 - 120 = 360.
TEST_F(MouseTouchTest, ASyntheticTapAtTheCursorGoesDownThenUpNextFrame) {
  input().setCursorPosition(V3(200, 120, 0));
  input().addTouchAtCursor();
  poll();
  EXPECT_TRUE(first().wentDown());
  EXPECT_EQ(first().getWindowPos(), (V3{200, 360, 0}));
  EXPECT_EQ(first().getPos(), (V3{200, 120, 0}));
  EXPECT_EQ(first().getId(), -1);
  poll();
  EXPECT_TRUE(first().wentUp());
  EXPECT_TRUE(first().wasTapped());
  poll();
  EXPECT_EQ(input().getTouch(0), nullptr);
}

// The mode change clears everything at once, without a poll. The button is up but reports no
// release, so nothing takes the pause for a click.
TEST_F(MouseTouchTest, PausingEndsTheTouchesAndReleasesTheButtons) {
  mouseAt(100, 100);
  hooks.mouseButtonDown(100, 100, 0);
  hooks.touchDown(contact(9, 10, 10));
  poll();
  ASSERT_TRUE(input().isMouseButtonDown(0));
  engine->changeQELmode(MODE_PAUSED);
  EXPECT_EQ(input().getTouch(0), nullptr);
  EXPECT_FALSE(input().isMouseButtonDown(0));
  EXPECT_FALSE(input().mouseButtonWentUp(0));
  EXPECT_FALSE(input().mouseButtonWentDown(0));
}

TEST_F(MouseTouchTest, ANewInputModeIsAnnouncedOnceToEveryLiveObject) {
  ModeProbe probe;
  engine->pLogger->log(u"-- mode");
  input().setInputMode(QelInput::INPUT_TOUCH);
  EXPECT_EQ(probe.changes, 0);
  // The one line found is the marker itself.
  EXPECT_EQ(data.logLinesFrom("-- mode").size(), 1u) << "the same mode logs nothing";

  input().setInputMode(QelInput::INPUT_MOUSE);
  EXPECT_EQ(probe.changes, 1);
  const std::vector<std::string> lines = data.logLinesFrom("-- mode");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "QelInput::setInputMode(): Setting input mode to 1");
  // The number is read after the change, so it matches only while no object is made or deleted in
  // between.
  EXPECT_EQ(lines[2], "QelInput::setInputMode(): Notifying " + std::to_string(engine->liveObjects.getCount()) +
                          " objects.");
}

} // namespace

}  // namespace MouseTouchTest
