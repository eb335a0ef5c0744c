#include "gfx/QelGraphics.h"

#include <algorithm>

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

V3 QelGraphics::windowToScreen(const V3& p) const {
  const float left = float(viewportRect[0]), top = float(viewportRect[1]);
  const float bottom = float(viewportRect[2]), right = float(viewportRect[3]);
  const float fx = std::clamp((p.x - left) / (right - left), 0.0f, 1.0f);
  const float fy = std::clamp((p.y - bottom) / (top - bottom), 0.0f, 1.0f);
  return {float(screenWidth) * fx, float(screenHeight) * fy, p.z};
}
