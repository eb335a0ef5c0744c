/*
 * Sets a picture's skin, scale and waiting place, then updates the transform to take them in.
 */
#include "bosses/HenterpriseBack.h"

#include "fx/EffectRules.h"

QEL_REGISTER_CLASS(HenterpriseBack, Renderable, QEL_FACTORY(HenterpriseBack));

HenterpriseBack::HenterpriseBack() {
  setSkin(EffectRules::findSkin(u"bossHenterpriseBack:0"));
  setScale(2.0f, 2.0f, 1.0f);
  position = V3(0.0f, -4096.0f, 0.0f);
  updateXform();
}
