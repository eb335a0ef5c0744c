/*
 * Reuses CornEnemy2's flight and burst, changing only points, enemy counting and popcorn class.
 */
#include "enemies/CornEnemy3.h"

QEL_REGISTER_CLASS(CornEnemy3, CornEnemy2, QEL_FACTORY(CornEnemy3));

CornEnemy3::CornEnemy3() {
  points = 1;
  bCountsAsEnemy = false;
}

const GameClass::Id& CornEnemy3::popcornKind() const { return GameClass::CollectiblePopcorn1; }
