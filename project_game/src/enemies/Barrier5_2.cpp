/*
 * Supplies one kind's values, borrows its hit spheres from another kind and leaves all other
 * behaviour to Barrier5.
 */
#include "enemies/Barrier5_2.h"

#include "enemies/Barrier5_1.h"
#include "rpc/Barrier5_2RPCTable.h"

QEL_REGISTER_CLASS(Barrier5_2, Barrier5, QEL_FACTORY(Barrier5_2));

Barrier5_2::Barrier5_2() {
  useKind({u"barrier5:2", 2000, 15000, -0.2f, 0.75f, 1.0f / 70.0f});
}

void Barrier5_2::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  Barrier5::local_construct(linked, healthFactor, newScale, arc, offset);
  // A change to the spheres of Barrier5_1 changes this kind's hit area as well.
  addHitSpheres(Barrier5_1::kSpheres);
}

void Barrier5_2::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_2_construct::call(this, linked, healthFactor, newScale, arc, offset);
}
