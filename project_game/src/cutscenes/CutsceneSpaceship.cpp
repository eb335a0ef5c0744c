#include "cutscenes/CutsceneSpaceship.h"

#include <cmath>

#include "world/ColourSet.h"
#include "world/CurrentProfile.h"

namespace {
// Exhaust sizes of the model's two display styles.
constexpr float EXHAUST_SIZE_STYLE1 = 32.0f;
constexpr float EXHAUST_SIZE_STYLE2 = 64.0f;
// How much narrower the ship looks seen from the side.
constexpr float SIDE_NARROWING = 0.15f;
} // namespace

CutsceneSpaceship::CutsceneSpaceship() : bubbleLink(this) {
  loadLayerSkins();
  ColourSet set;
  set.fromProfile(CurrentProfile::get());
  const uint32_t* c = set.words;
  // ColourSet order: base, cockpit, fuselage job, fuselage colour, pods job,
  // pods colour, wing job, wing colour, exhaust outer, exhaust inner,
  // specular, second specular.
  setPaintColours(c[0], c[1], c[3], c[5], c[7], c[10], c[11], c[8], c[9]);
  applyPaintJobs(int32_t(c[2]), int32_t(c[4]), int32_t(c[6]));
  scale.set(1.0f);
  thrust.set(1.0f);
}

void CutsceneSpaceship::setPositionNow(V3 p) {
  mover.value = p;
  mover.from = p;
  mover.to = p;
  mover.t = 0.0f;
  setPosition(p.x, p.y, p.z);
}

void CutsceneSpaceship::moveTo(V3 p, float rate, int32_t easing) {
  mover.from = mover.value;
  mover.to = p;
  mover.t = 0.0f;
  mover.rate = rate;
  mover.type = easing;
}

void CutsceneSpaceship::tick(double time, double step) {
  mover.tick(time, step);
  rotation.tick(time, step);
  scale.tick(time, step);
  thrust.tick(time, step);
  position = mover.value;
  const float r = rotation.value, s = scale.value;
  Renderable::rotation = V3(0.0f, 0.0f, r);
  Renderable::scale = V3((1.0f - SIDE_NARROWING * std::fabs(std::sin(r))) * s, s, 1.0f);
  updateXform();
  setBank(0.0f, 2);
  setExhaustThrust(getDisplayStyle() == 2 ? EXHAUST_SIZE_STYLE2 : EXHAUST_SIZE_STYLE1, thrust.value);
  if (auto* bubble = dynamic_cast<Renderable*>(bubbleLink.get())) {
    bubble->setPosition(std::trunc(position.x) + bubbleOffset.x, std::trunc(position.y) + bubbleOffset.y,
                        position.z + bubbleOffset.z);
    bubble->updateXform();
  }
  SpaceshipModel::tick(time, step);
}
