/*
 * A plain morbling whose planet-based points are overwritten with 1 after replication.
 */
#include "enemies/MorblingEnemy1.h"

QEL_REGISTER_CLASS(MorblingEnemy1, MorblingEnemy, QEL_FACTORY(MorblingEnemy1));

MorblingEnemy1::MorblingEnemy1() { bCountsAsEnemy = false; }

void MorblingEnemy1::netPostReplicate() {
  MorblingEnemy::netPostReplicate();
  points = 1;
}
