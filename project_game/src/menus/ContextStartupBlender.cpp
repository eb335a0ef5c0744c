/*
 * Ticks the children, then lifts the camera's base position in proportion to elapsed time, so the
 * drift does not depend on the frame rate.
 */
#include "menus/ContextStartupBlender.h"

#include "gfx/BlendCamera.h"
#include "ingame/StarfieldBackground.h"

namespace {
// Units per second by which the view rises.
constexpr double kStartupBlenderRise = 16.0;
} // namespace

ContextStartupBlender::ContextStartupBlender() { addChild(new StarfieldBackground(false)); }

void ContextStartupBlender::tickContents(double time, double delta) {
  QelBase::tick(time, delta);
  // Half a second adds 8 units; a camera of another type is left alone.
  if (auto* blend = dynamic_cast<BlendCamera*>(camera)) blend->basePosition.y += float(kStartupBlenderRise * delta);
}
