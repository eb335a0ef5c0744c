/*
 * Supplies one kind's values and hit spheres and leaves all other behaviour to Barrier5.
 */
#include "enemies/Barrier5_0.h"

#include "rpc/Barrier5_0RPCTable.h"

QEL_REGISTER_CLASS(Barrier5_0, Barrier5, QEL_FACTORY(Barrier5_0));

Barrier5_0::Barrier5_0() {
  useKind({u"barrier5:0", 500, 10000, 0.0f, 0.75f, 1.0f / 90.0f});
}

void Barrier5_0::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  Barrier5::local_construct(linked, healthFactor, newScale, arc, offset);
  // Neighbouring spheres overlap (about 22.1 apart, radii adding to 24), covering x from -34 to
  // 34.
  addHitSpheres(kSpheres);
}

void Barrier5_0::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_0_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
