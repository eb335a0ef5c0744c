/*
 * Gives the shared continuous beam its lightning look and damage bit 4; where the game is not
 * shown, no beam visual is created.
 */
#include "bullets/OutletLightning.h"

#include "bullets/LightningBeam.h"

QEL_REGISTER_CLASS(OutletLightning, OutletContinuous, QEL_FACTORY(OutletLightning));

OutletLightning::OutletLightning() {
  makeLook(4, u"lightningMiss", u"lightningHit", isShownHere() ? new LightningBeam() : nullptr, u"flareSmall:1",
           0xFFFFFFFFu);
}

void OutletLightning::local_impact(HitSphere* sphere, V3 at) { impactWithGlints(sphere, at, 0xFFFFFFFFu); }
