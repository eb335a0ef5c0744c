/*
 * Feeds script text to parseAppScript and compares the events it returns with ones built by the
 * plat event helpers. The first test takes single lines that must parse, the second takes texts
 * that must be refused, and the third takes a longer script whose lines are out of frame order.
 * Together they fix what callers may rely on: success replaces the output vector, while failure
 * reports a line number and a message and keeps the vector's size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/AppScript.h"
#include "platform/AppEventPrint.h"

namespace AppScriptTest {

using namespace plat;

namespace {

TEST(AppScript, EveryEventFormParses) {
  struct Case {
    const char* line;
    ScriptedEvent expected;
  };
  // Codes may be decimal or hexadecimal, so 0x43 and 67 give the same key. The script puts a mouse
  // button before the position but mouseEvent takes it last: "42 mouse up 2 1 2" is button 2 at
  // (1, 2). Joystick axes x and y become 0 and 1.
  const Case cases[] = {
      {"20 key down 0x43", {20, keyEvent(AppEventKind::KeyDown, 0x43)}},
      {"21 key up 67", {21, keyEvent(AppEventKind::KeyUp, 0x43)}},
      {"1 key down 0XFF", {1, keyEvent(AppEventKind::KeyDown, 0xFF)}},
      {"30 char 65", {30, charEvent(65)}},
      {"30 char 0xFFFF", {30, charEvent(0xFFFF)}},
      {"40 mouse move 400 240", {40, mouseEvent(AppEventKind::MouseMove, 400, 240)}},
      {"40 mouse move -5 -0x10", {40, mouseEvent(AppEventKind::MouseMove, -5, -16)}},
      {"41 mouse down 0 400 240", {41, mouseEvent(AppEventKind::MouseDown, 400, 240, 0)}},
      {"42 mouse up 2 1 2", {42, mouseEvent(AppEventKind::MouseUp, 1, 2, 2)}},
      {"50 wheel -120", {50, wheelEvent(-120)}},
      {"60 touch down 7 40000 24000", {60, touchEvent(AppEventKind::TouchDown, TouchFlag::Down, 7, 40000, 24000)}},
      {"61 touch move 7 -150 12345", {61, touchEvent(AppEventKind::TouchMove, TouchFlag::Move, 7, -150, 12345)}},
      {"62 touch up 0 0 0", {62, touchEvent(AppEventKind::TouchUp, TouchFlag::Up, 0, 0, 0)}},
      {"70 focus lost", {70, plainEvent(AppEventKind::FocusLost)}},
      {"71 focus gained", {71, plainEvent(AppEventKind::FocusGained)}},
      {"90 close", {90, plainEvent(AppEventKind::Close)}},
      {"95 joy 1 axis x -32768", {95, joyEvent(AppEventKind::JoystickAxis, 1, 0, -32768)}},
      {"95 joy 4 axis y 32767", {95, joyEvent(AppEventKind::JoystickAxis, 4, 1, 32767)}},
      {"96 joy 2 button 31 down", {96, joyEvent(AppEventKind::JoystickButtonDown, 2, 31, 0)}},
      {"97 joy 1 button 0 up", {97, joyEvent(AppEventKind::JoystickButtonUp, 1, 0, 0)}},
      {"\t 90   close   # with a comment\r", {90, plainEvent(AppEventKind::Close)}},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedEvent> events;
    ScriptError error;
    // An assertion, not an expectation: it leaves the test on failure, so events[0] below is never
    // read from an empty vector.
    ASSERT_TRUE(parseAppScript(c.line, events, error)) << c.line << ": " << error.message;
    ASSERT_EQ(events.size(), 1u) << c.line;
    EXPECT_EQ(events[0], c.expected) << c.line;
  }
}

TEST(AppScript, MalformedLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"close", 1},                              // no frame number
      {"0 close", 1},                            // frames count from 1
      {"-3 close", 1},
      {"4294967296 close", 1},                   // beyond 32 bits
      {"12", 1},                                 // no event
      {"# fine\n\n5 close\n6 jump", 4},          // unknown event
      {"5 key down", 1},                         // missing code
      {"5 key down 0", 1},                       // codes are 1-255
      {"5 key down 256", 1},
      {"5 key down 0x", 1},
      {"5 key down 12abc", 1},
      {"5 key press 12", 1},
      {"5 key down 1 2", 1},                     // extra word
      {"5 char 0", 1},
      {"5 char 65536", 1},
      {"5 mouse move 1", 1},
      {"5 mouse down 3 1 1", 1},                 // buttons 0-2
      {"5 mouse click 0 1 1", 1},
      {"5 mouse move 2147483648 0", 1},          // beyond 32 bits
      {"5 wheel", 1},
      {"5 wheel 1.5", 1},
      {"5 touch down -1 0 0", 1},                // contact ids are not negative
      {"5 touch down 1 0", 1},
      {"5 touch tap 1 0 0", 1},
      {"5 focus", 1},
      {"5 focus away", 1},
      {"5 close now", 1},
      {"5 joy 0 axis x 0", 1},                   // joysticks 1-4
      {"5 joy 5 button 0 down", 1},
      {"5 joy 1 axis z 0", 1},
      {"5 joy 1 axis x 32768", 1},
      {"5 joy 1 axis x", 1},
      {"5 joy 1 button 32 down", 1},             // buttons 0-31
      {"5 joy 1 button 0 press", 1},
      {"5 joy 1 hat 0", 1},
      {"1 close\r\n2 close\r\n3 clos\r\n", 3},
  };
  for (const Case& c : cases) {
    // Starts with one event so that a change shows. In the last case two good lines come before
    // the bad one, and a parser that stored events as it went would leave three here.
    std::vector<ScriptedEvent> events{{1, plainEvent(AppEventKind::Close)}};
    ScriptError error;
    EXPECT_FALSE(parseAppScript(c.text, events, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty()) << c.text;
    EXPECT_EQ(events.size(), 1u) << "a failed parse leaves the output alone: " << c.text;
  }
}

TEST(AppScript, EventsAreOrderedByFrameAndKeepFileOrderWithinAFrame) {
  const char* text =
      "# a comment line\n"
      "30 char 66\n"
      "\n"
      "10 char 65   # comment after an event\n"
      "30 char 67\n"
      "10 close\n"
      "   \n"
      "20 wheel 120";
  std::vector<ScriptedEvent> events;
  ScriptError error;
  ASSERT_TRUE(parseAppScript(text, events, error)) << error.message;
  // Frame 30 comes first in the text but last here, and its 66 stays ahead of 67. Sorting by frame
  // alone with an unstable sort could swap such pairs.
  const std::vector<ScriptedEvent> expected = {
      {10, charEvent(65)}, {10, plainEvent(AppEventKind::Close)}, {20, wheelEvent(120)},
      {30, charEvent(66)}, {30, charEvent(67)},
  };
  EXPECT_EQ(events, expected);

  // The vector still holds the five events from above, so finding it empty shows that a successful
  // parse discards earlier contents, even when the script has no events.
  ASSERT_TRUE(parseAppScript("# nothing but comments\n\n", events, error));
  EXPECT_TRUE(events.empty());
}

} // namespace

}  // namespace AppScriptTest
