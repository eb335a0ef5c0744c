#pragma once
// The burger stand: the three frames of "spaceBurger" at 16 a second.

#include "gfx/Renderable.h"

class Texture;

class SpaceBurgerActor : public Renderable {
 public:
  SpaceBurgerActor();
  void tick(double time, double step) override;

  Texture* sheet = nullptr;
};
