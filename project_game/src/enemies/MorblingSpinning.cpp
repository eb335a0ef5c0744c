/*
 * Keeps its own angle and writes it over the rotation after the base tick, then rebuilds the
 * transform, so the eyes turn too.
 */
#include "enemies/MorblingSpinning.h"

#include "fx/EffectRules.h"

QEL_REGISTER_CLASS(MorblingSpinning, MorblingEnemy, QEL_FACTORY(MorblingSpinning));

MorblingSpinning::MorblingSpinning() : spinAngle(EffectRules::kTwoPi * EffectRules::random()) { flapRate = 6.0f; }

void MorblingSpinning::tick(double time, double delta) {
  MorblingEnemy::tick(time, delta);
  spinAngle = float(double(spinAngle) + double(kSpinRate) * delta);
  rotation.z = spinAngle;
  updateXform();
}
