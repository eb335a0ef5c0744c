/*
 * Gives planets 3, 5, 7 and 10 their own styles.
 */
#include "world/PlanetScenery.h"

int32_t planetSceneryStyle(int32_t planet) {
  switch (planet) {
    case 3: return 2;
    case 5: return 3;
    case 7: return 4;
    case 10: return 5;
    default: return 1;
  }
}
