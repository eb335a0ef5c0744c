/*
 * Merges polled devices with the window messages that arrive between polls. The message handlers
 * store raw button states and the mouse position and stamp touch changes for the coming frame;
 * poll then turns these into this frame's states and keeps the last frame's beside them. Keyboard
 * and joysticks share the keyState array, so one set of queries serves both, and a press or
 * release is a difference between keyState and prevKeyState. The input mode decides whether the
 * mouse or the first touch drives the cursor, and a change of mode is announced to the live
 * objects at once, in the middle of the message that caused it.
 */
#include "input/QelInput.h"

#include "base/ScreenMapping.h"
#include "file/FileSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/MemoryIniFile.h"
#include "input/Touch.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "plat/App.h"
#include "plat/KeyCodes.h"

QEL_REGISTER_CLASS(QelInput, QelInput, QEL_NO_FACTORY);

namespace {

// The graphics service's viewport, through which window points map onto the
// logical screen; none without the service, and points pass unchanged.
const IntRect* viewport() { return qelCore ? qelCore->pViewportRect : nullptr; }

// Both axes run from -1000 to 1000 around 0, so pollJoysticks needs only the sign to tell the
// direction.
constexpr int32_t kAxisRange = 1000;

int currentFrame() { return qelCore ? qelCore->frameNumber : 0; }

// The engine time that stamps a contact's changes.
double now() { return qelCore ? qelCore->getTime() : 0.0; }

// A contact record's screen position (hundredths of a pixel, truncated) in client pixels.
void clientPosition(const plat::TouchPoint& point, float& x, float& y) {
  // Integer division drops the fraction toward zero before the mapping: 12399 becomes pixel 123,
  // and -150 becomes -1.
  int32_t cx = point.x / 100, cy = point.y / 100;
  plat::appScreenToClient(cx, cy);
  x = float(cx);
  y = float(cy);
}

// The dead zone in the device's ten-thousandths, truncated. A fraction that
// gives no such number (not a number, or far out of range) passes -1, which
// the device refuses like any other value outside 0..10000.
int32_t deadZoneUnits(double fraction) {
  const double units = fraction * 10000.0;
  // The test is negated because comparisons with a NaN are false, which sends it here too.
  // Converting a value outside the range of int32_t would be undefined. A fraction of 0.2 passes
  // and gives 2000.
  if (!(units > -1.0 && units < 2147483647.0)) return -1;
  return int32_t(units);
}

} // namespace

QelInput::QelInput() {
  QEL_LOG(u"Starting...");
  // This comes first because the two tracking flags decide which devices are opened, and the dead
  // zone is applied while each joystick is set up.
  readConfiguration();

  QEL_VERIFY_RESULT(plat::createInputSystem(dxInput),
                    "DirectInput8Create(qelCore->hAppInstance, DIRECTINPUT_VERSION, IID_IDirectInput8, "
                    "(LPVOID*)&dxInput, NULL)");

  if (bTrackKeyboard) {
    QEL_LOG(u"Grabbing keyboard.");
    // The device is acquired by the first poll.
    QEL_VERIFY_RESULT(dxInput->createKeyboard(keyboardDevice),
                      "dxInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, NULL)");
  }

  if (bTrackJoystick) {
    for (const plat::JoystickInstance& instance : dxInput->enumerateJoysticks()) enumerateCallback(instance);
    if (numJoysticks == 0) QEL_LOG(u"Did not find any joysticks.");
  }
  QEL_LOG(u"Started.");
}

QelInput::~QelInput() {
  // The devices are created through dxInput, so without it there is nothing to unacquire.
  if (dxInput) {
    if (keyboardDevice) {
      keyboardDevice->unacquire();
      keyboardDevice.reset();
    }
    for (auto& device : joystickDevice) {
      if (!device) continue;
      device->unacquire();
      device.reset();
    }
    dxInput.reset();
  }
}

void QelInput::readConfiguration() {
  // Without an engine (or its configuration) the defaults stand.
  if (!qelCore || !qelCore->pUserConfig) return;
  MemoryIniFile& config = *qelCore->pUserConfig;
  const UString section = getClass()->getName();
  bTrackKeyboard = config.readBool(section, u"bTrackKeyboard", true);
  bTrackJoystick = config.readBool(section, u"bTrackJoystick", true);
  joystickDeadZone = config.readDouble(section, u"joystickDeadZone", 0.2);
  repeatRate = config.readDouble(section, u"repeatRate", 0.1);
  repeatDelay = config.readDouble(section, u"repeatDelay", 0.25);
}

void QelInput::enumerateCallback(const plat::JoystickInstance& instance) {
  const UString name = fromUtf8(instance.instanceName);
  QEL_LOG(u"Enumerating joystick: %s (%s)", name, fromUtf8(instance.productName));
  if (numJoysticks == MAX_JOYSTICKS) {
    QEL_LOG(u"Too many joysticks.");
    return;
  }
  // The slot is counted only after the whole setup succeeded. A joystick that fails leaves its
  // slot to the next one, so the devices lie without gaps from 0 to numJoysticks - 1, and
  // pollJoysticks can use them without a null check.
  std::unique_ptr<plat::JoystickDevice>& device = joystickDevice[numJoysticks];
  // A controller unplugged since it was listed is no reason to stop the program.
  bool bFailed = dxInput->createJoystick(instance, device) != plat::InputResult::Ok || !device;
  if (!bFailed) {
    using plat::JoystickAxis;
    const int32_t deadZone = deadZoneUnits(joystickDeadZone);
    // A refused setting does not stop the others from being tried, so the log names each one that
    // failed.
    if (device->setAxisRange(JoystickAxis::X, -kAxisRange, kAxisRange) != plat::InputResult::Ok) {
      QEL_LOG(u"Error: Can't set range X.");
      bFailed = true;
    }
    if (device->setAxisRange(JoystickAxis::Y, -kAxisRange, kAxisRange) != plat::InputResult::Ok) {
      QEL_LOG(u"Error: Can't set range Y.");
      bFailed = true;
    }
    if (device->setAxisDeadZone(JoystickAxis::X, deadZone) != plat::InputResult::Ok) {
      QEL_LOG(u"Error: Can't set deadzone X.");
      bFailed = true;
    }
    if (device->setAxisDeadZone(JoystickAxis::Y, deadZone) != plat::InputResult::Ok) {
      QEL_LOG(u"Error: Can't set deadzone Y.");
      bFailed = true;
    }
  }
  if (bFailed) {
    QEL_LOG(u"Joystick initialization failed. Removing joystick...");
    device.reset();
    return;
  }
  QEL_LOG(u"Using '%s' as joystick %d.", name, numJoysticks);
  ++numJoysticks;
}

void QelInput::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode != MODE_OK || newMode != MODE_PAUSED) return;
  while (touchList.pFirstChild) touchList.pFirstChild->release();
  // With both frames cleared, no button reads as having just gone down or up before the next poll.
  std::fill(std::begin(mouseButtonDown), std::end(mouseButtonDown), uint8_t(0));
  std::fill(std::begin(prevMouseButtonDown), std::end(prevMouseButtonDown), uint8_t(0));
}

void QelInput::poll() {
  // The reload waits for the poll after the countdown ran out, so getTypedKey has one whole frame
  // to see it at or below zero. With a rate of 0.1 and steps of 0.016 the seventh step reaches
  // -0.012, and the eighth poll starts again from 0.1; the overshoot is dropped.
  if (repeatCountdown <= 0.0) repeatCountdown = repeatRate;
  repeatCountdown -= qelCore ? qelCore->getTimeStep() : 0.0;

  pollMouseButtons();
  // The copy must come before any device is read, since pollKeyboard and pollJoysticks overwrite
  // keyState in place.
  std::memcpy(prevKeyState, keyState, sizeof(keyState));
  // Cleared here because pollKeyboard can return early, and an old switch request would then be
  // seen again.
  bFullScreenSwitchPressed = false;
  pollKeyboard();
  // In touch mode pollCursor takes the first touch's position, so the touches are updated before
  // it.
  touchList.tick(0.0, 0.0);
  pollCursor();
  pollJoysticks();
}

void QelInput::pollMouseButtons() {
  std::memcpy(prevMouseButtonDown, mouseButtonDown, sizeof(mouseButtonDown));
  for (int b = 0; b < MOUSE_BUTTONS; ++b) {
    // States 1 and 2 both count as down. A quick click therefore reads as went down in one frame
    // and as went up in the next.
    mouseButtonDown[b] = mouseButtonState[b] != 0;
    // A click within one frame is held for exactly this one.
    if (mouseButtonState[b] == 2) mouseButtonState[b] = 0;
  }
}

void QelInput::pollKeyboard() {
  if (!bTrackKeyboard || !keyboardDevice) return;
  uint8_t state[plat::kKeyboardStateSize];
  if (keyboardDevice->getState(state) != plat::InputResult::Ok) {
    // In the background: the keys keep their states until a read succeeds again.
    keyboardDevice->acquire();
    // As poll has already copied keyState to prevKeyState, the keyboard shows no press or release
    // in such a frame; modifierState stays too.
    return;
  }
  std::memcpy(keyState, state, sizeof(state));
  const bool shift = isKeyDown(plat::KEY_LSHIFT) || isKeyDown(plat::KEY_RSHIFT);
  const bool ctrl = isKeyDown(plat::KEY_LCONTROL) || isKeyDown(plat::KEY_RCONTROL);
  const bool alt = isKeyDown(plat::KEY_LMENU) || isKeyDown(plat::KEY_RMENU);
  // The first match wins, so a pair has to be tested before its single keys; ctrl alone, tested
  // first, would hide both of its pairs.
  if (ctrl && alt) modifierState = MODIFIERS_CTRL_ALT;
  else if (ctrl && shift) modifierState = MODIFIERS_CTRL_SHIFT;
  else if (ctrl) modifierState = MODIFIERS_CTRL;
  else if (alt && shift) modifierState = MODIFIERS_ALT_SHIFT;
  else if (alt) modifierState = MODIFIERS_ALT;
  else if (shift) modifierState = MODIFIERS_SHIFT;
  else modifierState = MODIFIERS_NONE;
  // This needs the modifier state of this very poll and the Enter keys as the device reported
  // them, so it runs last.
  takeFullScreenSwitch();
}

void QelInput::takeFullScreenSwitch() {
  static constexpr int kEnterKeys[2] = {plat::KEY_RETURN, plat::KEY_NUMPADENTER};
  for (int i = 0; i < 2; ++i) {
    const int code = kEnterKeys[i];
    if (!isKeyDown(code)) {
      bEnterTakenBySwitch[i] = false;
      continue;
    }
    // An Enter held before Alt went down stays an Enter.
    if (!bEnterTakenBySwitch[i] && modifierState == MODIFIERS_ALT && (prevKeyState[code] & 0x80) == 0) {
      // The mark lasts until the device reports the key up, so letting go of Alt first does not
      // turn the held key back into an Enter.
      bEnterTakenBySwitch[i] = true;
      bFullScreenSwitchPressed = true;
    }
    // The erased state becomes prevKeyState at the next poll. Without the mark, a held Enter would
    // then look newly pressed in each poll and ask for the switch again.
    if (bEnterTakenBySwitch[i]) keyState[code] = 0;
  }
}

void QelInput::pollCursor() {
  const V3 old = cursor;
  if (inputMode == INPUT_MOUSE) {
    cursor = windowToLogical(V3(float(mouseX), float(mouseY), float(mouseWheel)));
  } else if (inputMode == INPUT_TOUCH) {
    // With no touch left, the cursor keeps its last position.
    if (const Touch* first = getTouch(0)) cursor = first->getPos();
  }
  // The delta is taken before the clamp: from x = 0, a mapped point at x = -5 gives a delta of -5
  // although the cursor stays at 0.
  cursorDelta = cursor - old;
  if (viewport()) {
    // Only x and y are limited, because z carries the wheel's sum in mouse mode.
    cursor.x = std::clamp(cursor.x, 0.0f, float(kLogicalScreenWidth));
    cursor.y = std::clamp(cursor.y, 0.0f, float(kLogicalScreenHeight));
  }
}

void QelInput::pollJoysticks() {
  if (!bTrackJoystick) return;
  for (int i = 0; i < numJoysticks; ++i) {
    plat::JoystickDevice& device = *joystickDevice[i];
    device.poll();
    plat::JoystickState& state = joystickState[i];
    if (device.getState(state) != plat::InputResult::Ok) {
      device.acquire();
      // A failed read leaves the joystick's block in keyState alone, so what was held stays held
      // until a read succeeds.
      continue;
    }
    // Inside the dead zone the device reads 0, so no direction is set there.
    uint8_t* block = keyState + JOYSTICK_FIRST_CODE + JOYSTICK_BLOCK_SIZE * i;
    // 0x80 is the bit that isKeyDown tests. The second joystick's block starts at 256 + 48 = 304,
    // so its up direction is code 304 and its button 0 is code 320.
    block[0] = state.y < 0 ? 0x80 : 0;
    block[1] = state.y > 0 ? 0x80 : 0;
    block[2] = state.x < 0 ? 0x80 : 0;
    block[3] = state.x > 0 ? 0x80 : 0;
    std::memcpy(block + JOYSTICK_FIRST_BUTTON, state.buttons, sizeof(state.buttons));
  }
}

bool QelInput::isKeyDown(int code) const { return isKeyCode(code) && (keyState[code] & 0x80) != 0; }

// isKeyDown checks the range first, so prevKeyState is never indexed with a bad code.
bool QelInput::wasKeyPressed(int code) const { return isKeyDown(code) && (prevKeyState[code] & 0x80) == 0; }

bool QelInput::wasKeyReleased(int code) const {
  // The range needs its own test here, since isKeyDown is also false for a code outside the array.
  return isKeyCode(code) && !isKeyDown(code) && (prevKeyState[code] & 0x80) != 0;
}

bool QelInput::isKeyDownWithModifiers(int code, int modifiers) const {
  // The modifiers must match exactly: with Ctrl and Shift held, asking for MODIFIERS_CTRL gives
  // false.
  return isKeyDown(code) && modifierState == modifiers;
}

bool QelInput::wasKeyPressedWithModifiers(int code, int modifiers) const {
  return wasKeyPressed(code) && modifierState == modifiers;
}

int QelInput::getPressedKey() const {
  // Code 0 is left out because 0 is the answer for no key.
  for (int code = 1; code < KEY_CODES; ++code)
    if (wasKeyPressed(code)) return code;
  return 0;
}

// This changes state: a new press becomes the repeat key and restarts the countdown with the
// longer delay. Only poll moves the countdown on, so a second call in the same frame gives the
// same answer. A press that nobody asks for in its own frame does not become the repeat key.
int QelInput::getTypedKey() {
  if (const int pressed = getPressedKey()) {
    repeatKey = pressed;
    repeatCountdown = repeatDelay;
    return pressed;
  }
  if (!isKeyDown(repeatKey)) return 0;
  return repeatCountdown <= 0.0 ? repeatKey : 0;
}

const UString& QelInput::getKeyName(int code) const {
  // The result is a reference, so the empty name must outlive the call.
  static const UString none;
  return isKeyCode(code) ? keyNames[code] : none;
}

void QelInput::onMouseButtonDown(int button) {
  if (button < 0 || button >= MOUSE_BUTTONS) return;
  mouseButtonState[button] = 1;
  mouseButtonDownFrame[button] = currentFrame();
}

void QelInput::onMouseButtonUp(int button) {
  if (button < 0 || button >= MOUSE_BUTTONS) return;
  // Going straight back to 0 would hide a click that falls between two polls. Down and up both in
  // frame 40 leave 2, which the next poll still counts as down; an up in frame 41 leaves 0.
  mouseButtonState[button] = mouseButtonDownFrame[button] == currentFrame() ? 2 : 0;
}

void QelInput::setMousePosition(int x, int y) {
  mouseX = x;
  mouseY = y;
}

void QelInput::addMouseWheel(int delta) {
  // Deltas come from scripts and devices: the sum stops at the 32-bit limits.
  const int64_t sum = int64_t(mouseWheel) + delta;
  mouseWheel = int(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool QelInput::mouseButtonWentDown(int button) const {
  return isMouseButtonDown(button) && !prevMouseButtonDown[button];
}

bool QelInput::mouseButtonWentUp(int button) const {
  return button >= 0 && button < MOUSE_BUTTONS && !mouseButtonDown[button] && prevMouseButtonDown[button];
}

bool QelInput::isMouseButtonDown(int button) const {
  return button >= 0 && button < MOUSE_BUTTONS && mouseButtonDown[button];
}

Touch* QelInput::getTouch(int n) const {
  // Dead touches still in the list are counted here, unlike in findTouchById. A negative n finds
  // nothing.
  for (BasicLink* t = touchList.pFirstChild; t; t = t->pNext)
    if (n-- == 0) return static_cast<Touch*>(t);
  return nullptr;
}

Touch* QelInput::findTouchById(int32_t id) const {
  for (BasicLink* t = touchList.pFirstChild; t; t = t->pNext)
    if (!t->bDead && static_cast<Touch*>(t)->getId() == id) return static_cast<Touch*>(t);
  return nullptr;
}

bool QelInput::touchWentDown(int n) const {
  const Touch* touch = getTouch(n);
  return touch && touch->wentDown();
}

bool QelInput::touchWentUp(int n) const {
  const Touch* touch = getTouch(n);
  return touch && touch->wentUp();
}

bool QelInput::touchPressed(int n) const {
  const Touch* touch = getTouch(n);
  return touch && touch->isPressed();
}

bool QelInput::anyTouchWentDown() const {
  for (BasicLink* t = touchList.pFirstChild; t; t = t->pNext)
    if (!t->bDead && static_cast<Touch*>(t)->wentDown()) return true;
  return false;
}

bool QelInput::anyTouchWentUp() const {
  for (BasicLink* t = touchList.pFirstChild; t; t = t->pNext)
    if (!t->bDead && static_cast<Touch*>(t)->wentUp()) return true;
  return false;
}

QelBase* QelInput::getTouchHandler() const {
  const Touch* first = getTouch(0);
  return first ? first->getHandler() : nullptr;
}

int QelInput::countTouchesWithUsage(int usage) const {
  int count = 0;
  for (BasicLink* t = touchList.pFirstChild; t; t = t->pNext)
    if (!t->bDead && static_cast<Touch*>(t)->getUsage() == usage) ++count;
  return count;
}

void QelInput::setInputMode(int mode) {
  if (mode == inputMode) return;
  QEL_LOG(u"Setting input mode to %d", mode);
  inputMode = mode;
  // The game draws its own pointer; with the debug lock open the system's stays.
  if (!qelCore || fileSettings().bDebugLocked) plat::setAppCursorVisible(false);
  // The new mode is already stored, so on entering mouse mode this moves the system pointer to the
  // virtual cursor, and the cursor does not jump.
  setCursorPosition(cursor);
  if (!qelCore) return;
  QEL_LOG(u"Notifying %d objects.", qelCore->liveObjects.getCount());
  for (ChildIterator it(&qelCore->liveObjects.anchor); !it.bAtEnd; it.step()) {
    QelBase* owner = it.get<ObjectListEntry>()->pOwner;
    if (owner && !owner->bDead) owner->onInputModeChange();
  }
}

void QelInput::setCursorPosition(const V3& point) {
  cursor = point;
  // The next poll measures from the new point, so the jump itself is not reported as a movement.
  cursorDelta = V3();
  if (inputMode != INPUT_MOUSE) return;
  const V3 window = logicalToWindow(point);
  plat::moveAppCursor(int32_t(window.x), int32_t(window.y));
}

void QelInput::resetCursor() {
  if (viewport()) cursor = V3(float(kLogicalScreenWidth / 2), float(kLogicalScreenHeight / 2), 0.0f);
  setInputMode(INPUT_TOUCH);
}

void QelInput::addTouchAtCursor() {
  // Touches are fed in window pixels, as the message handlers do, so the logical cursor is mapped
  // back first.
  const V3 window = logicalToWindow(cursor);
  addTouch(-1, window.x, window.y)->endAt(currentFrame() + 1);
}

Touch* QelInput::addTouch(int32_t contactId, float x, float y) {
  Touch* touch = new Touch();
  touch->begin(contactId, x, y, now(), currentFrame() + 1);
  // Appending keeps the oldest touch at index 0, so the cursor stays with the first finger when
  // more come down.
  touchList.addChild(touch);
  return touch;
}

void QelInput::onWindowMouseDown(int32_t x, int32_t y, int button) {
  setInputMode(INPUT_MOUSE);
  onMouseButtonDown(button);
  // setInputMode calls onInputModeChange on the live objects, and one of them could choose another
  // mode, so the mode is checked again.
  if (inputMode != INPUT_MOUSE || button != 0) return;
  // The list is emptied so that the new touch is number 0, the one that mouse moves and releases
  // act on.
  touchList.releaseChildren();
  addTouch(0, float(x), float(y));
}

void QelInput::onWindowMouseUp(int32_t x, int32_t y, int button) {
  onMouseButtonUp(button);
  if (inputMode != INPUT_MOUSE) return;
  if (Touch* touch = getTouch(0)) touch->lift(float(x), float(y), now(), currentFrame() + 1);
}

void QelInput::onWindowMouseMove(int32_t x, int32_t y) {
  setInputMode(INPUT_MOUSE);
  // The position is stored before the mode check, so it is current in either mode.
  setMousePosition(x, y);
  if (inputMode != INPUT_MOUSE) return;
  if (Touch* touch = getTouch(0)) touch->moveTo(float(x), float(y), now(), currentFrame() + 1);
}

void QelInput::onTouchDown(const plat::TouchPoint& point) {
  const int32_t id = int32_t(point.id);
  // Left alive, the old touch would come first in the list, and findTouchById would hand it the
  // new contact's moves.
  if (Touch* old = findTouchById(id)) old->endAt(currentFrame() + 1);
  float x = 0, y = 0;
  clientPosition(point, x, y);
  setInputMode(INPUT_TOUCH);
  addTouch(id, x, y);
}

void QelInput::onTouchMove(const plat::TouchPoint& point) {
  float x = 0, y = 0;
  clientPosition(point, x, y);
  if (Touch* touch = findTouchById(int32_t(point.id))) touch->moveTo(x, y, now(), currentFrame() + 1);
}

void QelInput::onTouchUp(const plat::TouchPoint& point) {
  float x = 0, y = 0;
  clientPosition(point, x, y);
  if (Touch* touch = findTouchById(int32_t(point.id))) touch->lift(x, y, now(), currentFrame() + 1);
}

V3 QelInput::windowToLogical(const V3& windowPoint) {
  const IntRect* rect = viewport();
  // The mapping is built from the current viewport at each call, so a changed viewport takes
  // effect at once.
  return rect ? ScreenMapping{*rect}.windowToScreen(windowPoint) : windowPoint;
}

V3 QelInput::logicalToWindow(const V3& point) {
  const IntRect* rect = viewport();
  return rect ? ScreenMapping{*rect}.screenToWindow(point) : point;
}
