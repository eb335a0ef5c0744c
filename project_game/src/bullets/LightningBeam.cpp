/*
 * Shows a beam as an electric arc that the object makes and owns. tick picks a random texture
 * phase and lets the arc jitter, while setBeam reshapes it for a new length.
 */
#include "bullets/LightningBeam.h"

#include "fx/EffectRules.h"
#include "gfx/ElectricityArcSkin.h"

LightningBeam::LightningBeam() {
  auto* skin = new ElectricityArcSkin(0, kKnots);
  skin->thicknessScale = 1.0f;
  skin->setSkin(EffectRules::findQuad(u"lightning:0"));
  skin->shape(kRestLength, 1.0f, 0.0f);
  skin->taperMix = 0.5f;
  setSkin(skin);
  bOwnsSkin = true;
  bDecoration = true;
}

LightningBeam::~LightningBeam() = default;

ElectricityArcSkin* LightningBeam::arc() const { return static_cast<ElectricityArcSkin*>(pSkin); }

// A quarter of the relative change in length goes into the thickness: 512 gives 1.25, 128 gives
// 0.875.
float LightningBeam::thicknessFor(float length) { return 1.0f + (length / kRestLength - 1.0f) / 4.0f; }

void LightningBeam::tick(double time, double delta) {
  if (bNoRender) return;
  arc()->uScroll = EffectRules::random();
  arc()->tick(time, delta);
}

void LightningBeam::setBeam(float length, float width, bool) {
  ElectricityArcSkin* skin = arc();
  skin->thicknessScale = thicknessFor(length);
  skin->shape(length, 1.0f, width);
  skin->setAlignment(4);
  updateXform();
}
