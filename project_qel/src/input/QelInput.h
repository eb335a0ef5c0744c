#pragma once
// The input service, as far as the engine object, its frame and the window
// hooks use it: the key states of this frame and the one before, the typed
// character of the frame, the input mode, the mouse buttons, position and
// wheel, and the list of contacts. Reading the keyboard and the joysticks
// comes with the input service's own implementation.

#include <cstdint>

#include "core/ClassInfo.h"
#include "core/QelBase.h"
#include "core/QelMode.h"

class Touch;

class QelInput {
  QEL_DECLARE_CLASS(QelInput)

  static constexpr int INPUT_MOUSE = 1;
  static constexpr int INPUT_TOUCH = 2;
  static constexpr int KEY_STATES = 456;

  QelInput();
  virtual ~QelInput();
  QelInput(const QelInput&) = delete;
  QelInput& operator=(const QelInput&) = delete;

  // On the step from MODE_OK to MODE_PAUSED every contact goes and the mouse
  // buttons are cleared, so that nothing stays held while the window is away.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);

  // The per-frame update: this frame's key states become the previous ones and
  // the wheel movement of the frame starts again.
  void poll();
  // The cursor goes to the middle of the screen; the input mode becomes touch.
  void resetCursor();
  // A new mode is logged, stored and announced to every live object.
  void setInputMode(int mode);
  void setMousePosition(int x, int y);
  // Buttons 0 left, 1 right, 2 middle, 3; larger numbers are ignored.
  void onMouseButtonDown(int button);
  void onMouseButtonUp(int button);
  void addMouseWheel(int delta);
  // The n-th contact from 0, or nullptr.
  Touch* getTouch(int n);
  // The first contact with that id, or nullptr.
  Touch* findTouchById(int32_t id);

  bool isKeyDown(int key) const { return key >= 0 && key < KEY_STATES && (keyState[key] & 0x80) != 0; }
  // Down now and up in the frame before.
  bool wasKeyPressed(int key) const;

  uint8_t keyState[KEY_STATES] = {};
  uint8_t previousKeyState[KEY_STATES] = {};
  // The character typed for this frame; 0 for none.
  char16_t typedCharacter = 0;
  int inputMode = INPUT_MOUSE;
  float mousePosition[3] = {};
  int mouseWheel = 0;
  // 1 down, 2 went down and up in one frame, 0 up.
  uint8_t mouseButtons[4] = {};
  uint8_t previousMouseButtons[4] = {};
  int32_t mouseButtonFrame[4] = {};
  // Its children are the contacts, in the order in which they went down.
  QelBase touches;
};
