// Screens and the screen manager: the clock and lifetime, the cursor mapping,
// the display-mode texts, the stack's pops and activations, Escape with and
// without confirmation, and the skip keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "gfx/VideoMode.h"
#include "input/QelInput.h"
#include "support/EngineTestSupport.h"

namespace ContextTest {

namespace {

// Records its activations and deactivations into a shared journal.
struct ProbeScreen : Context {
  ProbeScreen(std::vector<std::string>& journal_, std::string name_) : journal(journal_), name(std::move(name_)) {}
  ~ProbeScreen() override { journal.push_back(name + " deleted"); }
  void onActivate(bool bFirst) override { journal.push_back(name + (bFirst ? " on first" : " on")); }
  void onDeactivate(bool bClosing) override { journal.push_back(name + (bClosing ? " closed" : " covered")); }
  // Refers to the fixture's journal, which the destructor writes to as well, so the journal must
  // outlive the screen.
  std::vector<std::string>& journal;
  std::string name;
};

// A confirmation box the test answers: at once in its own tick (answerInTick), or later.
struct ProbeBox : Context {
  void tickContents(double, double) override {
    if (answerInTick >= 0) answer(answerInTick);
  }
  void answer(int button) {
    *pAnswer = button;
    bCloseRequested = true;
  }
  // Borrowed from the code that asked for the box, so the answer lands straight in its variable: 0
  // is yes, 1 is no.
  int* pAnswer = nullptr;
  int answerInTick = -1;
  // The box is deleted once it has closed, so this may be used only until the tick that pops it.
  static inline ProbeBox* last = nullptr;
  static inline int answerOnBuild = -1;
};

// Serves as the manager's hook, called when Escape needs a confirmation. It copies answerOnBuild
// into the box, so a test must set that value before the tick that raises the box.
Context* makeProbeBox(int* answer) {
  ProbeBox* box = new ProbeBox();
  box->bDeleteWhenDone = true;
  box->pAnswer = answer;
  box->answerInTick = ProbeBox::answerOnBuild;
  ProbeBox::last = box;
  return box;
}

// Equal to a thousandth: the camera's aspect is a rounded float.
void expectNear(const V3& got, const V3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Qel>(); }
  void TearDown() override {
    // The hook is shared by the whole process and would carry over into the next test.
    ContextManagerHooks::createConfirmationBox = nullptr;
    // The manager leaves its screens to their owners: here the test.
    while (Context* s = manager ? manager->getTop() : nullptr) {
      // The qualified call unlinks the screen with the base version, past any override in the
      // manager. Unlinking comes before the delete so that the manager's list holds no deleted
      // screen.
      manager->BasicLink::removeChild(s);
      delete s;
    }
    manager.reset();
    engine.reset();
  }
  // One tick of that step, with the keys held now (and none held before).
  void tick(Context& screen, double step, std::initializer_list<int> keys = {}) {
    QelInput& input = *qel->pQelInput;
    // The keys of the last tick become the previous states, so a key named in two ticks running is
    // held in the second, not newly pressed.
    std::copy(std::begin(input.keyState), std::end(input.keyState), std::begin(input.prevKeyState));
    std::fill(std::begin(input.keyState), std::end(input.keyState), 0);
    for (int k : keys) input.keyState[k] = 0x80;
    // The step reaches the screen through the frame timer's two times; the arguments of doTick
    // stay zero.
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = step;
    screen.doTick(0.0, 0.0);
  }
  // The screen is linked at once but activated by the manager's next tick. A pop deletes it if
  // bDelete is set; otherwise the test has to.
  ProbeScreen* push(const std::string& name, bool bDelete = true) {
    auto* s = new ProbeScreen(journal, name);
    s->bDeleteWhenDone = bDelete;
    manager->addContext(s);
    return s;
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  TestDataFolder data;
  FakeClock clock{10.0};
  std::unique_ptr<Qel> engine;
  std::unique_ptr<ContextManager> manager;
  std::vector<std::string> journal;
};

TEST_F(ScreenTest, TheClockClampsThenScalesAndTheLifetimeClosesAtTheFirstTimePastIt) {
  Context screen;
  screen.lifetime = 3.0;
  // Six halves add up to exactly 3.0 in binary, so the check at the limit involves no rounding.
  for (int k = 0; k < 6; ++k) tick(screen, 0.5);
  EXPECT_DOUBLE_EQ(screen.localTime, 3.0);
  EXPECT_FALSE(screen.bCloseRequested) << "3.0 is not past a lifetime of 3.0";
  tick(screen, 0.001);
  EXPECT_TRUE(screen.bCloseRequested);

  // A one-second stall counts as 0.5 s, then doubled.
  Context fast;
  fast.timeScale = 2.0;
  tick(fast, 1.0);
  // Clamping first gives 0.5 * 2 = 1.0; scaling first would give 2.0, cut to 0.5.
  EXPECT_DOUBLE_EQ(fast.timeStep, 1.0);

  // Frozen time never reaches the lifetime; lifetime 0 never closes.
  Context frozen, forever;
  frozen.timeScale = 0.0;
  frozen.lifetime = 1.0;
  for (int k = 0; k < 10; ++k) {
    tick(frozen, 0.5);
    tick(forever, 0.5);
  }
  EXPECT_FALSE(frozen.bCloseRequested);
  EXPECT_FALSE(forever.bCloseRequested);
  EXPECT_EQ(qel->pCurrentContext, nullptr) << "the tick restores the current screen";
}

TEST_F(ScreenTest, TheCursorMapsThroughTheCameraAndPointsConvertBetweenScreens) {
  const QelGraphics& g = *qel->pQelGraphics;
  Context screen;
  qel->pQelInput->setCursorPosition(V3(float(g.screenWidth / 2), float(g.screenHeight / 2), 0.0f));
  tick(screen, 0.01);
  expectNear(screen.getMousePosition(), V3(0, 0, 0));
  qel->pQelInput->setCursorPosition(V3(float(g.screenWidth / 2 + 10), float(g.screenHeight / 2 - 4), 0.0f));
  tick(screen, 0.01);
  expectNear(screen.getMousePosition(), V3(10, -4, 0));
  expectNear(screen.getMouseMotion(), V3(10, -4, 0));

  Context same, moved;
  expectNear(same.convertPoint(&screen, V3(17, -3, 0)), V3(17, -3, 0));
  // A camera looking 100 units further right sees the same screen point 100 units further right.
  moved.camera->eye.x += 100.0f;
  // The target moves with the eye, so the view is shifted and not turned.
  moved.camera->target.x += 100.0f;
  expectNear(moved.convertPoint(&screen, V3(17, -3, 0)), V3(117, -3, 0));
}

// A ratio without a name leaves the size alone, as with 1000x700, which is 10:7. 1680x1050 reduces
// to 8:5 but is written as 16:10.
TEST(VideoModeTest, TextsNameTheAspect) {
  struct {
    int w, h;
    const char* text;
  } const cases[] = {
      {1024, 768, "1024x768 (4:3)"}, {1280, 1024, "1280x1024 (5:4)"}, {1920, 1080, "1920x1080 (16:9)"},
      {1680, 1050, "1680x1050 (16:10)"}, {2560, 1280, "2560x1280 (2:1)"}, {1000, 700, "1000x700"},
      {720, 480, "720x480 (3:2)"}, {1280, 768, "1280x768 (5:3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(VideoMode(c.w, c.h).toString()), c.text);
}

TEST_F(ScreenTest, TwoClosedScreensPopInOneTickAndTheNewTopIsActivated) {
  manager = std::make_unique<ContextManager>();
  ProbeScreen* bottom = push("bottom", false);
  push("middle");
  tick(*manager, 0.01);
  // The bottom screen was covered before the first tick and has no entry yet, which is why its
  // activation further down still counts as its first.
  EXPECT_EQ(take(), (std::vector<std::string>{"middle on first"})) << "only the upper of two pushed screens";
  ProbeScreen* top = push("top");
  tick(*manager, 0.01);
  EXPECT_EQ(take(), (std::vector<std::string>{"middle covered", "top on first"}));

  manager->getTop()->bCloseRequested = true;
  // Pushes append to the list, so the top's pPrev is the middle screen. Both requests stand before
  // the tick, which then has to pop twice.
  static_cast<Context*>(top->pPrev)->bCloseRequested = true;
  tick(*manager, 0.01);
  EXPECT_EQ(take(), (std::vector<std::string>{"top closed", "top deleted", "middle closed", "middle deleted",
                                               "bottom on first"}));
  EXPECT_EQ(manager->getTop(), bottom);
  EXPECT_FALSE(manager->bNoScreenLeft);

  bottom->bCloseRequested = true;
  tick(*manager, 0.01);
  EXPECT_EQ(take(), (std::vector<std::string>{"bottom closed"})) << "kept by its owner";
  EXPECT_TRUE(manager->bNoScreenLeft);
  // The screen has left the manager's list by now, so TearDown would not find it.
  delete bottom;
}

TEST_F(ScreenTest, AnUncoveredScreenIsActivatedAgainWithoutASecondDeactivation) {
  manager = std::make_unique<ContextManager>();
  push("a");
  tick(*manager, 0.01);
  push("b");
  tick(*manager, 0.01);
  manager->getTop()->bCloseRequested = true;
  tick(*manager, 0.01);
  EXPECT_EQ(take(), (std::vector<std::string>{"a on first", "a covered", "b on first", "b closed", "b deleted", "a on"}));
}

TEST_F(ScreenTest, EscapeAndTheSkipKeysCloseOnlyClosableScreens) {
  manager = std::make_unique<ContextManager>();
  ProbeScreen* locked = push("locked");
  locked->bClosable = false;
  locked->bCloseOnSkip = true;
  tick(*manager, 0.01);
  // The skip flag is set on this screen too, so the check shows that bClosable overrules both ways
  // of closing.
  tick(*manager, 0.01, {ContextManager::KEY_ESCAPE, ContextManager::DEFAULT_FIRE_KEY_1});
  EXPECT_FALSE(locked->bCloseRequested);

  ProbeScreen* skippable = push("skippable");
  skippable->bCloseOnSkip = true;
  tick(*manager, 0.01);
  tick(*manager, 0.01, {ContextManager::DEFAULT_FIRE_KEY_2});
  EXPECT_TRUE(skippable->bCloseRequested);
  // A close request takes effect a tick later: this tick pops and deletes the skippable screen,
  // and its pointer must not be used from here on.
  tick(*manager, 0.01);

  ProbeScreen* plain = push("plain");
  tick(*manager, 0.01);
  tick(*manager, 0.01, {ContextManager::DEFAULT_FIRE_KEY_1});
  EXPECT_FALSE(plain->bCloseRequested) << "the fire keys skip only skippable screens";
  tick(*manager, 0.01, {ContextManager::KEY_ESCAPE});
  EXPECT_TRUE(plain->bCloseRequested);
}

// The box answers in its own tick (keys), or afterwards, from the event
// dispatch that runs after the manager's tick (mouse clicks): either way a yes
// closes the box and the screen that asked, and nothing below it.
TEST_F(ScreenTest, EscapeWithConfirmationClosesTheAskingScreenOnYesOnly) {
  ContextManagerHooks::createConfirmationBox = makeProbeBox;
  for (bool bFromDispatch : {false, true}) {
    SCOPED_TRACE(bFromDispatch ? "answered from the dispatch" : "answered in the box's tick");
    manager = std::make_unique<ContextManager>();
    ProbeScreen* below = push("below");
    ProbeScreen* menu = push("menu");
    menu->bConfirmClose = true;
    tick(*manager, 0.01);

    // No: only the box closes.
    ProbeBox::answerOnBuild = bFromDispatch ? -1 : 1;
    tick(*manager, 0.01, {ContextManager::KEY_ESCAPE});
    EXPECT_FALSE(menu->bCloseRequested) << "Escape raised a box instead";
    ProbeBox* box = ProbeBox::last;
    EXPECT_EQ(manager->getTop(), box);
    tick(*manager, 0.01);
    if (bFromDispatch) box->answer(1);
    tick(*manager, 0.01);
    EXPECT_EQ(manager->getTop(), menu);
    EXPECT_FALSE(menu->bCloseRequested);

    // Yes: box and menu go together.
    ProbeBox::answerOnBuild = bFromDispatch ? -1 : 0;
    tick(*manager, 0.01, {ContextManager::KEY_ESCAPE});
    box = ProbeBox::last;
    tick(*manager, 0.01);
    if (bFromDispatch) box->answer(0);
    take();
    tick(*manager, 0.01);
    // An answer given between ticks is acted on later than one given in the box's own tick, so
    // this route gets one more tick for the menu to go.
    if (bFromDispatch) tick(*manager, 0.01);
    EXPECT_EQ(manager->getTop(), below);
    EXPECT_FALSE(below->bCloseRequested);
    const std::vector<std::string> j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "menu deleted"), j.end());
    // At -1 no answer is pending; a yes left behind could close the next screen that asks.
    EXPECT_EQ(manager->confirmAnswer, -1);
    // The manager lets go of its screens without deleting them, so the one below is deleted by
    // hand afterwards.
    manager.reset();
    delete below;
    take();
  }
}

TEST_F(ScreenTest, DestroyingTheManagerLeavesItsScreensToTheirOwners) {
  manager = std::make_unique<ContextManager>();
  ProbeScreen* a = push("a");
  tick(*manager, 0.01);
  manager.reset();
  // This screen has bDeleteWhenDone set, yet the journal shows neither a close nor a deletion: the
  // flag counts for pops, not for the manager's end.
  EXPECT_EQ(take(), (std::vector<std::string>{"a on first"}));
  // With no parent left, deleting the screen does not reach back into the destroyed manager.
  EXPECT_EQ(a->getParent(), nullptr);
  delete a;
}

} // namespace

}  // namespace ContextTest
