#pragma once
// The engine's one input object. Once per frame `poll` reads the keyboard and
// up to four joysticks into one space of 456 key codes, keeps the states of the
// poll before, derives the modifier keys and runs the key-repeat clock; it
// also turns what the window hooks fed in between frames (mouse buttons, mouse
// position and wheel, touch contacts) into the frame's states and moves the
// virtual cursor. Code asks it whether a key is down, went down or went up in
// this frame, which key was typed, where the cursor is and what the touches do.
//
// Key codes: 0 never a key; 1-255 the keyboard by DirectInput code; 256-447
// four joystick blocks of 48 codes (block + 0 up, 1 down, 2 left, 3 right,
// 16-47 buttons 0-31); 448-451 mouse directions and 452-455 mouse buttons,
// which have names but are never down. Codes come from bindings stored in
// files, so every query takes any int: a code outside 0..455 is never down
// and has an empty name.

#include <cstdint>
#include <memory>

#include "base/ClassInfo.h"
#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"
#include "object/QelMode.h"
#include "plat/Input.h"

class Touch;
namespace plat {
struct TouchPoint;
}

class QelInput {
  QEL_DECLARE_CLASS(QelInput)

 public:
  // Input modes: 0 only before the first change.
  static constexpr int INPUT_MOUSE = 1;
  static constexpr int INPUT_TOUCH = 2;

  static constexpr int KEY_CODES = 456;
  static constexpr int MAX_JOYSTICKS = 4;
  static constexpr int JOYSTICK_FIRST_CODE = 256;
  static constexpr int JOYSTICK_BLOCK_SIZE = 48;
  static constexpr int JOYSTICK_FIRST_BUTTON = 16;  // within a block
  static constexpr int KEY_MOUSE_UP = 448;           // then down, left, right
  static constexpr int KEY_MOUSE_BUTTON_0 = 452;     // to button 3
  static constexpr int MOUSE_BUTTONS = 4;

  // modifierState values.
  enum Modifiers : int {
    MODIFIERS_NONE = 0,
    MODIFIERS_SHIFT = 1,
    MODIFIERS_CTRL = 2,
    MODIFIERS_ALT = 3,
    MODIFIERS_CTRL_ALT = 4,  // with or without Shift
    MODIFIERS_CTRL_SHIFT = 5,
    MODIFIERS_ALT_SHIFT = 6,
  };

  // Logs its start, reads its settings of section [QelInput] of the user
  // configuration (missing keys written with their defaults), opens the input
  // system, the keyboard and the joysticks. Failures to open the input system
  // or the keyboard are fatal.
  QelInput();
  // Releases the keyboard, then the joysticks in order, then the input system.
  virtual ~QelInput();
  QelInput(const QelInput&) = delete;
  QelInput& operator=(const QelInput&) = delete;

  // On the step from MODE_OK to MODE_PAUSED every touch goes and the mouse
  // buttons of this frame and the one before are cleared; other steps do nothing.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);

  // The per-frame update, in this order: the repeat clock, the mouse buttons,
  // the previous key states, the keyboard with the modifier state, the
  // touches, the cursor, the joysticks.
  void poll();

  bool isKeyDown(int code) const;
  // Down now and up in the poll before.
  bool wasKeyPressed(int code) const;
  // Up now and down in the poll before.
  bool wasKeyReleased(int code) const;
  bool isKeyDownWithModifiers(int code, int modifiers) const;
  bool wasKeyPressedWithModifiers(int code, int modifiers) const;
  // The lowest code that went down in this poll, or 0.
  int getPressedKey() const;
  // The key to act on as typing or menu navigation: the lowest code that went
  // down in this poll; otherwise the last one reported while it is still held,
  // first after repeatDelay and then every repeatRate seconds; otherwise 0.
  int getTypedKey();
  // The display name of a code; empty for codes outside 0..455.
  const UString& getKeyName(int code) const;
  // Alt with Enter (either Enter key) went down in this poll: the player's
  // switch between window and full screen. That Enter is no Enter to anyone:
  // the key reads up from then until it is released.
  bool wasFullScreenSwitchPressed() const { return bFullScreenSwitchPressed; }

  // ---- The window's pointer messages, forwarded between frames ----
  // Each change of a contact carries the engine time and the number of the
  // frame that will see it (the current one plus one).
  // A button went down at x, y (client pixels): mouse mode, the button's state;
  // the left button in mouse mode replaces every touch by a new one (id 0).
  void onWindowMouseDown(int32_t x, int32_t y, int button);
  // A button went up: its state; in mouse mode the first touch goes up there
  // (whichever button it was).
  void onWindowMouseUp(int32_t x, int32_t y, int button);
  // The mouse moved: mouse mode, the mouse position; in mouse mode the first
  // touch follows.
  void onWindowMouseMove(int32_t x, int32_t y);
  // A touch screen's contact records (screen position in hundredths of a
  // pixel, truncated, then mapped to client pixels). A new contact ends a live
  // touch with its id first, switches to touch mode and appends its touch;
  // move and up reach the live touch with the record's id, if any.
  void onTouchDown(const plat::TouchPoint& point);
  void onTouchMove(const plat::TouchPoint& point);
  void onTouchUp(const plat::TouchPoint& point);

  // Buttons 0 left, 1 right, 2 middle, 3; others are ignored.
  void onMouseButtonDown(int button);
  void onMouseButtonUp(int button);
  void setMousePosition(int x, int y);
  // 120 per notch. The sum saturates at the 32-bit limits.
  void addMouseWheel(int delta);

  // Held in this frame and not in the one before (false for buttons outside 0..3).
  bool mouseButtonWentDown(int button) const;
  bool mouseButtonWentUp(int button) const;
  bool isMouseButtonDown(int button) const;

  // The n-th touch from 0 in list order, or nullptr.
  Touch* getTouch(int n) const;
  // The first live touch with that id, or nullptr.
  Touch* findTouchById(int32_t id) const;
  // bDown, bUp and bPressed of touch n; false without one.
  bool touchWentDown(int n) const;
  bool touchWentUp(int n) const;
  bool touchPressed(int n) const;
  bool anyTouchWentDown() const;
  bool anyTouchWentUp() const;
  // The handler of the first touch, or nullptr.
  QelBase* getTouchHandler() const;
  int countTouchesWithUsage(int usage) const;

  // A new mode is logged, stored and announced to every live object; the
  // system cursor is hidden unless the debug lock is open. The same mode does nothing.
  void setInputMode(int mode);
  // Puts the cursor there with no delta; in mouse mode the mouse follows.
  void setCursorPosition(const V3& point);
  // The cursor to the middle of the screen, then touch mode.
  void resetCursor();
  // A synthetic tap at the cursor: down in the next frame, up in the one after.
  void addTouchAtCursor();

  int getInputMode() const { return inputMode; }
  // The virtual cursor on the logical screen; in mouse mode z is the wheel.
  const V3& getCursor() const { return cursor; }
  // The cursor's change during the last poll.
  const V3& getCursorDelta() const { return cursorDelta; }
  // The last mouse position, window pixels.
  int getMouseX() const { return mouseX; }
  int getMouseY() const { return mouseY; }
  // The wheel's sum of deltas since the last reset, 120 a notch.
  int getMouseWheel() const { return mouseWheel; }
  void resetMouseWheel() { mouseWheel = 0; }

  // Window client pixels to the logical screen and back, through the graphics
  // service's viewport (unchanged while there is none).
  static V3 windowToLogical(const V3& windowPoint);
  static V3 logicalToWindow(const V3& point);

  // Display names, written by the language table when a language is applied.
  UString keyNames[KEY_CODES];
  int modifierState = MODIFIERS_NONE;
  // The character typed for this frame; 0 for none. The frame clears it at its end.
  char16_t typedChar = 0;
  bool bTrackKeyboard = true;
  uint8_t keyState[KEY_CODES] = {};
  uint8_t prevKeyState[KEY_CODES] = {};
  double repeatRate = 0.1;
  double repeatDelay = 0.25;
  double repeatCountdown = 0.0;
  int repeatKey = 0;
  bool bTrackJoystick = true;
  int numJoysticks = 0;
  double joystickDeadZone = 0.2;
  plat::JoystickState joystickState[MAX_JOYSTICKS];
  std::unique_ptr<plat::InputSystem> dxInput;
  std::unique_ptr<plat::KeyboardDevice> keyboardDevice;
  std::unique_ptr<plat::JoystickDevice> joystickDevice[MAX_JOYSTICKS];

 private:
  static bool isKeyCode(int code) { return code >= 0 && code < KEY_CODES; }
  // A new touch of the window point, appended to the list.
  Touch* addTouch(int32_t contactId, float x, float y);
  void readConfiguration();
  // One listed joystick: used when a slot is free and its axes can be set up.
  void enumerateCallback(const plat::JoystickInstance& instance);
  void pollMouseButtons();
  void pollKeyboard();
  // Notes Alt with Enter and keeps that Enter up (see wasFullScreenSwitchPressed).
  void takeFullScreenSwitch();
  void pollCursor();
  void pollJoysticks();

  int inputMode = 0;
  bool bFullScreenSwitchPressed = false;
  // Per Enter key (main, keypad): held since it went down with Alt.
  bool bEnterTakenBySwitch[2] = {};
  // Its children are the touches, oldest first.
  QelBase touchList;
  V3 cursor;
  V3 cursorDelta;
  // Held in this frame and in the one before, per button.
  uint8_t mouseButtonDown[MOUSE_BUTTONS] = {};
  uint8_t prevMouseButtonDown[MOUSE_BUTTONS] = {};
  // Fed by the window's messages: 0 up, 1 down, 2 pressed and released within one frame.
  int mouseButtonState[MOUSE_BUTTONS] = {};
  int mouseButtonDownFrame[MOUSE_BUTTONS] = {-1, -1, -1, -1};
  int mouseX = 0;
  int mouseY = 0;
  // The sum of every wheel delta received.
  int mouseWheel = 0;
};
