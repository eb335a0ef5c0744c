#include "input/QelInput.h"

#include <cstring>

#include "core/ChildIterator.h"
#include "core/Logger.h"
#include "core/Qel.h"
#include "input/Touch.h"

QEL_REGISTER_CLASS(QelInput, QelInput, QEL_NO_FACTORY);

QelInput::QelInput() = default;
QelInput::~QelInput() = default;

void QelInput::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode != MODE_OK || newMode != MODE_PAUSED) return;
  while (touches.pFirstChild) static_cast<QelBase*>(touches.pFirstChild)->release();
  std::memset(mouseButtons, 0, sizeof(mouseButtons));
  std::memset(previousMouseButtons, 0, sizeof(previousMouseButtons));
}

void QelInput::poll() {
  std::memcpy(previousKeyState, keyState, sizeof(keyState));
  mouseWheel = 0;
}

void QelInput::resetCursor() { inputMode = INPUT_TOUCH; }

void QelInput::setInputMode(int mode) {
  if (mode == inputMode) return;
  QEL_LOG(u"Setting input mode to %d", mode);
  inputMode = mode;
  if (!qel) return;
  QEL_LOG(u"Notifying %d objects.", qel->liveObjects.getCount());
  for (ChildIterator it(&qel->liveObjects.anchor); !it.bAtEnd; it.step()) {
    QelBase* owner = it.get<ObjectListEntry>()->pOwner;
    if (owner && !owner->bDead) owner->onInputModeChange();
  }
}

void QelInput::setMousePosition(int x, int y) {
  mousePosition[0] = float(x);
  mousePosition[1] = float(y);
}

void QelInput::onMouseButtonDown(int button) {
  if (button < 0 || button >= 4) return;
  mouseButtons[button] = 1;
  mouseButtonFrame[button] = qel ? qel->frameNumber : 0;
}

void QelInput::onMouseButtonUp(int button) {
  if (button < 0 || button >= 4) return;
  const int32_t frame = qel ? qel->frameNumber : 0;
  mouseButtons[button] = mouseButtonFrame[button] == frame ? 2 : 0;
}

void QelInput::addMouseWheel(int delta) { mouseWheel += delta; }

Touch* QelInput::getTouch(int n) {
  for (BasicLink* t = touches.pFirstChild; t; t = t->pNext)
    if (n-- == 0) return static_cast<Touch*>(t);
  return nullptr;
}

Touch* QelInput::findTouchById(int32_t id) {
  for (BasicLink* t = touches.pFirstChild; t; t = t->pNext)
    if (static_cast<Touch*>(t)->id == id) return static_cast<Touch*>(t);
  return nullptr;
}

bool QelInput::wasKeyPressed(int key) const {
  return isKeyDown(key) && (previousKeyState[key] & 0x80) == 0;
}
