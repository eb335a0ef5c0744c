/*
 * Ticks and draws a screen between its optional background and foreground. A tick advances the
 * screen's own clock, updates the camera, maps the cursor through it and then ticks the contents;
 * drawing applies the camera's view around the contents and restores the old one. During its own
 * part the screen is set as the engine's current one. The point conversions share one camera
 * mapping between cursor pixels and screen units.
 */
#include "engine/Context.h"

#include "object/EngineHooks.h"

#include <cmath>

#include "base/Format.h"
#include "engine/Qel.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Context, QelBase, QEL_FACTORY(Context));

namespace {
// The class that QelBase::findContext looks for.
const bool g_contextClassSet = (EngineHooks::contextClass = &Context::classInfo_, true);
} // namespace

namespace {

// Restores the engine's current screen when the scope ends.
class CurrentContextScope {
 public:
  // Both pointers are saved so that nested scopes hand back the outer screen.
  explicit CurrentContextScope(Context* context) : saved(qel->pCurrentContext), savedView(ScreenView::current) {
    qel->pCurrentContext = context;
    ScreenView::current = context;
  }
  ~CurrentContextScope() {
    qel->pCurrentContext = saved;
    ScreenView::current = savedView;
  }
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;

 private:
  Context* saved;
  ScreenView* savedView;
};

float screenHalfWidth() { return float(qel->pQelGraphics->screenWidth) * 0.5f; }

// What a camera makes of a point at depth z: the scale of screen units and the
// offset of the screen's origin.
struct CameraMapping {
  float k;
  float offsetX;
  float offsetY;
};

// With a screen 800 wide, eye z -400, target at the origin and aspect 0.6, depth 0 gives k = 1 and
// offsets -400 and -240, so cursor (400, 240) maps to (0, 0).
CameraMapping mappingOf(const Camera& c, float z) {
  const float d = c.target.z - c.eye.z;
  return {(z - c.eye.z) / screenHalfWidth(), c.target.x - d, c.target.y - c.aspect * d};
}

} // namespace

Context::Context() { camera = new Camera(); }

Context::~Context() {
  // The screen owns its camera, so one assigned from outside must come from new.
  delete camera;
  camera = nullptr;
}

void Context::tick(double, double) {
  // The background is passed the clock values of the previous tick, since this screen's advance
  // only below; the foreground gets the new ones.
  if (background) background->tick(localTime, timeStep);
  {
    CurrentContextScope scope(this);
    // The engine's step already carries the debug keys' slow and fast motion.
    double step = qel->getTimeStep();
    // The cap comes before the scale: a step of 2.0 with a maximum of 0.5 and timeScale 2 yields
    // 1.0.
    if (step > qel->maxTimeStep) step = qel->maxTimeStep;
    timeStep = step * timeScale;
    localTime += timeStep;
    // A lifetime of 0 means no limit; passing it only sets the request, and the tick still
    // completes.
    if (lifetime != 0.0 && localTime > lifetime) bCloseRequested = true;
    if (camera) {
      // The camera goes first because the cursor mapping reads its eye and target, and the
      // contents then see this frame's cursor.
      camera->tick(localTime, timeStep);
      updateMousePosition();
    }
    tickContents(localTime, timeStep);
    // Whatever this changes in the camera reaches the cursor mapping on the next tick.
    if (camera) camera->animate(localTime, timeStep);
  }
  if (foreground) foreground->tick(localTime, timeStep);
}

void Context::render() {
  if (background) background->render();
  {
    CurrentContextScope scope(this);
    // Without a device (until the graphics service makes one) nothing reaches
    // the screen, but the contents still run their render.
    plat::GfxDevice* device = qel->pQelGraphics->dxDevice;
    // A clearColour of 0 skips the clear and keeps what the background has drawn.
    if (device && clearColour != 0) device->clear(0, nullptr, plat::GFXCLEAR_TARGET, clearColour, 1.0f, 0);
    plat::GfxMatrix savedView;
    if (device) device->getTransform(plat::GfxTransform::View, savedView);
    if (camera && device) camera->apply();
    renderContents();
    if (device) device->setTransform(plat::GfxTransform::View, savedView);
  }
  if (foreground) foreground->render();
}

void Context::doTick(double time, double step) { tick(time, step); }
void Context::doRender() { render(); }
void Context::onActivate(bool) {}
void Context::onDeactivate(bool) {}
// The qualified call is needed: a virtual tick would come back to Context::tick and recurse
// without end.
void Context::tickContents(double time, double step) { QelBase::tick(time, step); }
void Context::renderContents() { QelBase::render(); }

void Context::updateMousePosition() {
  // Must be taken before the new position is set, or mouseMotion would always be zero.
  previousMousePosition = getMousePosition();
  const V3& m = qel->pQelInput->getCursor();
  const CameraMapping c = mappingOf(*camera, 0.0f);
  setMousePosition(V3(m.x * c.k + c.offsetX, m.y * c.k + c.offsetY, 0.0f));
  mouseMotion = getMousePosition() - previousMousePosition;
}

// Inverts the cursor mapping at the point's own depth; p.z must differ from the eye's z, where k
// is 0.
V3 Context::worldToCursor(const V3& p) const {
  const CameraMapping c = mappingOf(*camera, p.z);
  return V3((p.x - c.offsetX) / c.k, (p.y - c.offsetY) / c.k, 0.0f);
}

// Goes through cursor pixels, from the other screen's units into this one's, and keeps the depth;
// both screens need a camera.
V3 Context::convertPoint(const Context* other, const V3& p) const {
  const CameraMapping from = mappingOf(*other->camera, p.z);
  const float sx = (p.x - from.offsetX) / from.k, sy = (p.y - from.offsetY) / from.k;
  const CameraMapping to = mappingOf(*camera, p.z);
  return V3(sx * to.k + to.offsetX, sy * to.k + to.offsetY, p.z);
}

