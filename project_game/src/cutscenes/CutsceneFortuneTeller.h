#pragma once
// The fortune teller: her two frames of "fortuneTeller", switched once a
// second of the cutscene clock.

#include "gfx/Renderable.h"

class Texture;

class CutsceneFortuneTeller : public Renderable {
 public:
  CutsceneFortuneTeller();
  void tick(double time, double step) override;

  Texture* sheet = nullptr;
};
