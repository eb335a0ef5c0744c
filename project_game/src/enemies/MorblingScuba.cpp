/*
 * Swaps the body sheet and turns the eyes off; the rest is inherited.
 */
#include "enemies/MorblingScuba.h"

#include "fx/EffectRules.h"

QEL_REGISTER_CLASS(MorblingScuba, MorblingEnemy, QEL_FACTORY(MorblingScuba));

MorblingScuba::MorblingScuba() {
  bodyTexture = EffectRules::findSheet(u"morblingScuba");
  bHasEyes = false;
}
