#pragma once
// A floating creature puppet: plays the frames of "morbletPuppet" forwards
// and back once a second from its own random phase while it bobs 2 units
// above its base point and back.

#include "base/V3.h"
#include "gfx/Renderable.h"

class Texture;

class CutsceneMorbletPuppet : public Renderable {
 public:
  explicit CutsceneMorbletPuppet(V3 position);
  void tick(double time, double step) override;

  V3 homePosition;
  V3 basePosition;
  double rate = 1.0;
  float progress = 0.0f;
  Texture* sheet = nullptr;
  float phase = 0.0f;
};
