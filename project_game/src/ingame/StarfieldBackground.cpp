/*
 * Fills the camera's view of the plane z = 0 with copies of one skin that drift over time. The
 * tick moves a scroll offset along the current angle and wraps it to the skin's size, and the
 * render subtracts that offset from the tile grid, so the picture moves against the scroll
 * direction.
 */
#include "ingame/StarfieldBackground.h"

#include <cmath>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"

namespace {

// A move of speed or angle takes 4 s; easing 1 is linear.
constexpr float kMoveRate = 0.25f;
constexpr int32_t kLinear = 1;

const char16_t* const kStyleSkins[] = {u"starfieldZK1:0", u"starfieldZK2:0", u"starfieldZK3:0", u"starfieldZK4:0",
                                      u"starfieldZK5:0"};

// x wrapped into 0 .. size; a size of 0 leaves it.
float wrap(float x, float size) {
  // fmod keeps the sign of x, hence the correction below: -3 with a size of 256 becomes 253.
  if (!(size > 0.0f)) return x;
  const float r = std::fmod(x, size);
  return r < 0.0f ? r + size : r;
}

} // namespace

StarfieldBackground::StarfieldBackground(bool bHyperspace)
    : scrollSpeed(kMoveRate, kLinear), scrollAngle(kMoveRate, kLinear, true), bHyperspace(bHyperspace) {
  scrollAngle.set(InterpolatedValue::HALF_PI);
  bDecoration = true;
  setStyle(4);
}

StarfieldBackground::~StarfieldBackground() = default;

// In hyperspace the style is stored but does not choose the skin. Otherwise a style outside the
// table leaves the previous skin in place.
void StarfieldBackground::setStyle(int newStyle) {
  style = newStyle;
  const char16_t* name = nullptr;
  if (bHyperspace) name = u"starfieldHyperspace:0";
  else if (newStyle >= 0 && newStyle < int(std::size(kStyleSkins))) name = kStyleSkins[newStyle];
  if (name) setSkin(static_cast<Skin*>(qel->pResourceManager->find(true, name)));
}

void StarfieldBackground::tick(double time, double delta) {
  scrollSpeed.tick(time, delta);
  scrollAngle.tick(time, delta);
  const float d = scrollSpeed.value * float(delta);
  scroll.x += std::cos(scrollAngle.value) * d;
  scroll.y += std::sin(scrollAngle.value) * d;
  if (pSkin) {
    scroll.x = wrap(scroll.x, pSkin->width);
    scroll.y = wrap(scroll.y, pSkin->height);
  }
}

void StarfieldBackground::render() {
  if (qel->pQelGraphics->bRenderingAlphaMask) return;
  if (bHyperspace && EffectHooks::detail() < 1) return;
  if ((color >> 24) == 0 || !pSkin || bNoRender) return;
  const ScreenView* view = ScreenView::current;
  if (!view || !view->camera) return;
  const Camera& camera = *view->camera;
  const float tw = pSkin->width * scale.x, th = pSkin->height * scale.y;
  // A tile size of 0 would keep the loops below from advancing.
  if (!(tw > 0.0f) || !(th > 0.0f)) return;
  // The plane z = 0 as the camera sees it: half as wide as the eye is far.
  const float depth = std::fabs(camera.eye.z);
  const float left = camera.eye.x - depth, right = camera.eye.x + depth;
  const float bottom = camera.eye.y - depth * camera.aspect, top = camera.eye.y + depth * camera.aspect;
  // floor, unlike truncation, also rounds down left of the origin: with left -500, tw 256 and
  // scroll 100 the first tile starts at -512 - 100 = -612.
  const float x0 = std::floor(left / tw) * tw - scroll.x;
  const float y0 = std::floor(bottom / th) * th - scroll.y;
  // Each tile's lower left corner at (x, y), wherever the skin keeps its origin.
  const float dx = (pSkin->width / 2 + pSkin->origin.x) * scale.x, dy = (pSkin->height / 2 + pSkin->origin.y) * scale.y;
  for (float y = y0; y < top; y += th) {
    for (float x = x0; x < right; x += tw) {
      // Overwrites the layer's own position for each tile, so a position set from outside does not
      // shift the field.
      setPosition(x + dx, y + dy, 0.0f);
      Renderable::render();
    }
  }
}
