#pragma once
// Runs a step once on the server inside its world tick: an object of a layer
// (the satellite layer comes after the shot layers and before the ship's, the
// effect layer after all three), so that what the step sends is sent from
// where the game's own ticks send it.
//
//   world->effectLayer->addChild(inTick = new InTick());
//   inTick->step = [&] { ... };   // runs in the next tick of the layer

#include <functional>
#include <utility>

#include "object/QelBase.h"

class InTick : public QelBase {
 public:
  void tick(double, double) override {
    if (!step) return;
    const std::function<void()> run = std::move(step);
    step = nullptr;
    run();
  }
  std::function<void()> step;
};
