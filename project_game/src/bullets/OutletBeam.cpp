/*
 * Sets up a continuous outlet with a CrazyBeam as its visual and shows the strength as ribbon
 * thickness.
 */
#include "bullets/OutletBeam.h"

#include "bullets/CrazyBeam.h"
#include "gfx/RibbonQuad.h"

QEL_REGISTER_CLASS(OutletBeam, OutletContinuous, QEL_FACTORY(OutletBeam));

OutletBeam::OutletBeam() {
  makeLook(16, u"crazyBeamMiss", u"crazyBeamHit", isShownHere() ? new CrazyBeam() : nullptr, u"flare4:1",
           0xFFFFFFFFu);
  flareScale = 2.0f;
  widthFollowsIntensity = 0.0f;
}

void OutletBeam::local_impact(HitSphere* sphere, V3 at) { impactWithGlints(sphere, at, 0xFF8000FFu); }

void OutletBeam::netPostReplicate() {
  OutletContinuous::netPostReplicate();
  // The cast relies on the constructor, which passes a CrazyBeam to makeLook where the game is
  // shown.
  if (isShownHere() && beamVisual) static_cast<CrazyBeam*>(beamVisual)->ribbon()->thicknessScale = intensity;
}
