/*
 * Runs after the Jellyfish constructor, so both values replace earlier ones.
 */
#include "enemies/Jellyfish1.h"

QEL_REGISTER_CLASS(Jellyfish1, Jellyfish, QEL_FACTORY(Jellyfish1));

Jellyfish1::Jellyfish1() {
  bCountsAsEnemy = false;
  points = 1;
}
