#pragma once
// The engine state that level items need while the generator builds them
// outside any engine (their transforms count into the frame counters): no
// services, and a clock that stands at 0. It becomes qelCore while it lives;
// the items made under it go before it.

#include "object/QelCore.h"

class BareCore : public QelCore {
 public:
  double getTime() const override { return 0.0; }
  double getTimeStep() const override { return 0.0; }
};
