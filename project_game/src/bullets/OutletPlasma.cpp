/*
 * Gives the shared continuous beam its plasma look and damage bit 8, passing a null visual where
 * nothing is shown.
 */
#include "bullets/OutletPlasma.h"

#include "bullets/PlasmaBeam.h"

QEL_REGISTER_CLASS(OutletPlasma, OutletContinuous, QEL_FACTORY(OutletPlasma));

OutletPlasma::OutletPlasma() {
  makeLook(8, u"plasmaMiss", u"plasmaHit", isShownHere() ? new PlasmaBeam() : nullptr, u"flareSmall:0",
           0xFFFF80FFu);
}

void OutletPlasma::local_impact(HitSphere* sphere, V3 at) { impactWithGlints(sphere, at, 0xFFFF00FFu); }
