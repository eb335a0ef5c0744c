/*
 * Sets all twelve words of the paint; the constructor relies on this, as the fields have no
 * initialisers of their own.
 */
#include "world/SpaceshipCustomizationData.h"

void SpaceshipCustomizationData::setDefaults() {
  baseColour = 0xFF8A8883u;
  cockpitColour = 0xFFD4B176u;
  fuselagePaintJob = 1;
  fuselageColour = 0xFF3474B2u;
  podsPaintJob = 0;
  podsColour = 0xFF3474B2u;
  wingPaintJob = 2;
  wingColour = 0xFF3474B2u;
  engineOuterColour = 0xFF0000FFu;
  engineInnerColour = 0xFF007FFFu;
  shininess = 2;
  paintDensity = 3;
}
