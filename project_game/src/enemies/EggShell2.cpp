/*
 * The constructor fills one slot of the inherited drop tables.
 */
#include "enemies/EggShell2.h"

QEL_REGISTER_CLASS(EggShell2, EggShell, QEL_FACTORY(EggShell2));

EggShell2::EggShell2() {
  dropChance[DROP_RANDOM_COIN] = 1.0f;
  dropCount[DROP_RANDOM_COIN] = 1;
}
