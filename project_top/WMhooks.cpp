#include "WMhooks.h"

#include "AppShell.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "input/Touch.h"

namespace {

QelInput* engineInput() { return qel ? qel->pQelInput.get() : nullptr; }

// Every change of a contact carries the engine time and the number of the
// frame that will see it.
int32_t nextFrame() { return qel->frameNumber + 1; }

void advanceTime(Touch& touch) {
  touch.prevMoveTime = touch.moveTime;
  touch.moveTime = qel->getTime();
}

// The contact moved to x, y.
void moveContact(Touch& touch, float x, float y) {
  advanceTime(touch);
  touch.prevWindowPos = touch.windowPos;
  touch.moveFrame = nextFrame();
  touch.windowPos = V3(x, y, touch.windowPos.z);
}

// The contact went up at x, y; its previous position stays.
void liftContact(Touch& touch, float x, float y) {
  advanceTime(touch);
  touch.upFrame = nextFrame();
  touch.windowPos = V3(x, y, touch.windowPos.z);
  touch.id = -1;
}

// A contact that went down now at that position.
Touch* newContact(int32_t id, float x, float y) {
  Touch* touch = new Touch();
  touch->id = id;
  touch->downFrame = nextFrame();
  touch->moveTime = touch->prevMoveTime = qel->getTime();
  touch->windowPos = touch->prevWindowPos = touch->startWindowPos = V3(x, y, 0.0f);
  return touch;
}

// The record's position in client pixels.
void clientPosition(const plat::TouchPoint& point, int32_t& x, int32_t& y) {
  x = point.x / 100;
  y = point.y / 100;
  plat::appScreenToClient(x, y);
}

// The contact of the record, or nullptr; x, y get the record's client position.
Touch* contactOf(QelInput& input, const plat::TouchPoint& point, float& x, float& y) {
  int32_t cx = 0, cy = 0;
  clientPosition(point, cx, cy);
  x = float(cx);
  y = float(cy);
  return input.findTouchById(int32_t(point.id));
}

} // namespace

void WMhooks::windowClosed() {
  if (!qel && !shell.gameRoot) return;
  const UString document = shell.gameRoot ? shell.gameRoot->getDocumentToOpenOnExit() : UString();
  shell.destroyQEL();
  if (!document.empty()) plat::shellOpen(toUtf8(document));
}

void WMhooks::windowFocusGained() {
  if (!qel) return;
  QEL_LOG(u"Window focus gained.");
  qel->bHasFocus = true;
}

void WMhooks::windowFocusLost() {
  if (!qel) return;
  QEL_LOG(u"Window focus lost.");
  qel->bHasFocus = false;
}

void WMhooks::character(char16_t code) {
  if (QelInput* input = engineInput()) input->typedChar = code;
}

void WMhooks::mouseButtonDown(int32_t x, int32_t y, int button) {
  QelInput* input = engineInput();
  if (!input) return;
  input->setInputMode(QelInput::INPUT_MOUSE);
  input->onMouseButtonDown(button);
  if (input->inputMode == QelInput::INPUT_MOUSE && button == 0) {
    input->touchList.releaseChildren();
    input->touchList.addChild(newContact(0, float(x), float(y)));
  }
}

void WMhooks::mouseButtonUp(int32_t x, int32_t y, int button) {
  QelInput* input = engineInput();
  if (!input) return;
  input->onMouseButtonUp(button);
  if (input->inputMode != QelInput::INPUT_MOUSE) return;
  if (Touch* touch = input->getTouch(0)) liftContact(*touch, float(x), float(y));
}

void WMhooks::mouseMove(int32_t x, int32_t y) {
  QelInput* input = engineInput();
  if (!input) return;
  input->setInputMode(QelInput::INPUT_MOUSE);
  input->setMousePosition(x, y);
  if (input->inputMode != QelInput::INPUT_MOUSE) return;
  if (Touch* touch = input->getTouch(0)) moveContact(*touch, float(x), float(y));
}

void WMhooks::mouseWheel(int delta) {
  if (QelInput* input = engineInput()) input->addMouseWheel(delta);
}

void WMhooks::touchDown(const plat::TouchPoint& point) {
  QelInput* input = engineInput();
  if (!input) return;
  const int32_t id = int32_t(point.id);
  if (Touch* old = input->findTouchById(id)) {
    old->upFrame = nextFrame();
    old->id = -1;
  }
  int32_t x = 0, y = 0;
  clientPosition(point, x, y);
  input->setInputMode(QelInput::INPUT_TOUCH);
  input->touchList.addChild(newContact(id, float(x), float(y)));
}

void WMhooks::touchMove(const plat::TouchPoint& point) {
  QelInput* input = engineInput();
  if (!input) return;
  float x = 0, y = 0;
  if (Touch* touch = contactOf(*input, point, x, y)) moveContact(*touch, x, y);
}

void WMhooks::touchUp(const plat::TouchPoint& point) {
  QelInput* input = engineInput();
  if (!input) return;
  float x = 0, y = 0;
  if (Touch* touch = contactOf(*input, point, x, y)) liftContact(*touch, x, y);
}
