/*
 * Supplies one kind's values and hit spheres and leaves all other behaviour to Barrier5.
 */
#include "enemies/Barrier5_4.h"

#include "rpc/Barrier5_4RPCTable.h"

QEL_REGISTER_CLASS(Barrier5_4, Barrier5, QEL_FACTORY(Barrier5_4));

Barrier5_4::Barrier5_4() {
  useKind({u"barrier5:4", 2000, 12000, -0.2f, 1.0f, 1.0f / 50.0f});
}

void Barrier5_4::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  Barrier5::local_construct(linked, healthFactor, newScale, arc, offset);
  // The side spheres reach x = -38 and 38, and the middle one alone spans -20 to 20.
  addHitSpheres(kSpheres);
}

void Barrier5_4::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_4_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
