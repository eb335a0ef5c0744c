#include "enemies/MorbletZapper1.h"

// Registered under the Morblet as its parent, though built on the zapper.
QEL_REGISTER_CLASS(MorbletZapper1, Morblet, QEL_FACTORY(MorbletZapper1));

MorbletZapper1::MorbletZapper1() { bCountsAsEnemy = false; }

MorbletZapper1::~MorbletZapper1() = default;

void MorbletZapper1::netPostReplicate() {
  Morblet::netPostReplicate();
  points = 1;
}
