/*
 * Shows two flares, this object and its member inner, and adds streak particles as children while
 * it runs. Both flares grow with the age, then shrink once the duration is over. Each tick reads
 * the age before QelBase::tick advances it, so the first one starts from age 0 and size 0.
 */
#include "fx/EnergyPull.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "fx/EffectRules.h"
#include "fx/EnergyPullParticle.h"
#include "gfx/Texture.h"

using R = EffectRules;

namespace {

// The sheet of the streaks and their heads; fatal, as a missing resource, when
// it has no head skin.
Texture* findStreakSheet() {
  Texture* sheet = R::findSheet(u"energyPull5");
  // spawnParticle indexes skins 0 and 1 unchecked and relies on this test.
  if (sheet->skins.size() < 2) QEL_FATAL(u"Could not find resource 'energyPull5:1'.");
  return sheet;
}

} // namespace

EnergyPull::EnergyPull(V3 at, UColor colourInner, UColor colourOuter, double growRate, double fadeRate,
                       double duration, float radius)
    : centre(at),
      radius(radius),
      duration(duration),
      fadeRate(fadeRate),
      growRate(growRate),
      colourInner(colourInner),
      colourOuter(colourOuter) {
  sheet = findStreakSheet();
  Skin* flare = R::findSkin(u"flareBig:0");
  // inner is a plain member and is not added as a child, so its skin, place, transform and drawing
  // are all handled by hand alongside this object's.
  for (Renderable* r : {static_cast<Renderable*>(this), &inner}) {
    r->pSkin = flare;
    r->position = at;
  }
  color = colourOuter | 0xFF000000u;
  inner.color = colourInner | 0xFF000000u;
  updateXform();
  inner.updateXform();
}

EnergyPull::~EnergyPull() = default;

void EnergyPull::spawnParticle() {
  const float angle = R::kTwoPi * R::random();
  // At radius 1 a streak starts 75 to 150 away from the centre.
  const float distance = (75.0f + 75.0f * R::random()) * radius;
  addChildFirst(new EnergyPullParticle(sheet->skins[0], sheet->skins[1], colourInner, colourOuter, centre, distance,
                                       angle));
}

void EnergyPull::tick(double time, double delta) {
  const double age = R::age(*this);
  const double n = growRate * age + 1.0;
  double s = 0.0;
  // A negative duration keeps the pull running with no end of its own.
  if (duration < 0.0 || age < duration) {
    // Capped before the conversion, so that a long-running pull cannot overflow it.
    if (getChildCount() < int(std::min(n * n, double(kMaxParticles)))) spawnParticle();
    s = std::min(fadeRate * age, 1.0);
  } else {
    const double u = std::min((age - duration) * fadeRate, 1.0);
    s = 1.0 - u;
    // No streaks are added in this branch, so the child list can empty; waiting for that lets the
    // last ones finish after the flares have shrunk to nothing.
    if (u >= 1.0 && !pFirstChild) R::end(*this);
  }
  QelBase::tick(time, delta);
  rotation.z = R::kTwoPi * R::random();
  inner.rotation.z = R::kTwoPi * R::random();
  // The sizes of this tick are in the transforms drawn after it.
  const float outerScale = radius * 0.75f * float(s), innerScale = radius * float(s);
  scale.x = scale.y = outerScale;
  inner.scale.x = inner.scale.y = innerScale;
  updateXform();
  inner.updateXform();
}

void EnergyPull::render() {
  inner.render();
  QelBase::render();
  Renderable::render();
}
