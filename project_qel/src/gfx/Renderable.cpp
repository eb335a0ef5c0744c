/*
 * Keeps an object's world matrix and bounding sphere in step with its placement fields, and uses
 * them to cull, draw and test the object. The setters store their fields and then run updateXform,
 * which builds the matrix first because the sphere is measured through it; code that changes those
 * fields by another way must call updateXform itself. Rendering culls the sphere against the
 * current screen's camera, then gives the matrix to the device and leaves the drawing to the skin.
 * Hit tests go back through the inverse matrix, which is computed only for objects with
 * bHasInvXform set.
 */
#include "gfx/Renderable.h"

#include <bit>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "file/FileSettings.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "input/EventDispatcher.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUColor.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Renderable, QelBase, QEL_FACTORY(Renderable));

// One flag for the whole class: after the first singular matrix, no other object logs one.
bool Renderable::bSingularXformLogged = false;

// A check whose failure names the condition by the flag's other name, the one
// the callers of the sphere tests know.
#define QEL_ASSERT_NAMED(condition, text)                                      \
  do {                                                                         \
    if (!(condition)) [[unlikely]]                                             \
      ::ErrorManager::failedStatement(text, QEL_FUNCTION, __FILE__, __LINE__); \
  } while (0)

namespace {

// The debugLevel bits that render reads and sets.
constexpr int DEBUG_COLLISION_CIRCLE = 0x10;
constexpr int DEBUG_BOUNDS_CIRCLE = 0x20;
constexpr int DEBUG_HIGHLIGHT_UPDATED = 0x80;

constexpr V3 kOnes{1.0f, 1.0f, 1.0f};

// Dereferences the graphics service and its device unchecked, so it is for drawing code only.
plat::GfxDevice& device() { return *qelCore->pQelGraphics->dxDevice; }

} // namespace

Renderable::Renderable() = default;

Renderable::~Renderable() {
  // A skin that is not owned belongs to someone else, such as its texture, and is left alone.
  if (bOwnsSkin && pSkin) {
    pSkin->release();
    pSkin = nullptr;
  }
}

// ---- Transform ------------------------------------------------------------------

void Renderable::updateXform() {
  ++qelCore->FrameCounters[COUNTER_UPDATE_VISUALS];
  // render compares this stamp with the current frame to highlight objects that were updated in
  // it.
  xformFrame = qelCore->frameNumber;
  calcXform();
  calcBounds();
}

// Factors are appended on the right and act on a point from left to right: preXform, the skin's
// origin, scale, rotation, scale2, position, postXform. Changing the order changes where objects
// land.
void Renderable::calcXform() {
  xform = preXform;
  if (pSkin) pSkin->applyOrigin(xform);
  buildLocalMatrix(xform);
  xform = xform * postXform;
  if (!bHasInvXform) return;
  ++qelCore->FrameCounters[COUNTER_INV_XFORMS];
  if (matrixInverse(xform, invXform)) {
    // Clearing the flag makes the object hit-testable again as soon as its matrix has an inverse.
    bSingularXform = false;
    return;
  }
  // A scale that passes through zero in an animation: the object keeps its
  // last inverse and is not hit-testable until its transform has one again.
  bSingularXform = true;
  if (!bSingularXformLogged) {
    bSingularXformLogged = true;
    QEL_LOG(u"Matrix inversion failed for %s (%08lx); not hit-testable while its transform is singular.",
            getClass()->name, objectSerial);
  }
}

void Renderable::buildLocalMatrix(Matrix4& m) {
  // Only the screen-relative scale modes read the graphics: objects built
  // where no graphics exist (the level generator) use the plain scale.
  switch (scaleMode) {
    case 2: {
      const QelGraphics& g = *qelCore->pQelGraphics;
      m = m * matrixScaling(scale.x * g.pixelScale.x, scale.y * g.pixelScale.y, scale.z * g.pixelScale.z);
      break;
    }
    case 1: {
      const QelGraphics& g = *qelCore->pQelGraphics;
      // Offsets the stretch of a viewport whose shape differs from the logical screen's: 0.6 over
      // 0.75 gives y a factor of 0.8.
      m = m * matrixScaling(scale.x, scale.y * (g.screenAspect / g.viewportAspect), scale.z);
      break;
    }
    default:
      // Any other mode lands here; a scale of exactly one skips the matrix product.
      if (!(scale == kOnes)) m = m * matrixScaling(scale.x, scale.y, scale.z);
      break;
  }
  if (!(rotation == V3())) m = m * matrixRotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
  // Coming after the rotation, scale2 stretches along the fixed axes, while scale stretches along
  // the object's own.
  if (!(scale2 == kOnes)) m = m * matrixScaling(scale2.x, scale2.y, scale2.z);
  // The translation is added last, so neither scale nor the rotation moves the position; only
  // postXform still acts on it.
  m.addTranslation(position);
}

void Renderable::calcBounds() {
  // Decorations get no bounds, which is why the sphere tests assert against them and the debug
  // circles skip them.
  if (bDecoration) return;
  if (!pSkin) {
    boundsCentre = transformCoord(V3(), xform);
    boundsRadius = 0.0f;
    return;
  }
  boundsCentre = transformCoord(pSkin->centre, xform);
  const V3 corner = transformCoord(pSkin->getCorner(), xform);
  // The radius is the distance between the transformed centre and corner: a corner 30 across and
  // 40 up from the centre gives 50, or 100 at double scale.
  boundsRadius = std::sqrt(lengthSquared(corner - boundsCentre));
}

// ---- Setters ----------------------------------------------------------------------

void Renderable::setScaleXY(float s) {
  scale.x = scale.y = s;
  updateXform();
}

void Renderable::setScale2(V3 s) {
  scale2 = s;
  updateXform();
}

// Hands out the field itself; a caller that writes through the reference must run updateXform
// afterwards.
V3& Renderable::getScale2() { return scale2; }

void Renderable::setScale2XY(float s) {
  scale2.x = scale2.y = s;
  updateXform();
}

void Renderable::setPreXform(const Matrix4& m) {
  preXform = m;
  updateXform();
}

void Renderable::setPostXform(const Matrix4& m) {
  postXform = m;
  updateXform();
}

void Renderable::setPosition(float x, float y, float z) {
  position = V3(x, y, z);
  updateXform();
}

void Renderable::setScale(float x, float y, float z) {
  scale = V3(x, y, z);
  updateXform();
}

void Renderable::setSkin(Skin* skin) {
  // Setting the same skin again does nothing, even if the skin's size has changed since; the
  // bounds then need a call to updateXform.
  if (skin == pSkin) return;
  pSkin = skin;
  updateXform();
}

void Renderable::set(Skin* skin, const V3* pPosition, const V3* pRotation, const V3* pScale, const Matrix4* pre,
                     const Matrix4* post) {
  // Null means "keep", so this call cannot remove a skin; setSkin can. All changes share one
  // update at the end.
  if (skin) pSkin = skin;
  if (pPosition) position = *pPosition;
  if (pRotation) rotation = *pRotation;
  if (pScale) scale = *pScale;
  if (pre) preXform = *pre;
  if (post) postXform = *post;
  updateXform();
}

// ---- Visibility and drawing ---------------------------------------------------------

void Renderable::updateVisibility() {
  const ScreenView* context = ScreenView::current;
  const Camera* camera = context ? context->camera : nullptr;
  // Decorations are always drawn; so is everything while no camera looks.
  if (bDecoration || !camera) {
    bVisible = true;
    return;
  }
  const float x = boundsCentre.x, y = boundsCentre.y, r = boundsRadius;
  const float d = boundsCentre.z - camera->eye.z;
  const float cx = camera->target.x, cy = camera->target.y, a = camera->aspect;
  // At depth d the view reaches d to each side of the target and aspect x d up and down. With d =
  // 400 and aspect 0.6 that is 800 x 480: around a target at x = 0, a sphere at x = 450 is hidden
  // with radius 40 and visible with radius 60.
  bVisible = !(cx - d > x + r || x - r > cx + d || y - r > cy + a * d || cy - a * d > y + r);
}

void Renderable::setupTextureStages() {
  // The alpha pass of a screenshot measures coverage with its own stage settings, which an object
  // must not replace.
  if (qelCore->pQelGraphics->bRenderingAlphaMask) return;
  using T = plat::GfxTextureStageState;
  // Multiplying by white changes nothing, so the first argument is taken alone. Colour and alpha
  // are judged apart: 0x80FFFFFF selects for colour and modulates for alpha. Both are set for each
  // object, so nothing carries over from the previous one.
  const uint32_t colourOp =
      (color & 0x00FFFFFFu) == 0x00FFFFFFu ? plat::GfxTextureOp::SelectArg1 : plat::GfxTextureOp::Modulate;
  const uint32_t alphaOp = (color >> 24) == 0xFF ? plat::GfxTextureOp::SelectArg1 : plat::GfxTextureOp::Modulate;
  device().setTextureStageState(0, T::ColorOp, colourOp);
  device().setTextureStageState(0, T::AlphaOp, alphaOp);
}

void Renderable::render() {
  if (bNoRender) return;
  updateVisibility();
  // Counted before the visibility check; the second counter takes only objects that pass it.
  ++qelCore->FrameCounters[COUNTER_RENDERABLES_RENDERED];
  if (!bVisible) return;
  ++qelCore->FrameCounters[COUNTER_RENDERABLES_DRAWN];

  setupTextureStages();

  // The debug bits are global, and the ones added below are meant for this object alone, so the
  // old value is put back at the end. A return added in between would leak them to later objects.
  const int keptDebugLevel = qelCore->debugLevel;
  if ((qelCore->debugLevel & DEBUG_HIGHLIGHT_UPDATED) && xformFrame == qelCore->frameNumber)
    qelCore->debugLevel |= DEBUG_HIGHLIGHT;
  if (!fileSettings().bDebugLocked && qelCore->pEventDispatcher) {
    if (qelCore->pEventDispatcher->hovered.get() == this) qelCore->debugLevel |= DEBUG_COLLISION_CIRCLE | DEBUG_HIGHLIGHT;
    if (qelCore->pEventDispatcher->focus.get() == this) qelCore->debugLevel |= DEBUG_FOCUS_OUTLINE;
  }
  // Must follow the focus check above, as it also removes the outline bit set there.
  if (bNoDebugOutline) qelCore->debugLevel &= ~DEBUG_FOCUS_OUTLINE;

  device().setTransform(plat::GfxTransform::World, std::bit_cast<plat::GfxMatrix>(xform));
  if (pSkin) pSkin->draw(this);
  if (!bDecoration) drawDebugCircles();

  qelCore->debugLevel = keptDebugLevel;
}

void Renderable::drawDebugCircles() {
  const int bits = qelCore->debugLevel;
  if (!(bits & (DEBUG_COLLISION_CIRCLE | DEBUG_BOUNDS_CIRCLE))) return;
  const float z = position.z;
  // Half the object's alpha with the colour bits cleared: 0xFF becomes 0x7F000000.
  const UColor halfAlpha = (color >> 24) / 2 << 24;
  // Points of the circle at angles i x 6.28 / 64.
  auto circlePoint = [&](int i, float radius, UColor c) {
    const float angle = float(i) * 6.28f / 64.0f;
    return Vertex{boundsCentre.x + radius * std::cos(angle), boundsCentre.y + radius * std::sin(angle), z, c,
                  0.0f, 0.0f};
  };
  if (bits & DEBUG_COLLISION_CIRCLE) {
    VertexBuffer circle(64);
    // A line list joins points in twos, so 64 points draw 32 separate dashes rather than a closed
    // circle.
    for (int i = 1; i <= 64; ++i)
      circle.pVertices[i - 1] = circlePoint(i, collisionSensitivity * boundsRadius, halfAlpha | 0xFF0000u);
    circle.upload();
    // The circle's points are already in world space, so the object's own matrix must not be
    // applied to them again. It is not put back, since render sets the matrix for each object it
    // draws.
    device().setTransform(plat::GfxTransform::World, plat::GfxMatrix());
    circle.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
  }
  if (bits & DEBUG_BOUNDS_CIRCLE) {
    VertexBuffer circle(68);
    for (int i = 0; i < 64; ++i)
      circle.pVertices[i] = circlePoint(i, boundsRadius, halfAlpha | (color & 0x00FFFFFFu));
    // The last four points form a small cross at the position field, which need not be the centre
    // of the circle.
    const float px = position.x, py = position.y;
    const UColor cross = 0x80FFFFFFu;
    circle.pVertices[64] = Vertex{px - 3.0f, py - 3.0f, z, cross, 0.0f, 0.0f};
    circle.pVertices[65] = Vertex{px + 3.0f, py + 3.0f, z, cross, 0.0f, 0.0f};
    circle.pVertices[66] = Vertex{px - 3.0f, py + 3.0f, z, cross, 0.0f, 0.0f};
    circle.pVertices[67] = Vertex{px + 3.0f, py - 3.0f, z, cross, 0.0f, 0.0f};
    circle.upload();
    device().setTransform(plat::GfxTransform::World, plat::GfxMatrix());
    circle.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
  }
}

// ---- Tests ------------------------------------------------------------------------

bool Renderable::isPointInsideBounds(V3 point, float factor) {
  QEL_ASSERT_NAMED(!bDecoration, "!bSkipVisibility");
  const float r = boundsRadius * factor;
  // Squares are compared to save a root. The test is strict, so an object without a skin, whose
  // radius is 0, contains no point, not even its own centre.
  return r * r > lengthSquared(point - boundsCentre);
}

bool Renderable::isPointInsideCollisionBounds(V3 point) {
  QEL_ASSERT_NAMED(!bDecoration, "!bSkipVisibility");
  const float r = collisionSensitivity * boundsRadius;
  return r * r > lengthSquared(point - boundsCentre);
}

bool Renderable::collide(Renderable* other) {
  QEL_ASSERT_NAMED(!bDecoration && !other->bDecoration, "!bSkipVisibility && !other->bSkipVisibility");
  ++qelCore->FrameCounters[COUNTER_COLLISIONS];
  // Sensitivities 0.5 and 1 with radii 10 and 20 give a reach of 25: centres 24 apart collide,
  // centres exactly 25 apart do not.
  const float reach = collisionSensitivity * boundsRadius + other->collisionSensitivity * other->boundsRadius;
  return reach * reach > lengthSquared(other->boundsCentre - boundsCentre);
}

V3 Renderable::world2local(V3 worldPoint) {
  // Without the flag calcXform never fills invXform. After a singular update it still holds the
  // last good inverse, which is why hitTest checks bSingularXform first.
  QEL_ASSERT(bHasInvXform);
  const V3 q = transformCoord(worldPoint, invXform);
  return pSkin ? pSkin->modelToSkin(q) : q;
}

V3 Renderable::local2world(V3 localPoint) {
  // Mirrors world2local in reverse order, and needs no inverse matrix.
  const V3 q = pSkin ? pSkin->skinToModel(localPoint) : localPoint;
  return transformCoord(q, xform);
}

bool Renderable::hitTest(V3 worldPoint) {
  if (!pSkin) return false;
  if (bSingularXform) return false;
  return pSkin->isPointInside(world2local(worldPoint));
}

bool Renderable::isMouseInside() {
  // Returning false here keeps objects without an inverse away from the assertion in world2local.
  if (bDecoration || !bHasInvXform) return false;
  // The nearest ScreenView above the object supplies the mouse point.
  for (QelBase* o = getParent(); o; o = o->getParent()) {
    if (const auto* context = dynamic_cast<const ScreenView*>(o)) return hitTest(context->getMousePosition());
  }
  // Outside every screen there is no mouse point.
  return false;
}

// ---- Stored form ---------------------------------------------------------------------

void Renderable::netSerialize(Packet& packet) {
  QelBase::netSerialize(packet);
  // Reading fills the fields without the setters, so the matrix and bounds are rebuilt once the
  // base class has finished.
  if (!packet.isWriting()) updateXform();
}

void Renderable::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyFloat(u"collisionSensitivity", 0, &collisionSensitivity));
  container.addVectorProperty(u"position", 0, &position);
  container.addVectorProperty(u"rotation", 0, &rotation);
  container.addVectorProperty(u"scale", 0, &scale);
  container.add(new PropertyUColor(u"color", 0, &color));
  // An owned skin is private to this object and is not stored as a resource reference.
  if (!bOwnsSkin) container.add(new PropertyPointer(u"pSkin", PROPERTY_RESOURCE, &pSkin, Skin::staticClass()));
}
