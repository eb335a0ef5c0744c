/*
 * Checks which events the dispatcher sends, to whom and in what order, for mouse, key, wheel and
 * focus changes. Input enters through the window hooks, a frame lets the dispatcher act on it, and
 * two widgets append what they receive to one shared log. Most tests compare that log frame by
 * frame, while direct calls to setFocus() and sendEvent() deliver at once, without a frame.
 */
#include "input/EventDispatcher.h"
#include "object/Event.h"
#include "ShellInputFixture.h"

namespace EventDispatcherTest {

namespace {

using Log = std::vector<std::string>;

// A screen object that is under the cursor when told so and writes down every
// event it gets: "name:type", focus-lost events with ">" and the new focus.
struct Widget : QelBase {
  // The log is kept by reference, so entries of both widgets stand in true order of delivery; it
  // must outlive the widgets' events.
  Widget(Log& log, std::string name) : log(log), name(std::move(name)) {}
  bool isMouseInside() override { return bInside; }
  // In the expected logs 3 is gaining the focus, 2 losing it, 4 a click, 5 a drag, 6 a key or
  // character and 7 a cursor move.
  bool onEvent(const Event& event) override {
    std::string entry = name + ":" + std::to_string(event.type);
    // The cast relies on the tests giving the focus to widgets only.
    if (event.type == EVENT_FOCUS_LOST)
      entry += ">" + (event.newFocus ? static_cast<Widget*>(event.newFocus)->name : std::string("none"));
    log.push_back(entry);
    EXPECT_EQ(event.pTarget, this);
    EXPECT_EQ(event.pDispatcher, qel->pEventDispatcher);
    EXPECT_EQ(event.pLink, nullptr);
    return true;
  }
  Log& log;
  std::string name;
  bool bInside = false;
};

// SetUp moves the mouse and runs a frame before clearing the log, so no cursor move is left over
// to show up in a test's first frame.
class EventDispatcherTest : public ShellInputTest {
 protected:
  void SetUp() override {
    ShellInputTest::SetUp();
    a = new Widget(log, "A");
    b = new Widget(log, "B");
    top->addChild(a);
    top->addChild(b);  // drawn last: on top
    hooks.mouseMove(100, 100);
    frame();
    log.clear();
  }
  EventDispatcher& dispatcher() const { return *engine->pEventDispatcher; }
  // A whole frame; the events it delivered.
  Log events() {
    log.clear();
    frame();
    return log;
  }
  // Both hooks run before a frame, yet the press shows in the next frame and the release in the
  // one after.
  void click(int x, int y) {
    hooks.mouseButtonDown(x, y, 0);
    hooks.mouseButtonUp(x, y, 0);
  }

  Log log;
  Widget* a = nullptr;
  Widget* b = nullptr;
};

TEST_F(EventDispatcherTest, APressAndReleaseOnAWidgetFocusesThenClicksIt) {
  a->bInside = true;
  click(100, 100);
  EXPECT_EQ(events(), (Log{"A:3"}));
  EXPECT_EQ(dispatcher().getFocus(), a);
  EXPECT_EQ(dispatcher().getHovered(), a);
  EXPECT_EQ(events(), (Log{"A:4"}));
  EXPECT_EQ(events(), (Log{}));
  // Window y runs down and logical y up: 480 - 100 = 380.
  EXPECT_EQ(dispatcher().touchDownCursor, (V3{100, 380, 0}));
}

TEST_F(EventDispatcherTest, AFarDragSendsMovesAndDragsButNoClick) {
  a->bInside = true;
  hooks.mouseButtonDown(100, 100, 0);
  EXPECT_EQ(events(), (Log{"A:3"}));
  hooks.mouseMove(101, 100);
  EXPECT_EQ(events(), (Log{"A:7", "A:5"}));
  EXPECT_EQ(events(), (Log{})) << "held without moving";
  hooks.mouseMove(103, 100);
  EXPECT_EQ(events(), (Log{"A:7", "A:5"}));
  hooks.mouseButtonUp(103, 100, 0);
  EXPECT_EQ(events(), (Log{})) << "3 units from where it went down";
}

TEST_F(EventDispatcherTest, AReleaseWithinTwoUnitsIsStillAClick) {
  a->bInside = true;
  hooks.mouseButtonDown(100, 100, 0);
  EXPECT_EQ(events(), (Log{"A:3"}));
  hooks.mouseMove(101, 101);
  EXPECT_EQ(events(), (Log{"A:7", "A:5"}));
  hooks.mouseButtonUp(101, 101, 0);
  EXPECT_EQ(events(), (Log{"A:4"})) << "1.4 units from where it went down";
}

// Neither widget is under the cursor, so the press finds no target and the focus goes to nobody.
TEST_F(EventDispatcherTest, APressOnEmptySpaceDropsTheFocusAndLaterEventsReachNobody) {
  dispatcher().setFocus(a);
  EXPECT_EQ(log, (Log{"A:3"}));
  click(100, 100);
  EXPECT_EQ(events(), (Log{"A:2>none"}));
  EXPECT_EQ(dispatcher().getFocus(), nullptr);
  hooks.character(u'x');
  hooks.mouseMove(300, 300);
  EXPECT_EQ(events(), (Log{}));
}

// Without Tab the topmost widget B wins. With Tab held A is chosen, and B hears of its loss before
// A hears of its gain.
TEST_F(EventDispatcherTest, HoldingTabPicksTheObjectUnderTheTopmostOne) {
  a->bInside = b->bInside = true;
  click(100, 100);
  EXPECT_EQ(events(), (Log{"B:3"}));
  EXPECT_EQ(events(), (Log{"B:4"}));
  plat::setScriptedKey(15, true);
  click(100, 100);
  EXPECT_EQ(events(), (Log{"B:2>A", "A:3", "A:6"})) << "the Tab key itself is typed too";
  EXPECT_EQ(dispatcher().getHovered(), a);
}

TEST_F(EventDispatcherTest, AHiddenFocusLosesTheFocusAtTheNextUpdate) {
  dispatcher().setFocus(a);
  a->bHidden = true;
  EXPECT_EQ(events(), (Log{"A:2>none"}));
  EXPECT_EQ(dispatcher().getFocus(), nullptr);
}

// The wheel counts as the cursor's z, so a turn of 120 is a move although x and y stay.
TEST_F(EventDispatcherTest, TheWheelAloneMovesTheCursor) {
  dispatcher().setFocus(a);
  hooks.mouseWheel(120);
  EXPECT_EQ(events(), (Log{"A:7"}));
  EXPECT_EQ(input().getCursorDelta(), (V3{0, 0, 120}));
}

TEST_F(EventDispatcherTest, KeysAndCharactersReachTheFocus) {
  dispatcher().setFocus(a);
  plat::setScriptedKey(0x1E, true);
  EXPECT_EQ(events(), (Log{"A:6"}));
  EXPECT_EQ(events(), (Log{})) << "held: no repeat while no time passes";
  hooks.character(u'q');
  EXPECT_EQ(events(), (Log{"A:6"}));
  EXPECT_EQ(input().typedChar, 0) << "the frame clears the character";
}

TEST_F(EventDispatcherTest, MovingTheFocusTellsTheOldFocusWhoGetsIt) {
  dispatcher().setFocus(a);
  dispatcher().setFocus(b);
  // Focusing the widget that already has the focus sends nothing.
  dispatcher().setFocus(b);
  EXPECT_EQ(log, (Log{"A:3", "A:2>B", "B:3"}));
  delete b;
  EXPECT_EQ(dispatcher().getFocus(), nullptr) << "the focus link clears itself";
  b = nullptr;
}

// The second argument is the sender and the third the target: a null target sends the event back
// to a, a given one sends it to b.
TEST_F(EventDispatcherTest, SentEventsWithoutATargetGoToTheirSender) {
  dispatcher().sendEvent(EVENT_VALUE_CHANGED, a, nullptr);
  dispatcher().sendEvent(EVENT_PARENT_CHANGED, &dispatcher(), b);
  EXPECT_EQ(log, (Log{"A:8", "B:9"}));
}

} // namespace

}  // namespace EventDispatcherTest
