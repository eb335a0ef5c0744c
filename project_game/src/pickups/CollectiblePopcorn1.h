#pragma once
// The popcorn worth 1 point and no food; made only through the class
// registry.

#include "pickups/CollectiblePopcorn.h"

class CollectiblePopcorn1 : public CollectiblePopcorn {
  QEL_DECLARE_CLASS(CollectiblePopcorn1)

 public:
  CollectiblePopcorn1();
};
