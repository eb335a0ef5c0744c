/*
 * Supplies one kind's values and hit spheres and leaves all other behaviour to Barrier5.
 */
#include "enemies/Barrier5_1.h"

#include "rpc/Barrier5_1RPCTable.h"

QEL_REGISTER_CLASS(Barrier5_1, Barrier5, QEL_FACTORY(Barrier5_1));

Barrier5_1::Barrier5_1() {
  useKind({u"barrier5:1", 1000, 12000, -0.1f, 0.75f, 1.0f / 80.0f});
}

void Barrier5_1::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  Barrier5::local_construct(linked, healthFactor, newScale, arc, offset);
  // The larger middle sphere overlaps both side ones, and the row covers x from -34 to 34.
  addHitSpheres(kSpheres);
}

void Barrier5_1::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_1_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
