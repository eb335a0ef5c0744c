#include "WMhooks.h"

#include "AppShell.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "input/QelInput.h"

namespace {

QelInput* engineInput() { return qel ? qel->pQelInput.get() : nullptr; }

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
  if (QelInput* input = engineInput()) input->onWindowMouseDown(x, y, button);
}

void WMhooks::mouseButtonUp(int32_t x, int32_t y, int button) {
  if (QelInput* input = engineInput()) input->onWindowMouseUp(x, y, button);
}

void WMhooks::mouseMove(int32_t x, int32_t y) {
  if (QelInput* input = engineInput()) input->onWindowMouseMove(x, y);
}

void WMhooks::mouseWheel(int delta) {
  if (QelInput* input = engineInput()) input->addMouseWheel(delta);
}

void WMhooks::touchDown(const plat::TouchPoint& point) {
  if (QelInput* input = engineInput()) input->onTouchDown(point);
}

void WMhooks::touchMove(const plat::TouchPoint& point) {
  if (QelInput* input = engineInput()) input->onTouchMove(point);
}

void WMhooks::touchUp(const plat::TouchPoint& point) {
  if (QelInput* input = engineInput()) input->onTouchUp(point);
}
