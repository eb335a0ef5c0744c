/*
 * Replaces the base popcorn's reward once its constructor has run.
 */
#include "pickups/CollectiblePopcorn1.h"

QEL_REGISTER_CLASS(CollectiblePopcorn1, CollectiblePopcorn, QEL_FACTORY(CollectiblePopcorn1));

CollectiblePopcorn1::CollectiblePopcorn1() {
  bGivesFood = false;
  points = 1;
}
