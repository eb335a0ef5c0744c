/*
 * Animates the stand by choosing its skin anew from the clock on each tick.
 */
#include "cutscenes/SpaceBurgerActor.h"

#include <cmath>

#include "cutscenes/CutsceneSprite.h"

namespace {
constexpr double FRAMES_PER_SECOND = 16.0;
} // namespace

SpaceBurgerActor::SpaceBurgerActor() : sheet(cutsceneSheet(u"spaceBurger")) { setSkin(cutsceneFrame(sheet, 0)); }

void SpaceBurgerActor::tick(double time, double step) {
  // At 0.2 s floor(3.2) is 3, and 3 % 3 gives frame 0.
  setSkin(cutsceneFrame(sheet, int64_t(std::floor(time * FRAMES_PER_SECOND)) % 3));
  updateXform();
  tickChildren(time, step);
}
