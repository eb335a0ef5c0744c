/*
 * Builds a textured ring with a child label and gives both the same lifetime. The two factories
 * choose colour and text, and the constructor does all the building. From then on tick drives the
 * ring: it turns it, writes the fade into the alpha byte and counts shown up to life. The label is
 * not faded here; it gets its own duration and fade times from the same values.
 */
#include "ingame/WarningStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fx/EffectHooks.h"
#include "gfx/Quad.h"
#include "object/EngineHooks.h"
#include "world/GameServices.h"

namespace {

constexpr double kWarningStripFade = 0.5;
// Radians per second: one turn in about 50 s.
constexpr float kWarningStripTurnRate = 0.125f;

UString warningStripText(const char16_t* key) {
  return EngineHooks::languageText ? EngineHooks::languageText(UString(key)) : UString();
}

}  // namespace

float WarningStrip::ringRepeats(float radius) {
  // Radius 200: the circumference 1256.6 / 64 is 19.6, cut to 19, so 4.75 repeats. Below a radius
  // of about 10.2 the result is 0.
  return std::trunc(2.0f * 3.1415927f * radius / 64.0f) / 4.0f;
}

int32_t WarningStrip::ringSegments(int detail) { return detail >= 1 ? 64 : 32; }

WarningStrip::WarningStrip(V3 at, UColor colour, const UString& text, float radius) {
  bDecoration = true;
  Quad* source = qel && qel->pResourceManager
                     ? dynamic_cast<Quad*>(qel->pResourceManager->find(false, u"warningStrip:0"))
                     : nullptr;
  const int32_t n = ringSegments(EffectHooks::detail());
  Quad* ring = new Quad(n + 1);
  // Without the picture the ring gets no texture or layout, but the strip and its label still run
  // and expire.
  if (source) {
    ring->setRingTexture(source, ringRepeats(radius));
    const float h = source->height;
    ring->layoutRing(radius + h / 2.0f, radius - h / 2.0f);
  }
  setSkin(ring);
  bOwnsSkin = true;
  setPosition(at.x, at.y, at.z);
  color = colour;

  auto* label = new TextLabel(at, text, GameServices::get().gameFont(u"fontSmallOutline"), 0xFFFFFFFFu);
  label->textFlags |= 0x10;
  label->bShadow = false;
  label->color = colour;
  // Copied once: a later change of life does not reach the label.
  label->duration = life;
  label->fadeIn = kWarningStripFade;
  label->fadeOut = kWarningStripFade;
  label->bDecoration = true;
  addChild(label);
}

WarningStrip::~WarningStrip() = default;

WarningStrip* WarningStrip::makeSafeZone(V3 position, float radius) {
  return new WarningStrip(position, SAFE_ZONE_COLOUR, warningStripText(u"SAFEZONE"), radius);
}

WarningStrip* WarningStrip::makeDangerZone(V3 position, float radius) {
  return new WarningStrip(position, DANGER_ZONE_COLOUR, warningStripText(u"DANGERZONE"), radius);
}

void WarningStrip::tick(double time, double delta) {
  QelBase::tick(time, delta);
  rotation.z += kWarningStripTurnRate * float(delta);
  updateXform();
  double alpha = 255.0;
  // With life 3, shown 0.25 and shown 2.75 both give alpha 127. The alpha comes from shown before
  // delta is added, so the first tick gives 0.
  if (shown < kWarningStripFade)
    alpha = 255.0 * std::clamp(shown / kWarningStripFade, 0.0, 1.0);
  else if (life - shown < kWarningStripFade)
    alpha = 255.0 * (1.0 - std::clamp((shown - (life - kWarningStripFade)) / kWarningStripFade, 0.0, 1.0));
  color = (color & 0x00FFFFFFu) | (uint32_t(std::trunc(alpha)) << 24);
  shown += delta;
  if (shown > life) bDead = true;
}

void WarningStrip::render() {
  Renderable::render();
  QelBase::render();
}
