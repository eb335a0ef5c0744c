/*
 * The base recomputes points at every post-replication, so the override sets 1 after calling it.
 */
#include "enemies/IceRock1.h"

QEL_REGISTER_CLASS(IceRock1, IceRock, QEL_FACTORY(IceRock1));

IceRock1::IceRock1() {
  bCountsAsEnemy = false;
  bDropsCoin = false;
}

void IceRock1::netPostReplicate() {
  IceRock::netPostReplicate();
  points = 1;
}

IceRock* IceRock1::newPiece() { return new IceRock1(); }
