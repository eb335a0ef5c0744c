#pragma once
// A short coloured glint flying off at an angle; rate is 1 / its lifetime.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "base/UString.h"
#include "fx/EffectPiece.h"

class Glint : public EffectPiece {
 public:
  Glint(V3 position, UColor colour, double rate, float angle, float speed);
  ~Glint() override;

  UColor colour = 0;
  double rate = 0.0;
  float angle = 0.0f;
  float speed = 0.0f;
};
