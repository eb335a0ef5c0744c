#include "gfx/QelGraphics.h"


namespace {
constexpr int32_t kDeviceNotReset = int32_t(0x88760869u);
}

QEL_REGISTER_CLASS(QelGraphics, QelGraphics, QEL_NO_FACTORY);

QelGraphics::QelGraphics() = default;
QelGraphics::~QelGraphics() = default;

void QelGraphics::onQELmodeChange(QelMode, QelMode) {}

bool QelGraphics::restorePresentation(bool reset) {
  if (reset && cooperativeLevel == kDeviceNotReset) cooperativeLevel = 0;
  return true;
}

void QelGraphics::beginScene() {}
void QelGraphics::endScene() {}
void QelGraphics::beginFrame() {}
void QelGraphics::flip() {}
void QelGraphics::saveScreenshot(QelBase*, const UString&) {}
void QelGraphics::writeSettings() {}
