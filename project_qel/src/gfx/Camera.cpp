/*
 * Produces projection and view in two stages: computeAlignedView derives shifted copies of eye and
 * target, and getView builds the matrix from those copies when render sends it to the device. A
 * moved eye or target therefore shows only after the next alignment, while roll and aspect are
 * read directly at render.
 */
#include "gfx/Camera.h"

#include <bit>
#include <cmath>

#include "base/LogicalScreen.h"
#include "base/Matrix4.h"
#include "gfx/QelGraphics.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Camera, QelBase, QEL_FACTORY(Camera));

namespace {
// What a camera reads of the graphics service: the logical screen, the
// viewport and the texel alignment. Where there is no service (a screen made
// from a packet in a test), the logical screen shown whole in a window of its size.
struct ScreenFacts {
  int32_t screenWidth = kLogicalScreenWidth, screenHeight = kLogicalScreenHeight;
  float screenAspect = float(kLogicalScreenHeight) / float(kLogicalScreenWidth);
  int32_t viewportWidth = kLogicalScreenWidth, viewportHeight = kLogicalScreenHeight;
  V3 texelAlignment{0.5f, -0.5f, 0.0f};
};

ScreenFacts cameraScreenFacts() {
  ScreenFacts f;
  if (qelCore && qelCore->pQelGraphics) {
    const QelGraphics& g = *qelCore->pQelGraphics;
    f.screenWidth = g.screenWidth;
    f.screenHeight = g.screenHeight;
    f.screenAspect = g.screenAspect;
    f.viewportWidth = g.viewportWidth;
    f.viewportHeight = g.viewportHeight;
    f.texelAlignment = g.texelAlignment;
  }
  return f;
}
} // namespace

Camera::Camera() {
  const ScreenFacts g = cameraScreenFacts();
  // With a half-width equal to the depth, a screen 1000 units wide puts the eye at -500 and shows
  // x from -500 to 500 on the plane z = 0.
  eye = V3(0.0f, 0.0f, -0.5f * float(g.screenWidth));
  aspect = g.screenAspect;
  // Fills the aligned copies so that the view is usable before the first regular tick. The
  // qualified name makes plain that no derived override runs here.
  Camera::tick(0.0, 0.0);
}

Camera::~Camera() = default;

void Camera::tick(double, double) { computeAlignedView(bSnapToPixels); }

void Camera::computeAlignedView(bool bSnap) {
  const ScreenFacts g = cameraScreenFacts();
  // Converts window pixels to logical units: an alignment of 0.5 with a screen width of 1000 in a
  // viewport of 2000 gives 0.25.
  const float ox = g.texelAlignment.x * float(g.screenWidth) / float(g.viewportWidth);
  const float oy = g.texelAlignment.y * float(g.screenHeight) / float(g.viewportHeight);
  auto align = [&](const V3& p) {
    // Truncation goes toward zero, so 2.7 becomes 2 and -2.7 becomes -2. The shift is added
    // afterwards, since truncating would remove it.
    const float x = bSnap ? std::trunc(p.x) : p.x;
    const float y = bSnap ? std::trunc(p.y) : p.y;
    return V3(x + ox, y + oy, p.z);
  };
  alignedEye = align(eye);
  alignedTarget = align(target);
}

Matrix4 Camera::getProjection() const {
  // A view 2 wide at the near plane of 1 is what gives the 90 degree horizontal field.
  return matrixPerspectiveLH(2.0f, 2.0f * aspect, NEAR_PLANE, FAR_PLANE);
}

Matrix4 Camera::getView() const {
  // A roll of 0 gives the up vector (0, 1, 0).
  return matrixLookAtLH(alignedEye, alignedTarget, V3(std::sin(roll), std::cos(roll), 0.0f));
}

void Camera::render() {
  // Needs a live graphics service and device; the fallback in cameraScreenFacts covers only the
  // alignment, not drawing.
  plat::GfxDevice& d = *qelCore->pQelGraphics->dxDevice;
  d.setTransform(plat::GfxTransform::Projection, std::bit_cast<plat::GfxMatrix>(getProjection()));
  d.setTransform(plat::GfxTransform::View, std::bit_cast<plat::GfxMatrix>(getView()));
}

void Camera::animate(double, double) {}
