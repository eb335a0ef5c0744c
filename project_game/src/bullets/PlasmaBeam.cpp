/*
 * Draws the plasma beam as one arc skin that is built once and then reshaped by setBeam whenever
 * the length or look changes, while tick only scrolls its texture.
 */
#include "bullets/PlasmaBeam.h"

#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/ElectricityArcSkin.h"
#include "gfx/Texture.h"
#include "bullets/LightningBeam.h"

PlasmaBeam::PlasmaBeam()
    : smooth(EffectRules::findSheet(u"plasmaSmooth")), noisy(EffectRules::findSheet(u"plasmaNoise")) {
  auto* skin = new ElectricityArcSkin(2, kKnots);
  skin->thicknessScale = 1.0f;
  skin->setSkin(EffectRules::findQuad(u"plasmaSmooth:0"));
  skin->shape(LightningBeam::kRestLength, 1.0f, 0.0f);
  skin->taperMix = 0.5f;
  setSkin(skin);
  // The arc skin was allocated here for this beam alone.
  bOwnsSkin = true;
  bDecoration = true;
}

PlasmaBeam::~PlasmaBeam() = default;

ElectricityArcSkin* PlasmaBeam::arc() const { return static_cast<ElectricityArcSkin*>(pSkin); }

void PlasmaBeam::tick(double time, double delta) {
  if (bNoRender) return;
  // The remainder is taken in double before narrowing, so the phase stays fine at large times:
  // time 10.3 gives 20.6, hence -0.6.
  arc()->uScroll = -float(std::fmod(double(kScrollRate) * time, 1.0));
  arc()->tick(time, delta);
}

void PlasmaBeam::setBeam(float length, float, bool alternate) {
  ElectricityArcSkin* skin = arc();
  skin->thicknessScale = LightningBeam::thicknessFor(length);
  skin->shape(length, 1.0f, 0.0f);
  skin->pTexture = alternate ? noisy : smooth;
  skin->setAlignment(4);
  updateXform();
}
