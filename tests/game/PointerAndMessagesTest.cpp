// The pointer follows the screen's cursor, hides under touch input (shown
// faintly with the debug lock open) and runs through its pictures while a
// touch is held; the message list keeps its newest lines and fades after its
// hold time; a floating label drifts and fades out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Qel.h"
#include "file/FileSettings.h"
#include "fonts/FontQuad.h"
#include "game/WidgetFixture.h"
#include "input/QelInput.h"
#include "plat/App.h"
#include "menus/MousePointer.h"
#include "world/FloatingTextLabel.h"
#include "menus/MessageViewer.h"

namespace PointerAndMessagesTest {

namespace {

using widgettest::WidgetTest;

// The fixture paints the pointer's sheet before a MousePointer is built, and the tests compare the
// pointer's skin with that sheet's skins by address.
class PointerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Five pictures of 8 x 8 side by side.
    std::vector<IntRect> rects;
    // The rectangle's fields go left, top, bottom, right: picture 2 is {16, 0, 8, 24}. The five
    // pictures fill the first 40 of the sheet's 64 columns.
    for (int i = 0; i < 5; ++i) rects.push_back(IntRect{8 * i, 0, 8, 8 * i + 8});
    pointerSheet = sheet("mousePointer", 64, 8, rects, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
  }
  void TearDown() override {
    // Runs even when an assertion ends a test early, so an opened debug lock does not carry over
    // into the next test.
    fileSettings().bDebugLocked = true;
    WidgetTest::TearDown();
  }
  Texture* pointerSheet = nullptr;
};

TEST_F(PointerTest, HidesUnderTouchInputAndShowsFaintlyWithTheDebugLockOpen) {
  MousePointer pointer;
  EXPECT_EQ(pointer.pSkin, pointerSheet->skins[0]);
  QelInput& input = *engine->pQelInput;

  input.setInputMode(QelInput::INPUT_TOUCH);
  pointer.tick(0.0, 0.01);
  EXPECT_TRUE(pointer.bNoRender) << "hidden after a touch";
  input.setInputMode(QelInput::INPUT_MOUSE);
  pointer.tick(0.0, 0.01);
  EXPECT_FALSE(pointer.bNoRender) << "shown again in mouse mode";
  EXPECT_EQ(pointer.color, 0xFFFFFFFFu);

  fileSettings().bDebugLocked = false;
  input.setInputMode(QelInput::INPUT_TOUCH);
  pointer.tick(0.0, 0.01);
  EXPECT_FALSE(pointer.bNoRender);
  // The top byte of the colour is the opacity: 0x40 of 0xFF is 64 / 255, about 0.25.
  EXPECT_EQ(pointer.color >> 24, 0x40u) << "a quarter opacity in touch mode, unlocked";
}

TEST_F(PointerTest, RunsThroughItsPicturesWhileATouchIsHeld) {
  MousePointer pointer;
  QelInput& input = *engine->pQelInput;
  plat::TouchPoint contact;
  // The id differs on purpose from the 0 that touchPressed is asked for below: that argument is
  // not the contact's id.
  contact.id = 3;
  contact.x = contact.y = 1000;
  auto poll = [&] {
    ++engine->frameNumber;
    input.poll();
  };
  input.onTouchDown(contact);
  poll();
  poll();
  ASSERT_TRUE(input.touchPressed(0)) << "held";
  // press rises by 8 per second: 1/16 s is half-way, picture trunc(0.5 x 4).
  pointer.tick(0.0, 1.0 / 16.0);
  EXPECT_FLOAT_EQ(pointer.press, 0.5f);
  EXPECT_EQ(pointer.pSkin, pointerSheet->skins[2]);
  // A whole second would add 8 to the 0.5, so press stops at 1 and trunc(1 x 4) picks picture 4,
  // the last one.
  pointer.tick(0.0, 1.0);
  EXPECT_EQ(pointer.press, 1.0f) << "clamped";
  EXPECT_EQ(pointer.pSkin, pointerSheet->skins[4]);
  input.onTouchUp(contact);
  poll();
  poll();
  ASSERT_FALSE(input.touchPressed(0));
  // Falls at the same rate as it rose: 1 - 8 / 32 = 0.75, and trunc(0.75 x 4) is picture 3.
  pointer.tick(0.0, 1.0 / 32.0);
  EXPECT_FLOAT_EQ(pointer.press, 0.75f) << "and back when let go";
  EXPECT_EQ(pointer.pSkin, pointerSheet->skins[3]);
}

TEST_F(PointerTest, FollowsTheCursorOfTheTickedScreenAtDepthZero) {
  MousePointer pointer;
  // Writes the cursor's place straight into the screen, without any input event. The depth of 5 is
  // there to show that the pointer does not take it over.
  const_cast<V3&>(screen->getMousePosition()) = V3{12.0f, -30.0f, 5.0f};
  pointer.tick(0.0, 0.01);
  EXPECT_EQ(pointer.position.x, 12.0f);
  EXPECT_EQ(pointer.position.y, -30.0f);
  EXPECT_EQ(pointer.position.z, 0.0f);
}

using FloatingTextLabelTest = WidgetTest;

class MessageViewerTest : public WidgetTest {
 protected:
  MessageViewer viewer;
};

TEST_F(MessageViewerTest, AFullListDropsAsManyOldestLinesAsTheMessageBrings) {
  viewer.pFont = nullptr;  // no font: a message is one line
  for (int i = 0; i < 9; ++i) viewer.addMessage(UString(u"line ") + UString(1, char16_t(u'0' + i)));
  ASSERT_EQ(viewer.lines.size(), 9u);
  viewer.lines.push_back(u"a");
  viewer.lines.push_back(u"b");
  viewer.addMessage(u"c");
  EXPECT_EQ(viewer.lines.size(), 9u);
  EXPECT_EQ(viewer.lines.front(), u"line 3") << "the three oldest gone";
  EXPECT_EQ(viewer.lines.back(), u"c");
}

TEST_F(MessageViewerTest, FadesOverTheLastSecondOfItsHoldTime) {
  viewer.holdTime = 5.0;
  viewer.addMessage(u"hello");
  struct {
    double after;
    float opacity;
  } const cases[] = {{0.0, 1.0f}, {4.0, 1.0f}, {4.5, 0.5f}, {5.0, 0.0f}, {7.0, 0.0f}};
  double at = 0.0;
  for (const auto& c : cases) {
    // The clock moves by the difference between cases, while tick gets zeros: the fade is measured
    // on the clock, not on tick's arguments. Opacity is the hold time left, kept within 0 to 1: 5
    // - 4.5 gives 0.5, and 5 - 7 gives 0.
    clock.advance(c.after - at);
    at = c.after;
    viewer.tick(0.0, 0.0);
    EXPECT_NEAR(viewer.opacity, c.opacity, 1e-4) << c.after;
  }
  viewer.addMessage(u"again");
  viewer.tick(0.0, 0.0);
  EXPECT_EQ(viewer.opacity, 1.0f) << "a new message is opaque at once";

  MessageViewer forever;
  forever.tick(0.0, 0.0);
  EXPECT_EQ(forever.opacity, 1.0f) << "hold time 0 never fades";
}

TEST_F(FloatingTextLabelTest, RisesAtItsVelocityAndFadesInItsLastQuarterSecond) {
  FloatingTextLabel label(nullptr, V3{0, 0, 0}, u"+100", 0xFFFFFFFF, V3{0, 40, 0}, 1.0);
  EXPECT_FALSE(label.bShadow);
  EXPECT_EQ(label.textFlags, 132);
  // Steps of 1/32 s add up exactly.
  for (int i = 0; i < 24; ++i) label.tick(0.0, 1.0 / 32.0);
  EXPECT_FLOAT_EQ(label.position.y, 30.0f) << "0.75 s at 40 units a second";
  EXPECT_EQ(label.color >> 24, 0xFFu) << "opaque until its last quarter second";
  // Brings the age to 28 / 32 = 0.875 s: 0.125 s of the 0.25 s fade is left, so the opacity is
  // about 127 of 255.
  for (int i = 0; i < 4; ++i) label.tick(0.0, 1.0 / 32.0);
  EXPECT_NEAR(label.color >> 24, 0x7Fu, 1) << "half-way through the fade";
  for (int i = 0; i < 4; ++i) label.tick(0.0, 1.0 / 32.0);
  EXPECT_FLOAT_EQ(label.position.y, 40.0f);
  // The label may die on the step that reaches 1 s or on the one after, and both pass. The
  // position is checked before this extra step, which could move the label further.
  if (!label.bDead) label.tick(0.0, 1.0 / 32.0);
  EXPECT_TRUE(label.bDead) << "removed when its time has run out";
}

} // namespace

}  // namespace PointerAndMessagesTest
