/*
 * Inherits all behaviour; its constructor runs after the base's, so points end as 1.
 */
#include "enemies/HenterpriseSpawn1.h"

QEL_REGISTER_CLASS(HenterpriseSpawn1, HenterpriseSpawn, QEL_FACTORY(HenterpriseSpawn1));

HenterpriseSpawn1::HenterpriseSpawn1() {
  bCountsAsEnemy = false;
  points = 1;
}

HenterpriseSpawn1::~HenterpriseSpawn1() = default;
