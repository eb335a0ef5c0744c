#include "gfx/Camera.h"

#include <bit>
#include <cmath>

#include "core/Matrix4.h"
#include "core/Qel.h"
#include "gfx/QelGraphics.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Camera, QelBase, QEL_FACTORY(Camera));

namespace {
// The logical screen of the engine's graphics service; the default one for a
// camera made where there is none (a screen created from a packet in a test).
const QelGraphics& graphics() {
  if (qel && qel->pQelGraphics) return *qel->pQelGraphics;
  static const QelGraphics kDefault;
  return kDefault;
}
} // namespace

Camera::Camera() {
  const QelGraphics& g = graphics();
  eye = V3(0.0f, 0.0f, -0.5f * float(g.screenWidth));
  aspect = g.screenAspect;
  Camera::tick(0.0, 0.0);
}

Camera::~Camera() = default;

void Camera::tick(double, double) {
  const QelGraphics& g = graphics();
  const float ox = g.texelAlignment.x * float(g.screenWidth) / float(g.viewportWidth);
  const float oy = g.texelAlignment.y * float(g.screenHeight) / float(g.viewportHeight);
  auto align = [&](const V3& p) {
    const float x = bSnapToPixels ? std::trunc(p.x) : p.x;
    const float y = bSnapToPixels ? std::trunc(p.y) : p.y;
    return V3(x + ox, y + oy, p.z);
  };
  alignedEye = align(eye);
  alignedTarget = align(target);
}

Matrix4 Camera::getProjection() const {
  return matrixPerspectiveLH(2.0f, 2.0f * aspect, NEAR_PLANE, FAR_PLANE);
}

Matrix4 Camera::getView() const {
  return matrixLookAtLH(alignedEye, alignedTarget, V3(std::sin(roll), std::cos(roll), 0.0f));
}

void Camera::render() {
  plat::GfxDevice& d = *qel->pQelGraphics->dxDevice;
  d.setTransform(plat::GfxTransform::Projection, std::bit_cast<plat::GfxMatrix>(getProjection()));
  d.setTransform(plat::GfxTransform::View, std::bit_cast<plat::GfxMatrix>(getView()));
}

void Camera::animate(double, double) {}
