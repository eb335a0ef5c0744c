/*
 * Builds layered smoke in the constructors, either as flying emitters or as puffs; the tick only
 * watches for the end. The emitters receive this burst's layers and fill them through nested
 * one-puff bursts, so a trail's puffs hang under the outer burst. A nested burst keeps its own
 * layers empty and so ends at its first tick, which in turn lets its emitter finish.
 */
#include "fx/SmokeBurst.h"

#include "fx/DebrisPiece.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ExplosionParticle.h"
#include "fx/SmokeEmitter.h"

using R = EffectRules;

void SmokeBurst::makeLayers() {
  layer0 = addChild(new QelBase());
  layer1 = addChild(new QelBase());
  layer2 = addChild(new QelBase());
}

SmokeBurst::SmokeBurst(Texture* debrisSheet, int count, V3 position, float baseAngle, float spread, float speed1,
                       float speed2, float size1, float size2, UColor colourAStart, UColor colourAEnd,
                       UColor colourBStart, UColor colourBEnd, UColor colourCStart, UColor colourCEnd,
                       double lifeRate, double preAdvance) {
  makeLayers();
  const UColor colours[6] = {colourAStart, colourAEnd, colourBStart, colourBEnd, colourCStart, colourCEnd};
  for (int i = 0; i < count; ++i) {
    const float r = R::random();
    // r = 0 gives 1 and r = 0.5 gives 0.8125. The same f drives speed, size and time scale, so the
    // three vary together: near 1 a trail has speed1, size2 and the full lifeRate.
    const float f = 1.0f - 0.75f * r * r;
    const float angle = R::fan(baseAngle, spread);
    const float speed = speed2 + (speed1 - speed2) * f;
    const float size = size1 + (size2 - size1) * f;
    // At the lower limit f = 0.25 the factor is 0.4375, so such a trail lives about 2.3 times as
    // long as one with f = 1.
    const double timeScale = lifeRate * double(0.25f + 0.75f * f);
    addChild(new SmokeEmitter(position, size, colours, layer0, layer1, layer2, timeScale, preAdvance, speed, angle));
    if (debrisSheet)
      addChild(new DebrisPiece(debrisSheet, position, speed, size, true, timeScale, preAdvance, angle));
  }
}

SmokeBurst::SmokeBurst(int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                       float sizeMin, float sizeMax, UColor colourA, UColor colourB, UColor colourC,
                       QelBase* darkLayer, QelBase* smokeLayer, QelBase* fireLayer, double rateMin, double rateMax) {
  makeLayers();
  // Each null layer falls back on its own, so a caller can mix its layers with this burst's. Puffs
  // placed in a caller's layer do not keep this burst alive.
  if (!darkLayer) darkLayer = layer0;
  if (!smokeLayer) smokeLayer = layer1;
  if (!fireLayer) fireLayer = layer2;
  Texture* smoke = R::findSheet(u"smoke");
  Texture* explosion = R::findSheet(u"explosion");
  const bool bDarkSmoke = EffectHooks::detail() >= 1 && colourA != 0;
  for (int i = 0; i < count; ++i) {
    const R::Heading h = R::cone(baseAngle, spread, speedMin, speedMax);
    const double rate = R::lerp(rateMin, rateMax, R::random());
    const float size = R::lerp(sizeMin, sizeMax, R::random());
    if (bDarkSmoke) {
      // Drawn only when dark smoke is on, so the number of random draws per puff depends on the
      // detail setting and on colourA.
      const float r5 = R::random();
      darkLayer->addChild(
          new ExplosionParticle(position, size * (1.0f + 0.5f * r5), colourA, smoke, rate * 1.25, h.angle, h.speed));
    }
    if (colourB != 0)
      smokeLayer->addChild(new ExplosionParticle(position, size, colourB, smoke, rate, h.angle, h.speed));
    if (colourC != 0)
      fireLayer->addChild(new ExplosionParticle(position, size, colourC, explosion, rate, h.angle, h.speed));
  }
}

SmokeBurst::~SmokeBurst() = default;

void SmokeBurst::tick(double time, double delta) {
  // The children must tick before the layers are checked: emitters drop their first puffs in here,
  // and a trail burst tested earlier would find its layers empty and end at once.
  QelBase::tick(time, delta);
  if (!layer0->pFirstChild && !layer1->pFirstChild && !layer2->pFirstChild) R::end(*this);
}
