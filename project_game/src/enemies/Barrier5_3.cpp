/*
 * Supplies one kind's values and hit spheres and leaves all other behaviour to Barrier5.
 */
#include "enemies/Barrier5_3.h"

#include "rpc/Barrier5_3RPCTable.h"

QEL_REGISTER_CLASS(Barrier5_3, Barrier5, QEL_FACTORY(Barrier5_3));

Barrier5_3::Barrier5_3() {
  useKind({u"barrier5:3", 1000, 10000, -0.1f, 1.0f, 1.0f / 60.0f});
}

void Barrier5_3::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  Barrier5::local_construct(linked, healthFactor, newScale, arc, offset);
  // Centres are 22 apart and radii add to 24, so the row has no gap between neighbours.
  addHitSpheres(kSpheres);
}

void Barrier5_3::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_3_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
