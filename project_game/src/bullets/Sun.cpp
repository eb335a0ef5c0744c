/*
 * Draws a sun over a glow that is kept as a plain member, not a child, so tick and render have to
 * pass through to it by hand.
 */
#include "bullets/Sun.h"

#include "fx/EffectRules.h"
#include "gfx/Skin.h"

Sun::Sun(V3 at, UColor colour, Skin* glowSkin, float glowScale, UColor glowColour, float size)
    : glow(glowSkin, 0.0f, 1.0) {
  setSkin(EffectRules::findSkin(u"sun:0"));
  scale = V3(size, size, scale.z);
  position = at;
  color = colour;
  updateXform();
  glow.color = glowColour;
  glow.scale = V3(glowScale, glowScale, glow.scale.z);
  // Needs the skin set above, since its origin is read here.
  glow.position = pSkin->origin;
  glow.setPostXform(xform);
}

Sun::~Sun() = default;

void Sun::tick(double time, double delta) {
  glow.tick(time, delta);
  glow.setPostXform(xform);
}

void Sun::render() {
  glow.render();
  Renderable::render();
}
