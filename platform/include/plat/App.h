#pragma once
// The application window: one window, its event queue, focus, cursor, window
// placement, and opening documents with the desktop's handler.
//
// Headless runs (ZK5_HEADLESS=1) use a window without a display; it always
// counts as focused, lies at the screen origin, and only scripted events and
// close requests reach its queue. Scripted keys and focus changes also reach
// the input devices (plat/Input.h) when they are queued; opening a window
// releases the keys that an earlier script left down. Every run also reads the test controls
// ZK5_SCRIPT (a file of frame-numbered events, see plat/AppScript.h) and
// ZK5_MAX_FRAMES (the window is closed after that many frames) and
// ZK5_FIXED_STEP (seconds per loop step, such as "0.02": the clocks move by
// exactly that much per step and nothing waits, see plat/Clock.h, so that
// frame N of a run is the same in every run; "0" or unset leaves them real)
// when the window is created; a malformed script, frame count or step is
// reported on standard error and ends the process with status 2. A window's
// frames count from the first loop step in which it has the input focus (at
// once for the headless window), so that a script's frame N comes the same
// number of frames after the window system gave the focus, however long that
// took; if it never comes, they count after 20 seconds without it.

#include <cstdint>
#include <string>

namespace plat {

// Flags of a touch point record.
namespace TouchFlag {
constexpr uint32_t Move = 0x01;
constexpr uint32_t Down = 0x02;
constexpr uint32_t Up = 0x04;
constexpr uint32_t InRange = 0x08;
constexpr uint32_t Primary = 0x10;
} // namespace TouchFlag

// One touch contact point, in the record form that the touch hooks read.
struct TouchPoint {
  int32_t x = 0;                // screen position in hundredths of a pixel
  int32_t y = 0;
  uint32_t source = 0;          // the touch device
  uint32_t id = 0;              // contact id, the same while the contact lasts
  uint32_t flags = 0;           // TouchFlag bits: exactly one of Move, Down, Up
  uint32_t mask = 0;            // optional fields that are valid (none: 0)
  uint32_t time = 0;            // milliseconds since an arbitrary start
  uint32_t extraInfo = 0;
  uint32_t contactWidth = 0;    // hundredths of a pixel; 0 when unknown
  uint32_t contactHeight = 0;
  bool operator==(const TouchPoint&) const = default;
};
static_assert(sizeof(TouchPoint) == 40, "the touch point record has ten 32-bit fields");

enum class AppEventKind : uint8_t {
  FocusGained,
  FocusLost,
  Close,        // the window's close request
  Character,    // character: one typed UTF-16 unit
  KeyDown,      // keyCode: DirectInput key code
  KeyUp,
  MouseMove,    // x, y
  MouseDown,    // x, y, button
  MouseUp,
  MouseWheel,   // wheelDelta
  TouchDown,    // touch
  TouchMove,
  TouchUp,
  // Scripted joystick states (plat/AppScript.h): set at their step, never queued.
  JoystickAxis,        // joystick, joystickControl (0 x, 1 y), joystickValue
  JoystickButtonDown,  // joystick, joystickControl (the button)
  JoystickButtonUp,
};

struct AppEvent {
  AppEventKind kind = AppEventKind::Close;
  int32_t x = 0;            // mouse position in client pixels
  int32_t y = 0;
  int32_t button = 0;       // 0 left, 1 right, 2 middle
  int32_t wheelDelta = 0;   // 120 per notch, positive away from the user
  char16_t character = 0;
  uint8_t keyCode = 0;
  TouchPoint touch;
  int32_t joystick = 0;         // the script's joystick number, 1-4
  int32_t joystickControl = 0;  // axis 0 x, 1 y; or the button 0-31
  int32_t joystickValue = 0;    // raw axis position
  bool operator==(const AppEvent&) const = default;
};

// True when ZK5_HEADLESS is "1".
bool isHeadlessRun();

// Opens the window, shown, with that title (UTF-8), position and client size.
// Reads the test controls (see above). False when no window could be made;
// appWindowError then says why.
bool createAppWindow(const std::string& title, int32_t x, int32_t y, int32_t clientWidth,
                     int32_t clientHeight);
// Closes the window and drops every queued event. Nothing happens without a window.
void destroyAppWindow();
bool appWindowExists();
// The window as the drawing device takes it (Gfx::createDevice's focus
// window); nullptr when there is none.
void* appWindowHandle();
std::string appWindowError();

// Called at the start of every loop step: moves the fixed-step clock on by
// its step (also without a window), counts the step (the first is 1),
// queues the scripted events of that step and, after ZK5_MAX_FRAMES steps,
// the close request. A window's steps before its first focus do none of
// this (see above).
void beginAppFrame();
// The number of the current loop step; 0 before the first.
uint32_t appFrameNumber();
// Moves the window system's pending events into the queue.
void pumpAppEvents();
// Takes the oldest queued event; false when there is none. At most one
// Character event is handed out per loop step, the others wait in order for
// the next steps, so that each step's single typed character is never lost.
bool pollAppEvent(AppEvent& event);
// Queues a close request, as the user's close of the window would.
void requestAppClose();

// True while the window has the input focus (always in a headless run).
bool appWindowHasFocus();

void setAppCursorVisible(bool visible);
// Moves the mouse cursor to that client position; the next mouse move reports it.
void moveAppCursor(int32_t clientX, int32_t clientY);
// Converts between screen pixels and the window's client pixels.
void appScreenToClient(int32_t& x, int32_t& y);
void appClientToScreen(int32_t& x, int32_t& y);

void setAppWindowTitle(const std::string& title);
// Full screen: a borderless window covering the display (the desktop's size where the
// window system does not carry out the request); windowed: captioned and sizable. Either
// way the frames show whole, letterboxed into the size the window has, and mouse and
// touch positions are the frame's pixels.
void setAppWindowFullScreen(bool fullScreen);
bool appWindowFullScreen();
void setAppWindowClientSize(int32_t width, int32_t height);
void appWindowClientSize(int32_t& width, int32_t& height);
// Screen position of the client area's top-left corner.
void setAppWindowPosition(int32_t x, int32_t y);
void appWindowPosition(int32_t& x, int32_t& y);

// Opens a document path or web address with the desktop's handler (xdg-open)
// in a process of its own; the target goes to it as one argument and never
// through a shell. False when it cannot be started, the target is empty or
// begins with "-". A headless run only reports the target on standard error.
bool shellOpen(const std::string& target);

// Shows a modal message box with an OK button and the stop icon and waits until
// the user closes it. Headless runs, and runs without a display, write the title
// and text to standard error instead, so that nothing ever blocks.
void showMessageBox(const std::string& title, const std::string& text);

} // namespace plat
