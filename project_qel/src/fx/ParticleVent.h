#pragma once
// A puff of coloured gas vented at an angle; rate is 1 / its lifetime.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "base/UString.h"
#include "fx/EffectPiece.h"

class ParticleVent : public EffectPiece {
 public:
  ParticleVent(V3 position, UColor colour, double rate, float angle, float speed);
  ~ParticleVent() override;

  UColor colour = 0;
  double rate = 0.0;
  float angle = 0.0f;
  float speed = 0.0f;
};
